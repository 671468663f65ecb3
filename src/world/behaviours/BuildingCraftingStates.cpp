/*
 * Carries a crafting building from a running recipe to collected goods. A CRAFTED command names a
 * slot; its craft is taken out of the crafting service and its reward joins the goods waiting on
 * the BuildingEntity, and leaving a collecting state turns those goods into drops, records and
 * reports. A rush prices the remaining craft and sends the same CRAFTED command at once, so a
 * rushed craft ends on the normal path. States move on by sending commands to their own building
 * through the router, and share the entering command, the waiting goods and the queue of once-only
 * steps on the Simulated.
 */
#include "world/behaviours/BuildingCraftingStates.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "foundation/MVUtils.h"
#include "foundation/NotImplementedException.h"
#include "services/sync/KXSettings.h"
#include "world/behaviours/BuildingEditControls.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

using Building = Simulated::Building;

namespace {

// Display states handed to ShowWithTask and DisplayThoughtState. They are not the machine's state
// names: "craftcycling" shows the building as crafting while its bubble shows produced.
constexpr const char* kCrafting = "crafting";
constexpr const char* kProduced = "produced";
// The recipes whose goods call out with a sound of their own.
constexpr int32_t kTomatoRecipe = 1003;
constexpr int32_t kLettuceRecipe = 1000;

// Commands a state sends the building from itself, taken at a later step.
void SendToSelf(Simulation& simulation, CommandPtr command) {
    simulation.Router().Send(std::move(command));
}

// The slot named by the command that entered the state; none without one.
std::optional<int32_t> CommandSlot(const Simulated& simulated) {
    // The property test comes first, so a command of another kind that carries no slot gives none
    // instead of reaching Item with a key it lacks.
    if (!simulated.command || !simulated.command->HasProperty(Command::SLOT_ID))
        return std::nullopt;
    return MVUtils::LoadIntObjectHelper(simulated.command->Item(Command::SLOT_ID));
}

using SlotCraft = CraftingService::SlotCraft;

// None means either no crafting service or no craft in the slot. A value therefore proves that the
// service exists, which CompleteCraft and the rush rely on when they dereference it without a
// test.
std::optional<SlotCraft> CraftIn(Simulation& simulation, const Simulated& building, int32_t slot) {
    const CraftingService* crafting = ServiceOf<&GameServices::crafting>(simulation);
    if (!crafting) return std::nullopt;
    return crafting->CraftInSlot(building.Id(), slot);
}

// Without a crafting service this is false, so "craftcycling" sends its complete command and
// "crafted" goes on to collect, just as when no craft is left.
bool StillCrafting(Simulation& simulation, const Simulated& building) {
    const CraftingService* crafting = ServiceOf<&GameServices::crafting>(simulation);
    return crafting && crafting->IsCrafting(building.Id());
}

// The picture of the experience resource; none without one.
std::optional<std::string> ExperienceTexture(Simulation& simulation) {
    if (!simulation.resourceManager) return std::nullopt;
    const auto& table = simulation.resourceManager->Resources();
    // The entry can be absent or hold a null resource; both give no picture, and the bubble then
    // falls back to the plain produced state.
    const auto found = table.find(ResourceManager::XP);
    if (found == table.end() || !found->second) return std::nullopt;
    return found->second->GetResourceTexture();
}

// The waiting goods as drops, their "cc" record and reports. False when no drops came back
// (the error line is then logged and nothing recorded).
bool CollectGoods(Simulation& simulation, Simulated& simulated, const char* nullDropsError,
                  bool crafted) {
    const RewardPtr reward = simulated.GetEntity<BuildingEntity>()->CraftRewards();
    RewardDropService::DropIds drops;
    if (RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation))
        drops = dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
    // Drops that are absent and drops that are an empty list differ here. An absent result, also
    // the case without a drop service, is a failure; an empty list still counts as collected and
    // is recorded without a drop id.
    if (!drops) {
        MVUtils::ErrorLog(nullDropsError);
        return false;
    }
    std::optional<Identity> dropId;
    // Only the last id goes into the record: drops 4, 5 and 6 record 6.
    if (!drops->empty()) dropId = drops->back();
    if (CraftingService* crafting = ServiceOf<&GameServices::crafting>(simulation))
        crafting->RecordCraftCollect(simulation, simulated, reward, dropId);
    // Goods collected from "crafted" get one report more than those collected while crafts still
    // run, and there the sound follows the reports instead of coming between them.
    if (crafted) {
        BuildingReports::CraftedGoodCollected(simulation, simulated);
        BuildingReports::CraftCollected(simulation, simulated, reward);
        BuildingReports::PlaySound(simulation, "PopResourceBubble");
    } else {
        BuildingReports::PlaySound(simulation, "PopResourceBubble");
        BuildingReports::CraftCollected(simulation, simulated, reward);
    }
    BuildingReports::PlayEffect(simulation, "Prefabs/FX/Fx_Bubble_Pop",
                                simulated.rewardParticleSystemRequestDelegate);
    return true;
}

