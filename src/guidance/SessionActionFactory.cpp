/*
 * Turns a dictionary into a guidance step by looking up its "type" in a fixed table of creator
 * functions. Create finds the maker, runs it and translates one kind of failure, a missing key,
 * into a log line and a null result. Groups and slaves call back into Create for their nested
 * steps, so each nested step is looked up and guarded on its own. The shorter Create only adds an
 * id from the shared counter before taking the same path.
 */
#include "guidance/SessionActionFactory.h"

#include <map>
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "guidance/ActivateHudButton.h"
#include "guidance/FootprintGuide.h"
#include "guidance/LockInput.h"
#include "guidance/PointAtElement.h"
#include "guidance/PointAtExpansion.h"
#include "guidance/PointAtSimulated.h"
#include "guidance/PointAtSimulation.h"
#include "guidance/QuestReminder.h"
#include "guidance/ScreenMaskElement.h"
#include "guidance/ScreenMaskSimulation.h"
#include "guidance/SessionActionArray.h"
#include "guidance/SessionActionSequence.h"
#include "guidance/TextPrompt.h"
#include "guidance/TutorialHandSessionActionDefinition.h"
#include "guidance/definitions/AchievementUnlock.h"
#include "guidance/definitions/CompleteMicroEvent.h"
#include "guidance/definitions/DisableFlee.h"
#include "guidance/definitions/FirePlayHavenPlacement.h"
#include "guidance/definitions/ForceCraftingInstanceReady.h"
#include "guidance/definitions/ForceCraftingInstanceSlot.h"
#include "guidance/definitions/ForceProduce.h"
#include "guidance/definitions/ForceRentReady.h"
#include "guidance/definitions/ForceResidentBonusReward.h"
#include "guidance/definitions/ForceResidentHunger.h"
#include "guidance/definitions/ForceTreasureSpawn.h"
#include "guidance/definitions/LockRecipe.h"
#include "guidance/definitions/MockClickSimulated.h"
#include "guidance/definitions/MockClickSimulatedCancel.h"
#include "guidance/definitions/PreplaceSimulatedRequest.h"
#include "guidance/definitions/SpawnResident.h"
#include "guidance/definitions/SpawnWanderer.h"
#include "guidance/definitions/StartMicroEvent.h"

