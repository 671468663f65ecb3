#include "world/behaviours/ResidentFeedingStates.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "presentation/IDisplayController.h"
#include "world/behaviours/GoodToSimulatedDeliveryRequest.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using Steps = ResidentSteps;

const std::shared_ptr<Resident::TemptedState> Resident::Tempted = std::make_shared<TemptedState>();
const std::shared_ptr<Resident::NotTemptedState> Resident::NotTempted =
    std::make_shared<NotTemptedState>();
const std::shared_ptr<Resident::WaitingForDeliveryState> Resident::WaitingForDelivery =
    std::make_shared<WaitingForDeliveryState>();
const std::shared_ptr<Resident::TryEatState> Resident::TryEat = std::make_shared<TryEatState>();
const std::shared_ptr<Resident::EatingState> Resident::Eating = std::make_shared<EatingState>();

namespace {

const std::string kEmpty = ResourceManager::EMPTY_WISH_TEXTURE;

// Only whether the table lists the good matters, not its odds.
bool TableLists(Simulation& simulation, int32_t tableDid, int32_t resource) {
    const WishTableService* wishTables = ServiceOf<&GameServices::wishTables>(simulation);
    if (!wishTables) return false;
    const Resident::WishTablePtr table = wishTables->GetWishTable(tableDid);
    if (!table) return false;
    const std::vector<int32_t> values = table->ValuesClone();
    return std::find(values.begin(), values.end(), resource) != values.end();
}

bool ForcesMatch(Simulation& simulation, int32_t did) {
    const Resource* resource = Steps::ResourceOf(simulation, did);
    return resource && resource->ForceWishMatch();
}

// The localised comment on the item bubble's type bone, the good's icon on its item bone.
void ShowOnItemBubble(Simulation& simulation, Simulated& simulated, const std::string& labelKey,
                      std::optional<int32_t> good) {
    if (const std::shared_ptr<KXGUILabel> label = simulated.DynamicThinkingLabel()) {
        label->SetText(Language::Get(labelKey));
        Resident::TemptedState::AttachHelper(simulated, label.get(), "BN_TYPE",
                                             platform::Vector3(-10, 10, -3));
    }
    if (const std::shared_ptr<KXGUIAtlasImage> icon = simulated.DynamicThinkingIcon()) {
        // A good whose icon the atlas lacks is still shown to, without its picture.
        if (const std::optional<std::string> texture = Steps::IconOf(simulation, good)) {
            try {
                icon->SetTextureFromAtlas(*texture);
            } catch (const std::exception& error) {
                MVUtils::ErrorLog(Value(std::string(error.what())));
            }
        }
        Resident::TemptedState::AttachHelper(simulated, icon.get(), "BN_ITEM",
                                             platform::Vector3(-4, 4, -1));
    }
}

}  // namespace

// --- "tempted" ---------------------------------------------------------------------------------

void Resident::TemptedState::Enter(Simulation& simulation, Simulated& simulated) {
    const CommandPtr command = simulated.command;
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    auto resident = simulated.GetEntity<ResidentEntity>();
    resident->SetHomeAvailability(false);
    const std::optional<int32_t> wish = resident->HungerResourceId();
    std::optional<int32_t> offered;
    if (command && command->HasProperty(Command::PRODUCT_ID) &&
        !command->Item(Command::PRODUCT_ID).IsNull())
        offered = MVUtils::LoadIntObjectHelper(command->Item(Command::PRODUCT_ID));

    struct Reaction {
        const char* display;
        const char* thought;
        const char* label;
        const char* sound;
    };
    const bool forbidden =
        offered && TableLists(simulation, resident->ForbiddenItemsWishTableDID(), *offered);
    const bool gross =
        offered && TableLists(simulation, resident->GrossItemsWishTableDID(), *offered);
    Reaction reaction{"acceptable", "acceptable", "!!FEED_MISMATCH_COMMENT", "SomewhatTempted"};
    if (forbidden)
        // It stays on "gimme" after the sound: the sound's name is no display state.
        reaction = {"gimme", "acceptable", "!!FEED_NO_WAY_COMMENT", "NotTempted"};
    else if (gross)
        reaction = {"deny", "acceptable", "!!FEED_YUCK_COMMENT", "NotTempted"};
    else if (wish && offered == wish)
        reaction = {"gimme", "gimme", "!!FEED_MATCH_COMMENT", "VeryTempted"};
    simulated.showUnavailableIcon = forbidden;
    simulated.DisplayState(std::string(reaction.display));
    simulated.DisplayThoughtState(kEmpty, std::string(reaction.thought), simulation);
    ShowOnItemBubble(simulation, simulated, reaction.label, offered);
    Steps::PlaySound(simulation, reaction.sound);
}

void Resident::TemptedState::Leave(Simulation&, Simulated& simulated) {
    simulated.RemoveDynamicThinkingElements();
}