// The finished craft of the slot moves from the crafting manager into the building's waiting
// goods, with its sounds and its "cf" record.
void CompleteCraft(Simulation& simulation, Simulated& simulated, int32_t slot) {
    // The craft is held as a local value, because RemoveCraft empties the slot while the reward,
    // the sounds and the recipe id are still needed below. A slot without a craft ends here, with
    // no reward added and nothing recorded.
    const std::optional<SlotCraft> craft = CraftIn(simulation, simulated, slot);
    if (!craft) return;
    // A craft came back, so the service is there.
    CraftingService& crafting = *ServiceOf<&GameServices::crafting>(simulation);
    crafting.RemoveCraft(simulated.Id(), slot);
    simulated.GetEntity<BuildingEntity>()->CraftingComplete(craft->reward);
    // Both sounds are optional and independent, so a craft may play neither, one or both; the
    // second also passes the craft's beat length.
    if (craft->readySoundImmediate)
        BuildingReports::PlaySound(simulation, *craft->readySoundImmediate);
    if (craft->readySoundBeat)
        BuildingReports::PlaySound(simulation, *craft->readySoundBeat, craft->beatLength);
    // Played in addition to the craft's own ready sounds, not in their place.
    if (craft->recipeId == kTomatoRecipe) BuildingReports::PlaySound(simulation, "tomato_ready");
    if (craft->recipeId == kLettuceRecipe) BuildingReports::PlaySound(simulation, "lettuce_ready");
    crafting.RecordCraftComplete(simulation, simulated, slot, craft->reward);
}

}  // namespace

// --- "crafting" ---------------------------------------------------------------------------------

void Building::CraftingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    // A waiting bonus goes before all crafting display. Only the first source is sent, so sources
    // 7 and 9 send 7, and the early return leaves interactions, bubble and particles as the
    // previous state set them.
    if (const TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation)) {
        const std::vector<int32_t> sources =
            tasks->MatchBonusSourcesForTarget(simulation, simulated.Id());
        if (!sources.empty()) {
            SendToSelf(simulation,
                       BonusRewardCommand::Create(simulated.Id(), simulated.Id(), sources.front()));
            return;
        }
    }
    std::shared_ptr<BaseTransitionBinding> transition;
    TransitionService* transitions = ServiceOf<&GameServices::transitions>(simulation);
    // A tap gets the recipe screen only when the entity can craft and the transition service
    // exists; otherwise the binding stays null while the other interactions are set all the same.
    if (simulated.GetEntity<BuildingEntity>()->CanCraft() && transitions)
        transition = transitions->BrowseRecipesTransition(simulated);
    simulated.InteractionState().SetInteractions(true, true, true, false, std::move(transition),
                                                 nullptr);
    Building::ShowWithTask(simulation, simulated, kCrafting);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.timebarMixinArgs.hasTimebar = false;
    simulated.m_pNamebarMixinArgs.m_bHasNamebar = false;
    // The particles start with the first step rather than on entry. The queued function holds
    // plain pointers to the world and the building, so it must run or be cleared while both exist;
    // Leave clears it.
    Simulation* world = &simulation;
    Simulated* self = &simulated;
    simulated.AddSimulateOnce(Simulated::ENABLE_PARTICLES,
                              [world, self] { self->EnableParticles(*world, true); });
}

bool Building::CraftingState::Simulate(Simulation&, Simulated& simulated, Session&) {
    simulated.SimulateOnce();
    return false;
}

void Building::CraftingState::Leave(Simulation& simulation, Simulated& simulated) {
    // Clearing comes first. If the building leaves before its first step, a queued function left
    // behind could switch the particles on again in a later state that runs SimulateOnce.
    simulated.ClearSimulateOnce();
    simulated.EnableParticles(simulation, false);
}

// --- "craftcycling" -----------------------------------------------------------------------------