namespace town {

namespace {

// A kind of step's static Create as a row of the table.
template <class T>
SessionActionDefinitionPtr Make(const DictPtr& data, uint32_t id, ConditionPtr startConditions,
                                uint32_t originatedFromQuest) {
    // The class's own Create may return a pointer to the concrete type. The conversion to the base
    // pointer happens here, which gives all rows the one signature that Maker needs.
    return T::Create(data, id, std::move(startConditions), originatedFromQuest);
}

// A kind of step made by one of its class's creators (one class, several keywords).
template <auto Creator>
SessionActionDefinitionPtr MakeWith(const DictPtr& data, uint32_t id, ConditionPtr startConditions,
                                    uint32_t originatedFromQuest) {
    // The creator is a template argument, not a captured value, so each instance is still a plain
    // function that fits a Maker pointer.
    return Creator(data, id, std::move(startConditions), originatedFromQuest);
}

// The kinds of step by keyword, a row each; a keyword without a row reads as unknown.
const std::map<std::string, SessionActionFactory::Maker, std::less<>>& Keywords() {
    // The table is built on the first call and lives until the program ends. To add a kind of
    // step, include its header and add a row; if two rows had the same keyword, the map would keep
    // the first.
    static const std::map<std::string, SessionActionFactory::Maker, std::less<>> keywords = {
        // Composites, the UI handler's button press and the input lock.
        {"array", &Make<SessionActionArray>},
        {"sequence", &Make<SessionActionSequence>},
        {"activate_hud_button", &Make<ActivateHudButton>},
        {"lock_input", &Make<LockInput>},
        // Screen masks.
        {"screenmask_element", &Make<ScreenMaskElement>},
        {"screenmask_simulated", &MakeWith<&ScreenMaskSimulation::CreateSimulated>},
        {"screenmask_simulation", &MakeWith<&ScreenMaskSimulation::CreateSimulation>},
        {"screenmask_expansion", &MakeWith<&ScreenMaskSimulation::CreateExpansion>},
        // Pointers and the guide arrow.
        {"point_at_element", &Make<PointAtElement>},
        {"point_at_simulated", &Make<PointAtSimulated>},
        {"point_at_simulation", &Make<PointAtSimulation>},
        {"point_at_expansion", &Make<PointAtExpansion>},
        // Hand and footprint guides.
        {"tutorial_hand_pointer", &Make<TutorialHandSessionActionDefinition>},
        {"footprint_guide", &Make<FootprintGuide>},
        // The text prompt and the quest reminder.
        {"text_prompt", &Make<TextPrompt>},
        {"quest_reminder", &Make<QuestReminder>},
        // Steps that change the town or the game for a scripted moment.
        {"force_wish", &Make<ForceResidentHunger>},
        {"force_bonus_reward", &Make<ForceResidentBonusReward>},
        {"force_crafting_instance_ready", &Make<ForceCraftingInstanceReady>},
        {"force_crafting_instance_slot", &Make<ForceCraftingInstanceSlot>},
        {"force_rent_ready", &Make<ForceRentReady>},
        {"force_produce", &Make<ForceProduce>},
        {"force_treasure_spawn", &Make<ForceTreasureSpawn>},
        {"lock_recipe", &Make<LockRecipe>},
        {"start_micro_event", &Make<StartMicroEvent>},
        {"complete_micro_event", &Make<CompleteMicroEvent>},
        {"disable_flee", &Make<DisableFlee>},
        {"achievement_unlock", &Make<AchievementUnlock>},
        {"call_playhaven", &Make<FirePlayHavenPlacement>},
        // World spawns, the preplaced placement and the mock tap.
        {"spawn_resident", &Make<SpawnResident>},
        {"spawn_wanderer", &Make<SpawnWanderer>},
        {"preplace_simulated_request", &Make<PreplaceSimulatedRequest>},
        {"mock_click_simulated", &Make<MockClickSimulated>},
        {"mock_click_simulated_cancel", &Make<MockClickSimulatedCancel>},
    };
    return keywords;
}

// The key a failed read names: the guidance steps' own KeyNotFoundException carries it in its
// data; the typed accessors' failure names it in its message.
std::optional<std::string> MissingKey(const Exception& error) {
    // The data entry is tried first because it holds the bare key and needs no parsing of the
    // message.
    const Value* key = error.Data()->Find("key");
    if (key && key->IsString()) return key->AsString();
    const std::string message = error.what();
    static const std::string lead = "Could not find the key '";
    if (!message.starts_with(lead)) return std::nullopt;
    // The lead is 24 characters long, so for a message starting with "Could not find the key
    // 'sound'" the search begins at 24, finds the closing quote at 29 and the result is the 5
    // characters "sound". A message with another beginning or without the closing quote gives no
    // key, which makes Create pass the exception on.
    const size_t end = message.find('\'', lead.size());
    if (end == std::string::npos) return std::nullopt;
    return message.substr(lead.size(), end - lead.size());
}

}  // namespace

SessionActionFactory::Maker SessionActionFactory::Find(const std::string& keyword) {
    auto found = Keywords().find(keyword);
    // Both calls to Keywords return the same static map, which is what makes comparing their
    // iterators valid.
    return found == Keywords().end() ? nullptr : found->second;
}

SessionActionDefinitionPtr SessionActionFactory::Create(const DictPtr& data,
                                                        ConditionPtr startingConditions,
                                                        uint32_t originatedFromQuest, uint32_t id) {
    // A null dictionary is treated like one without a type: the result is null and nothing is
    // logged. An unknown keyword ends just as quietly below, so callers have to test the pointer.
    const std::optional<std::string> type = data ? MVUtils::LoadString(data, "type") : std::nullopt;
    if (!type) return nullptr;
    const Maker maker = Find(*type);
    if (!maker) return nullptr;
    // Only failures of the maker are handled here. A nested step whose key is missing has already
    // been caught by its own Create call, so the outer step sees a null member or slave, not an
    // exception.
    try {
        return maker(data, id, std::move(startingConditions), originatedFromQuest);
    } catch (const KeyNotFoundException& error) {
        const std::optional<std::string> key = MissingKey(error);
        // Without a key name the failure is something other than a missing key, and the original
        // exception goes on to the caller unchanged.
        if (!key) throw;
        // An array without its member list is logged as "Session action array: missing key
        // actions".
        MVUtils::ErrorLog(Value("Session action " + *type + ": missing key " + *key));
    } catch (const AssertionException& error) {
        // The typed accessors report a missing key with this exception type, and their other
        // failures may use it too, so MissingKey has to tell the two apart by the message.
        const std::optional<std::string> key = MissingKey(error);
        if (!key) throw;
        MVUtils::ErrorLog(Value("Session action " + *type + ": missing key " + *key));
    }
    // Reached only after a missing key was logged; the partly parsed step has already been
    // released.
    return nullptr;
}

SessionActionDefinitionPtr SessionActionFactory::Create(const DictPtr& data,
                                                        ConditionPtr startingConditions) {
    // The counter moves on by one for each call, also when the result is null, and whatever number
    // of members a group has: the first call uses 0, the second 1.
    return Create(data, std::move(startingConditions), 0, nextId++);
}

}  // namespace town
