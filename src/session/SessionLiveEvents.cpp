// The frame's live events: a banner's client-side requirements, the banner queue, the seasonal
// games dialogs and the rewards of every other action. It reaches the dialog records, the quest
// sequences and the community events, so it is a composition root beside the main loop.
#include <memory>
#include <string>
#include <string_view>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantEvents.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"

namespace town {

namespace {

using Sign = CirrantEvent::Equivelency;

// The games' reward building, given on the last day to a player who has none.
constexpr int32_t kGamesRewardBuilding = 20410;
// The dialog sequence of dialog package 1 that follows the last day's dialogs.
constexpr uint32_t kLastDaySequence = 2305;
// The character portraits of the last day's dialogs: pleased and annoyed.
constexpr const char* kPortraitHappy = "portrait_games_happy";
constexpr const char* kPortraitAnnoyed = "portrait_games_annoyed";

// Reads as "actual sign wanted": 12 greaterThen 10 passes, 10 greaterThen 10 fails and 10
// greaterThenEquals 10 passes. A sign outside the list fails.
bool Compare(int32_t actual, Sign sign, int32_t wanted) {
    switch (sign) {
        case Sign::equal:
            return actual == wanted;
        case Sign::greaterThen:
            return actual > wanted;
        case Sign::greaterThenEquals:
            return actual >= wanted;
        case Sign::lessThen:
            return actual < wanted;
        case Sign::lessThenEquals:
            return actual <= wanted;
    }
    return false;
}

// A value that is no 32-bit integer fails only the requirement that holds it.
std::optional<int32_t> ParsedId(std::string_view text) {
    // The exception must not leave this function: CirrantRequirementsPass would catch it and let
    // the whole event pass, while the empty result makes the one requirement fail.
    try {
        return NumberText::ParseInt32(text);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// Gives null for a missing dictionary as well as for an object that is not a CirrantValue, so
// GamesEventData can read each key without a check of its own.
std::shared_ptr<CirrantValue> CustomValue(const std::shared_ptr<CirrantDictionary>& custom,
                                          std::string_view key) {
    return custom ? std::dynamic_pointer_cast<CirrantValue>(custom->objectWithKey(key)) : nullptr;
}

// The event data of the seasonal games dialog, from the action's custom dictionary; absent keys
// read as 0 and empty texts.
DictPtr GamesEventData(const std::shared_ptr<CirrantDictionary>& custom) {
    // Created even when the action names no characters, so the dialog code always finds a list it
    // can count.
    ListPtr characters = List::Create();
    if (custom) {
        if (auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                custom->objectWithKey("characters"))) {
            for (int32_t i = 0; i < list->count(); ++i)
                characters->Add(Value(CirrantValue::ToInt(
                    std::dynamic_pointer_cast<CirrantValue>(list->objectAtIndex(i)))));
        }
    }
    DictPtr data = Dictionary::Create();
    data->Set("characters", characters);
    data->Set("event_name", CirrantValue::ToText(CustomValue(custom, "event_name")).value_or(""));
    data->Set("event_days", CirrantValue::ToInt(CustomValue(custom, "event_days")));
    data->Set("day", CirrantValue::ToInt(CustomValue(custom, "day")));
    for (const char* key : {"title", "description_one", "description_two", "event_portrait"})
        data->Set(key, CirrantValue::ToText(CustomValue(custom, key)).value_or(""));
    return data;
}

// The localised "name" of a blueprint; empty when it is missing.
std::string LocalisedName(const std::shared_ptr<Blueprint>& blueprint) {
    // The blueprint holds a text key rather than the shown name, hence the lookup through
    // Language.
    Value name;
    if (!blueprint || !blueprint->Invariable().TryGetValue("name", name) || !name.IsString())
        return "";
    return Language::Get(name.AsString());
}

DictPtr CharacterPrompt(const char* portrait, const std::string& text) {
    DictPtr prompt = Dictionary::Create();
    prompt->Set("character_icon", portrait);
    prompt->Set("text", text);
    return prompt;
}

}  // namespace

// Takes one event from HandleCirrantEvents. A banner event with requirements is tested and handed
// on as a banner without running its actions; with Requires cleared it skips that branch when it
// returns. Any other event goes straight to its actions.
void Session::HandleCirrantEvent(const std::shared_ptr<CirrantEvent>& cirrantEvent) {
    if (!cirrantEvent) return;
    if (cirrantEvent->HasDisplayBannerEvent() && cirrantEvent->Requires) {
        // A refused event is dropped: HandleCirrantEvents moves on and empties its list at the end
        // of the pass, so the event is not tested again from there.
        if (!CirrantRequirementsPass(*cirrantEvent)) return;
        // Shown by the backend library, which hands the event back without requirements; its
        // actions are handled then.
        cirrantEvent->Requires = nullptr;
        if (const auto& banners = CirrantInternal::instance()->Events())
            banners->AddBannerEvent(cirrantEvent);
        return;
    }
    const auto& actions = *cirrantEvent->Actions;
    for (int32_t i = 0; i < actions.count(); ++i) {
        const CirrantEvent::CirrantEventAction& action = *actions.objectAtIndex(i);
        if (action.Type == CirrantEvent::CirrantEventActionType::DisplayBanner) continue;
        // The try block sits inside the loop so that a failing action is logged and the actions
        // after it still run.
        try {
            // There is no else: the games banner shows its dialog and then also goes through
            // GiveCirrantReward. If the dialog throws, the reward of this action is skipped.
            if (action.Type == CirrantEvent::CirrantEventActionType::Custom &&
                action.Key == "quibbly_games_banner")
                ShowQuibblyGamesDialog(action);
            GiveCirrantReward(action);
        } catch (const Exception& error) {
            MVUtils::LogDump(this, "Reward Exception", &error, nullptr);
        } catch (...) {
            // LogDump takes an Exception, so anything else that was thrown is wrapped in one with
            // its message.
            const Exception error(CirrantDebug::MessageOfCurrentException());
            MVUtils::LogDump(this, "Reward Exception", &error, nullptr);
        }
    }
}

// Requires every requirement to pass and stops at the first that fails; an empty list passes. The
// order matters when one throws: a failing requirement ahead of it gives false, but a throwing one
// ahead of a failing one gives true, since the rest is never looked at.
bool Session::CirrantRequirementsPass(const CirrantEvent& cirrantEvent) {
    const auto& requirements = *cirrantEvent.Requires;
    for (int32_t i = 0; i < requirements.count(); ++i) {
        try {
            if (!CirrantRequirementPasses(*requirements.objectAtIndex(i))) return false;
        } catch (...) {
            // The requirements checked so far decide.
            const Exception error(CirrantDebug::MessageOfCurrentException());
            MVUtils::LogDump(this, "Event_Error_Banners", &error, nullptr);
            CirrantDebug::Log(error.Message(), CirrantDebug::LogType::Error);
            return true;
        }
    }
    return true;
}

// Tests one requirement and tells two kinds of trouble apart. A number that cannot be read returns
// false and rejects the event; a missing game throws, which CirrantRequirementsPass turns into a
// pass.
bool Session::CirrantRequirementPasses(const CirrantEvent::CirrantEventRequirements& requirement) {
    if (requirement.Key == "level") {
        const std::optional<int32_t> wanted = ParsedId(requirement.Value);
        if (!wanted) return false;
        if (!theGame_ || !theGame_->resourceManager)
            throw InvalidOperationException("A level requirement needs the game's resources");
        return Compare(theGame_->resourceManager->PlayerLevelAmount(), requirement.Sign, *wanted);
    }
    if (requirement.Key == "has_item" || requirement.Key == "has_no_item") {
        const std::optional<int32_t> did = ParsedId(requirement.Value);
        // An unreadable id fails "has_no_item" too, instead of counting as a building the player
        // does not own.
        if (!did) return false;
        if (!theGame_) throw InvalidOperationException("An item requirement needs a game");
        const bool owned = OwnedBuildingCount(*theGame_, *did) > 0;
        return requirement.Key == "has_item" ? owned : !owned;
    }
    // The version is compared as exact text and Sign is not consulted, so "2.1" does not match
    // "2.1.0".
    if (requirement.Key == "client_version")
        return KXSettings::BundleVersion() == requirement.Value;
    // A key not handled above passes, so an unfamiliar requirement does not hold an event back.
    return true;
}

// Queues the games dialog and makes the session show it. On the last day a player without the
// reward building also gets the closing dialogs and the building itself. The exception for a
// missing game is caught and logged in HandleCirrantEvent.
void Session::ShowQuibblyGamesDialog(const CirrantEvent::CirrantEventAction& action) {
    if (!theGame_) throw InvalidOperationException("The games dialog needs a game");
    Game& game = *theGame_;
    const DictPtr eventData = GamesEventData(action.Custom);
    DialogPackageManager::DialogInputList dialogs{
        std::make_shared<QuibblyGamesDialogInputData>(eventData)};
    const auto noSequence = DialogInputData::NO_ID;

    // Day 7 of 7 takes this branch and day 6 of 7 the other, which keeps the event data for the
    // status dialog instead of clearing it.
    if (MVUtils::LoadInt(eventData, "day") == MVUtils::LoadInt(eventData, "event_days")) {
        CommunityEventManager::_pEventStatusDialogData = nullptr;
        // Ownership alone decides about the gift; no separate mark is kept here. An owner who
        // receives the event again sees just the games dialog.
        if (OwnedBuildingCount(game, kGamesRewardBuilding) > 0) {
            game.dialogPackageManager->AddDialogInputBatch(game, dialogs, noSequence);
        } else {
            // Only the first character's name is used. An empty list gives an empty name, so
            // element 0 is not read and the lines are still formatted.
            const ListPtr characters = MVUtils::LoadList(eventData, "characters", ListKind::Any);
            const std::string name =
                characters->Count() == 0
                    ? ""
                    : LocalisedName(EntityManager::GetBlueprint(
                          EntityType::RESIDENT, characters->Get(0).AsInt32(), true));
            // Holds name by reference, so it must not be kept beyond this block.
            const auto line = [&name](const char* key) {
                return TextFormat::Format(Language::Get(key), name);
            };
            // The batch ends up with five entries in this order: the games dialog, three character
            // lines and the found building.
            dialogs.push_back(std::make_shared<CharacterDialogInputData>(
                noSequence, CharacterPrompt(kPortraitHappy, line("!!QUEST_ID2304_TEXT1"))));
            dialogs.push_back(std::make_shared<CharacterDialogInputData>(
                noSequence, CharacterPrompt(kPortraitAnnoyed, line("!!QUEST_ID2304_TEXT2"))));
            dialogs.push_back(std::make_shared<CharacterDialogInputData>(
                noSequence, CharacterPrompt(kPortraitHappy, line("!!QUEST_ID2304_TEXT3"))));
            const auto building =
                EntityManager::GetBlueprint(EntityType::BUILDING, kGamesRewardBuilding, true);
            Value portrait;
            // Stays empty when the blueprint is missing or its portrait is not text; the dialog is
            // added all the same, without an icon.
            std::optional<std::string> icon;
            if (building && building->Invariable().TryGetValue("portrait", portrait) &&
                portrait.IsString())
                icon = portrait.AsString();
            dialogs.push_back(std::make_shared<FoundItemDialogInputData>(
                Language::Get("!!RECIPE_UNLOCKED_TITLE"),
                TextFormat::Format(Language::Get("!!RECIPE_UNLOCKED_DIALOG"),
                                   LocalisedName(building)),
                icon, std::string("Beat_FoundRecipe")));
            game.dialogPackageManager->AddDialogInputBatch(game, dialogs, noSequence);
            game.questManager->AddDialogSequences(game, 1, kLastDaySequence, {}, 0, true);
            auto amounts = std::make_shared<AmountMap>();
            (*amounts)[kGamesRewardBuilding] = 1;
            // The second map carries the gift, one building of the reward id; the first map is
            // passed empty.
            auto gift =
                std::make_shared<Reward>(std::make_shared<AmountMap>(), amounts, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, false, std::nullopt);
            // The same reward object is applied to the running game and then passed on in the
            // action, so both work from identical amounts.
            game.ApplyReward(gift, MVUtils::EpochTime(), false);
            game.ModifyGameState(std::make_shared<ReceiveRewardAction>(gift, ""));
        }
    } else {
        CommunityEventManager::_pEventStatusDialogData = eventData;
        game.dialogPackageManager->AddDialogInputBatch(game, dialogs, noSequence);
    }

    // The community event state is not left: it gets a "dialogs_to_show" response instead. From
    // any other state the session itself changes to the dialog state.
    if (state == FindState("CommunityEvent")->state)
        AddAsyncResponse("dialogs_to_show", Value(true));
    else
        ChangeState("ShowingDialog", true);
}

}  // namespace town