bool Resident::TemptedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Resident::TemptedState::AttachHelper(Simulated& simulated, KXGUIElement* widget,
                                          const std::string& bone, const platform::Vector3& scale) {
    const std::shared_ptr<IDisplayController>& bubble =
        simulated.ThoughtItemBubbleDisplayController();
    if (!bubble) {
        MVUtils::ErrorLog(Value("Cannot attach food icon to a null skeleton!"));
        return;
    }
    if (!widget) return;
    bubble->AttachGUIElementToTarget(widget, bone);
    if (platform::Transform* own = widget->tform()) {
        own->SetLocalScale(scale);
        if (platform::Transform* at = bubble->Transform()) own->SetRotation(at->rotation());
    }
}

// --- "not_tempted" -----------------------------------------------------------------------------

void Resident::NotTemptedState::Enter(Simulation& simulation, Simulated& simulated) {
    TransitionallyAnimating::Enter(simulation, simulated);
    simulated.SetSimulatedQueryable(true);
    Steps::PlaySound(simulation, "NotTempted");
    Steps::SendSelf(simulation, simulated, Command::TYPE::COMPLETE, 3);
}

// --- "wait_delivery" ---------------------------------------------------------------------------

void Resident::WaitingForDeliveryState::Enter(Simulation&, Simulated& simulated) {
    simulated.GetEntity<ResidentEntity>()->SetHomeAvailability(false);
}

bool Resident::WaitingForDeliveryState::Simulate(Simulation& simulation, Simulated& simulated,
                                                 Session& session) {
    simulated.command = nullptr;
    const std::optional<int32_t> wish = simulated.GetEntity<ResidentEntity>()->HungerResourceId();
    if (!wish || !simulation.resourceManager || !simulation.resourceManager->HasEnough(*wish, 1))
        return false;
    // The play mode lets the HUD fly the good to the resident.
    if (MailboxService* mailbox = ServiceOf<&GameServices::mailbox>(simulation))
        mailbox->Post(session, "GoodDeliveryRequest",
                      Value::FromObject(std::make_shared<GoodToSimulatedDeliveryRequest>(
                          simulated.shared_from_this(), *wish,
                          Steps::IconOf(simulation, wish).value_or(kEmpty))),
                      true);
    auto feed = std::make_shared<Command>(Command::TYPE::FEED, simulated.Id(), simulated.Id());
    feed->SetItem(Command::PRODUCT_ID, *wish);
    simulation.Router().Send(feed);
    return false;
}

// --- "try_eat" ---------------------------------------------------------------------------------

void Resident::TryEatState::Enter(Simulation& simulation, Simulated& simulated) {
    const CommandPtr command = simulated.command;
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    auto resident = simulated.GetEntity<ResidentEntity>();
    resident->SetHomeAvailability(false);
    const std::optional<int32_t> wish = resident->HungerResourceId();
    if (!wish) {
        Steps::TaskOrWish(simulation, simulated);
        return;
    }
    int32_t food = *wish;
    bool matched = false;
    bool bonus = false;
    if (command && command->HasProperty(Command::PRODUCT_ID)) {
        food = MVUtils::LoadIntObjectHelper(command->Item(Command::PRODUCT_ID));
        if (food == *wish) {
            const Resource* good = Steps::ResourceOf(simulation, food);
            bonus = !good || !good->ForceNoWishPayout();
            if (simulated.forcedWish == food) simulated.forcedWish.reset();
            matched = true;
        } else if (ForcesMatch(simulation, *wish) || ForcesMatch(simulation, food)) {
            // Refused as it stands: nothing is eaten and nothing changes.
            Steps::TaskOrWish(simulation, simulated);
            return;
        } else {
            simulated.DisplayThoughtState(kEmpty, std::string("hungry"), simulation);
        }
        resident->SetPreviousResourceId(wish);
        resident->SetHungerResourceId(food);
    }
    if (simulation.resourceManager && simulation.resourceManager->HasEnough(food, 1)) {
        if (bonus) GenerateAndRecordBonusEarned(simulation, simulated, food);
        const Resource* eaten = Steps::ResourceOf(simulation, food);
        Steps::PlaySound(simulation,
                         eaten && eaten->EatenSound() ? *eaten->EatenSound() : "FeedUnit");
        Steps::SendSelf(simulation, simulated, Command::TYPE::COMPLETE);
        resident->SetWishExpiresAt(std::nullopt);
        resident->SetFullnessLength(
            eaten ? static_cast<uint64_t>(std::max(eaten->FullnessTime(), 0)) : 0);
        resident->SetFullnessRushCostFull(
            ResourceManager::CalculateFullnessRushCost(resident->FullnessLength()));
        // A matched meal starts the new period when its bonus is collected.
        if (!matched) StartHungerTimer(*resident, simulation);
        simulated.timebarMixinArgs.hasTimebar = false;
        return;
    }
    MVUtils::DebugLog(Value("Simulated(" + simulated.Id().Describe() + ") could not eat!"));
    Steps::PlaySound(simulation, "DontHaveAny");
    simulated.Variable().SetItem(REQUEST_OPEN_INVENTORY, true);
    const bool task = Steps::HasActiveTask(simulation, simulated);
    Steps::TaskOrWish(simulation, simulated);
    if (!task) simulated.timebarMixinArgs.hasTimebar = false;
}