void Building::CraftCyclingState::Enter(Simulation& simulation, Simulated& simulated) {
    // The command must be read before it is reset below, since it is the only carrier of the slot.
    // Entering by another command, or by CRAFTED without a slot, completes no craft and just
    // refreshes the display.
    if (simulated.command && simulated.command->Type() == Command::TYPE::CRAFTED)
        if (const std::optional<int32_t> slot = CommandSlot(simulated))
            CompleteCraft(simulation, simulated, *slot);
    simulated.command = nullptr;
    simulated.InteractionState().SetInteractions(true, true, true, true, nullptr, nullptr);
    Building::ShowWithTask(simulation, simulated, kCrafting);
    // Read after CompleteCraft, so the bubble already counts the reward that has just joined the
    // goods. Goods without an icon of their own show the plain produced bubble, and with no goods
    // the bubble is left as it was.
    if (const RewardPtr goods = simulated.GetEntity<BuildingEntity>()->CraftRewards()) {
        if (goods->ThoughtIcon())
            simulated.DisplayThoughtState(goods->ThoughtIcon(), std::string(kProduced), simulation);
        else
            simulated.DisplayThoughtState(std::string(kProduced), simulation);
    }
    // Asked after the finished craft was removed, so it sees only the others. With crafts in slots
    // 0 and 1, finishing slot 0 sends nothing and the state holds; finishing slot 1 then sends the
    // complete command.
    if (!StillCrafting(simulation, simulated))
        SendToSelf(simulation, CompleteCommand::Create(simulated.Id(), simulated.Id()));
}

// --- "craftcollect" -----------------------------------------------------------------------------

void Building::CraftingCollectState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    // All interactions are off while the building passes through, so no second tap can land before
    // the complete command takes it out again.
    simulated.InteractionState().SetInteractions(false, false, false, false, nullptr, nullptr);
    SendToSelf(simulation, CompleteCommand::Create(simulated.Id(), simulated.Id()));
}

bool Building::CraftingCollectState::Simulate(Simulation&, Simulated&, Session&) { return false; }

// The payout hangs on leaving, not on entering: Enter only sends the complete command, and the
// goods drop when the machine takes it.
void Building::CraftingCollectState::Leave(Simulation& simulation, Simulated& simulated) {
    CollectGoods(simulation, simulated,
                 "Building.CraftingCollectState.SpawnDrops - dropResults is null", false);
    simulated.GetEntity<BuildingEntity>()->ClearCraftingRewards();
}

// --- "crafted" ----------------------------------------------------------------------------------

void Building::CraftedState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    Setup(simulation, simulated);
    // Must follow Setup, because both set the interactions and the later call wins. The other way
    // round, Setup's null control set would replace the edit controls.
    UpdateControls(simulation, simulated);
}

void Building::CraftedState::Setup(Simulation& simulation, Simulated& simulated) {
    simulated.InteractionState().SetInteractions(true, false, false, true, nullptr, nullptr);
    const std::optional<std::string> icon = BubbleIcon(simulation, simulated);
    Building::ShowWithTask(simulation, simulated, kProduced);
    // BubbleIcon can come back empty, when the goods have no icon or the experience resource has
    // no entry; the produced state is then shown without a picture.
    if (icon)
        simulated.DisplayThoughtState(icon, std::string(kProduced), simulation);
    else
        simulated.DisplayThoughtState(std::string(kProduced), simulation);
}

std::optional<std::string> Building::CraftedState::BubbleIcon(Simulation& simulation,
                                                              Simulated& simulated) {
    const auto building = simulated.GetEntity<BuildingEntity>();
    if (std::optional<std::string> icon = building->OverrideRewardTexture()) return icon;
    // With more than one slot the goods' own icon is not asked for. A building with 2 slots and no
    // override logs the error and shows the experience picture, even when its goods have an icon.
    if (building->Slots() > 1) {
        MVUtils::ErrorLog(
            "For buildings with multiple production slots, specify an override reward texture!");
        return ExperienceTexture(simulation);
    }
    if (const RewardPtr goods = building->CraftRewards()) return goods->ThoughtIcon();
    MVUtils::ErrorLog(
        "Buildings that reach the crafted state should have CraftRewards set. How did you get "
        "here?");
    return ExperienceTexture(simulation);
}

void Building::CraftedState::UpdateControls(Simulation& simulation, Simulated& simulated) {
    // Not selectable but sends clicks, as the third and fourth arguments say, so a tap goes to the
    // goods while the edit controls stay available.
    simulated.InteractionState().SetInteractions(
        true, true, false, true, nullptr, BuildingEditControls::Build(simulation, simulated));
}

bool Building::CraftedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::CraftedState::Leave(Simulation& simulation, Simulated& simulated) {
    // A recipe started from here: the goods stay and show in "craftcycling".
    if (StillCrafting(simulation, simulated)) return;
    // Without drops the method returns before the clearing below, so the goods stay on the entity
    // and can be collected another time.
    if (!CollectGoods(simulation, simulated, "Building.CraftedState.Leave - dropResults is null",
                      true))
        return;
    simulated.GetEntity<BuildingEntity>()->ClearCraftingRewards();
}

