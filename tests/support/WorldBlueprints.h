// Small blueprints of world objects for tests: a state machine over test states, the keys
// every world object reads, and the few keys each kind's entity needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityType.h"
#include "foundation/Value.h"
#include "gamestate/Identity.h"
#include "world/behaviours/KindStates.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town::test {

class WorldBlueprints {
  public:
    using Entries = std::initializer_list<std::pair<const char*, Value>>;

    struct Transition {
        StateActionPtr from;
        Command::TYPE type;
        StateActionPtr to;
    };

    // A machine over the states (added in order) with the transitions; the handle also keeps
    // the states alive, since the machine only points at them.
    static StateActionMachinePtr Machine(const std::vector<StateActionPtr>& states,
                                         const std::vector<Transition>& transitions = {}) {
        struct Keeper {
            StateActionMachine machine;
            std::vector<StateActionPtr> states;
        };
        auto keeper = std::make_shared<Keeper>();
        keeper->states = states;
        for (const StateActionPtr& state : states) keeper->machine.AddState(state.get());
        for (const Transition& t : transitions)
            keeper->machine.AddTransition(t.from.get(), t.type, t.to.get());
        return StateActionMachinePtr(keeper, &keeper->machine);
    }

    // A blueprint of that primary type and did, running machine from start (filed as
    // "machine" and "action"). The display keys every world object reads are present and
    // empty; entries then add or replace invariable and variable keys.
    static std::shared_ptr<Blueprint> Make(EntityType type, int32_t did,
                                           const StateActionMachinePtr& machine,
                                           const StateActionPtr& start, Entries invariable = {},
                                           Entries variable = {}) {
        auto blueprint = std::make_shared<Blueprint>();
        ReadWriteIndexer& in = blueprint->Invariable();
        in.SetItem("type", static_cast<int32_t>(type));
        in.SetItem("did", did);
        in.SetItem("name", "test_" + std::to_string(did));
        in.SetItem("machine", Value::FromObject(machine));
        in.SetItem("action", Value::FromObject(start));
        for (const char* key :
             {"dropshadow", "display.position_offset", "display", "thought_display"})
            in.SetItem(key, Value());
        in.SetItem("thought_display_movement", false);
        AddKindKeys(*blueprint, type);
        for (const auto& [key, value] : invariable) in.SetItem(key, value);
        for (const auto& [key, value] : variable) blueprint->Variable().SetItem(key, value);
        return blueprint;
    }

    // The kind's decorated entity of the blueprint under that identity text.
    static EntityPtr Entity(const std::shared_ptr<Blueprint>& blueprint, const std::string& id) {
        return EntityCtor(blueprint).Create(Identity(id));
    }

  private:
    static void AddKindKeys(Blueprint& blueprint, EntityType type) {
        ReadWriteIndexer& in = blueprint.Invariable();
        switch (type) {
            case EntityType::BUILDING:
            case EntityType::ANNEX:
                in.SetItem("product", Value());
                break;
            case EntityType::RESIDENT:
            case EntityType::WORKER:
            case EntityType::WANDERER:
                for (const char* key : {"idle.cooldown.min", "idle.cooldown.max",
                                        "idle.duration.min", "idle.duration.max"})
                    in.SetItem(key, 5);
                if (type == EntityType::WANDERER) blueprint.Variable().SetItem("wanderer", true);
                break;
            default:
                break;
        }
    }
};

}  // namespace town::test