bool Resident::TryEatState::Simulate(Simulation& simulation, Simulated& simulated,
                                     Session& session) {
    if (Steps::HasActiveTask(simulation, simulated)) {
        Steps::SendSelf(simulation, simulated, Command::TYPE::TASK);
        return false;
    }
    const std::optional<int32_t> wish = simulated.GetEntity<ResidentEntity>()->HungerResourceId();
    ReadWriteIndexer& variables = simulated.Variable();
    if (!wish || !variables.ContainsKey(REQUEST_OPEN_INVENTORY)) return false;
    const Value& asked = variables.Item(REQUEST_OPEN_INVENTORY);
    if (!asked.IsBool() || !asked.AsBool()) return false;
    if (MailboxService* mailbox = ServiceOf<&GameServices::mailbox>(simulation)) {
        mailbox->Post(session, "ShowInventoryHudWidget", Value(true), true);
        mailbox->Post(session, "PulseResourceError", Value(*wish), true);
    }
    variables.SetItem(REQUEST_OPEN_INVENTORY, false);
    return false;
}

void Resident::TryEatState::Leave(Simulation&, Simulated& simulated) {
    if (simulated.Variable().ContainsKey(REQUEST_OPEN_INVENTORY))
        simulated.Variable().Remove(REQUEST_OPEN_INVENTORY);
}

// --- "eat" -------------------------------------------------------------------------------------

std::optional<std::string> Resident::EatingState::GetDisplayThoughtMaterial(Simulation& simulation,
                                                                            Simulated& simulated) {
    return Steps::IconOf(simulation, simulated.GetEntity<ResidentEntity>()->HungerResourceId());
}

void Resident::EatingState::Enter(Simulation& simulation, Simulated& simulated) {
    TransitionallyAnimating::Enter(simulation, simulated);
    simulated.SetSimulatedQueryable(true);
    SpawnAndRecordRewards(simulation, simulated);
    if (simulated.ThoughtMaskDisplayController())
        simulated.ThoughtMaskDisplayController()->DisplayState(std::string("consume"));
    if (simulation.particleSystemManager && simulated.eatParticleRequestDelegate)
        simulation.particleSystemManager->RequestParticles("Prefabs/FX/Fx_Food_Crumbs", 0, 0, 0.0f,
                                                           simulated.eatParticleRequestDelegate);
}

void Resident::EatingState::Leave(Simulation& simulation, Simulated& simulated) {
    TransitionallyAnimating::Leave(simulation, simulated);
    Steps::PlaySound(simulation, "EatComplete");
    simulated.GetEntity<ResidentEntity>()->SetHungerResourceId(std::nullopt);
}

void Resident::EatingState::SpawnAndRecordRewards(Simulation& simulation, Simulated& simulated,
                                                  Simulated* building) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    const std::optional<int32_t> wish = resident->HungerResourceId();
    if (!wish) return;
    const int32_t food = *wish;
    if (simulation.resourceManager && simulation.game)
        simulation.resourceManager->Spend(food, 1, *simulation.game);
    const Resource* eaten = Steps::ResourceOf(simulation, food);
    RewardPtr reward;
    std::optional<Identity> dropId;
    if (eaten && !eaten->ForceNoWishPayout() && eaten->Reward()) {
        reward = eaten->Reward()->GenerateReward(simulation, false);
        // A roll that pays nothing makes no drops; the meal is still recorded, without them.
        if (reward) {
            Simulated& dropsAt = building ? *building : simulated;
            if (building) building->DisplayThoughtState(std::string("bonus_ready"), simulation);
            RewardDropService::DropIds drops;
            if (RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation))
                drops =
                    dropper->GenerateRewardDrops(reward, simulation, dropsAt, MVUtils::EpochTime());
            if (building) building->DisplayThoughtState(std::nullopt, simulation);
            if (!drops) {
                MVUtils::ErrorLog(
                    Value("Resident.EatingState.SpawnAndRecordRewards - dropResults is null"));
                return;
            }
            if (!drops->empty()) dropId = drops->back();
        }
    }
    if (auto* reports = ServiceOf<&GameServices::reports>(simulation))
        reports->LogCharacterFeed(simulation, simulated, food, reward);
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordFeedUnit(
            simulation, simulated,
            eaten ? static_cast<uint64_t>(std::max(eaten->FullnessTime(), 0)) : 0, food,
            resident->PreviousResourceId(), reward, dropId);
}

}  // namespace town