// --- "rushingcraft" -----------------------------------------------------------------------------

void Building::RushingCraftState::Enter(Simulation& simulation, Simulated& simulated) {
    if (!simulated.command) {
        MVUtils::ErrorLog("RushingCraftState:Enter - command is null");
        return;
    }
    // A command without a slot rushes slot 0.
    const int32_t slot = CommandSlot(simulated).value_or(0);
    if (KXSettings::ConsoleLoggingEnabled)
        MVUtils::DebugLog("Building(" + simulated.Id().Describe() + "):RushingCraft on slot " +
                              std::to_string(slot),
                          MVUtils::LogFilter::Buildings);
    // Everything the rush needs is read before any change is made, so the two failures below leave
    // the pending CRAFTED command and the player's resources untouched.
    const std::optional<SlotCraft> craft = CraftIn(simulation, simulated, slot);
    if (!craft) {
        simulated.command = nullptr;
        MVUtils::ErrorLog("RushingCraftState:Enter - instance is null");
        return;
    }
    if (!craft->hasRecipe) {
        simulated.command = nullptr;
        MVUtils::ErrorLog("RushingCraftState:Enter - recipe is null");
        return;
    }
    DictPtr matching = Dictionary::Create();
    matching->Set(Command::SLOT_ID, slot);
    // The slot is part of the match, so pending CRAFTED commands of the building's other slots
    // stay in the router. One left for this slot could arrive after the rush and finish a newer
    // craft started there.
    simulation.Router().CancelMatching(Command::TYPE::CRAFTED, simulated.Id(), simulated.Id(),
                                       matching);
    // Has to run before the price is made, which reads RUSH_PERCENT from the building's variables
    // a few lines down.
    simulated.CalculateRushCompletionPercent(craft->readyTime, craft->craftTime);
    // Summed onto a new Cost because Prorate changes the object it is called on, and the craft's
    // rush cost should keep its full amount.
    CostPtr cost = Cost::Add(std::make_shared<Cost>(), craft->rushCost);
    cost->Prorate(
        static_cast<float>(simulated.Variable().Item(Simulated::RUSH_PERCENT).NumberAsDouble()));
    // A craft came back, so the service is there.
    ServiceOf<&GameServices::crafting>(simulation)
        ->RecordRushCraft(simulation, simulated, slot, cost, craft->readyTime, craft->reward);
    // No delay is given. The finished craft is not removed here; that is left to CompleteCraft
    // when "craftcycling" takes this command with its slot.
    SendToSelf(simulation, CraftedCommand::Create(simulated.Id(), simulated.Id(), slot));
    // Carried out also when the player cannot pay; the cost is then not spent.
    if (simulation.resourceManager && simulation.resourceManager->CanPay(cost) && simulation.game)
        simulation.resourceManager->Apply(std::make_shared<Cost>(*cost), *simulation.game);
    simulated.command = nullptr;
}

void Building::RushingCraftState::Leave(Simulation& simulation, Simulated& simulated) {
    // The notification key holds the building's id and no slot. This runs on every exit from the
    // state, also after an Enter that stopped early.
    if (NotificationService* notifications = ServiceOf<&GameServices::notifications>(simulation))
        notifications->CancelNotification("craft:" + simulated.Id().Describe());
}

void Building::RushingCraftState::CancelCurrentCommands(Simulation&, Simulated&) {}

CostPtr Building::RushingCraftState::GetRushCost(Simulation&, Simulated&) {
    throw NotImplementedException("Get Rush Cost is currently not supported for Craft Buildings");
}

// --- "requesting_interface" ---------------------------------------------------------------------

void Building::RequestingInterfaceState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
}

bool Building::RequestingInterfaceState::Simulate(Simulation& simulation, Simulated& simulated,
                                                  Session& session) {
    // Posted from the step rather than from Enter, since only the step is given the session. The
    // message carries a shared pointer to the building, so the building must itself be owned by
    // one.
    if (MailboxService* mailbox = ServiceOf<&GameServices::mailbox>(simulation))
        mailbox->Post(session, "RequestEntityInterface",
                      Value::FromObject(simulated.shared_from_this()), false);
    // Sent whether or not there is a mailbox, so the building does not wait here for a screen.
    SendToSelf(simulation, CompleteCommand::Create(simulated.Id(), simulated.Id()));
    return false;
}

}  // namespace town
