// The table of a kind of world object: which state a command type leads to from each state.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"

namespace town {

// States are shared objects compared by address and never owned here; TState has a
// ToString() naming it in errors and logs. Built once while loading, then only read.
template <class TState, class TCommand>
class StateMachine {
  public:
    class Entry {
      public:
        explicit Entry(TState* state) : state(state) {}

        // True and the target entry when the table has the command type.
        bool Transition(TCommand command, Entry*& next) const {
            return Find(transitions, command, next);
        }
        bool Delegate(TCommand command, Entry*& next) const {
            return Find(delegates, command, next);
        }

        TState* const state;
        std::unordered_map<TCommand, Entry*> transitions;
        std::unordered_map<TCommand, Entry*> delegates;

      private:
        static bool Find(const std::unordered_map<TCommand, Entry*>& table, TCommand command,
                         Entry*& next) {
            auto found = table.find(command);
            next = found == table.end() ? nullptr : found->second;
            return next != nullptr;
        }
    };

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Does nothing when the state is already there.
    void AddState(TState* state) {
        if (!states.contains(state)) AddState_Unsafe(state);
    }
    // A state added twice is an ArgumentException; null is an ArgumentException.
    void AddState_Unsafe(TState* state) {
        if (state == nullptr) throw ArgumentException("Value cannot be null. Parameter name: key");
        if (states.contains(state)) throw Duplicate(Name(state));
        states.emplace(state, std::make_unique<Entry>(state));
    }

    // In the order they were added.
    std::vector<TState*> States() const {
        std::vector<TState*> result;
        result.reserve(states.size());
        for (const auto& [state, entry] : states) result.push_back(state);
        return result;
    }

    // Both states must have been added (KeyNotFoundException); a second transition for the
    // same state and command type is an ArgumentException.
    void AddTransition(TState* current, TCommand command, TState* next) {
        Add(&Entry::transitions, current, command, next);
    }
    // As AddTransition, for a command to be parked for handler.
    void AddDelegate(TState* deferer, TCommand command, TState* handler) {
        Add(&Entry::delegates, deferer, command, handler);
    }

    // Never throws: an unknown state is logged and answers false, like a missing transition.
    bool Transition(TState* current, TCommand command, TState*& next) const {
        return Lookup(&Entry::Transition, current, command, next);
    }
    bool Delegate(TState* current, TCommand command, TState*& handler) const {
        return Lookup(&Entry::Delegate, current, command, handler);
    }

  private:
    using Table = std::unordered_map<TCommand, Entry*>;

    static std::string Name(const TState* state) { return state ? state->ToString() : "null"; }

    static std::string CommandText(TCommand command) {
        if constexpr (std::is_enum_v<TCommand>)
            return std::to_string(static_cast<long long>(command));
        else
            return std::to_string(command);
    }

    static ArgumentException Duplicate(const std::string& key) {
        return ArgumentException("An item with the same key has already been added. Key: " + key);
    }

    Entry& Require(TState* state) const {
        auto found = states.find(state);
        if (found == states.end())
            throw KeyNotFoundException("The given key '" + Name(state) +
                                       "' was not present in the dictionary.");
        return *found->second;
    }

    void Add(Table Entry::*table, TState* from, TCommand command, TState* to) {
        Entry& source = Require(from);
        Entry& target = Require(to);
        if (!(source.*table).emplace(command, &target).second)
            throw Duplicate(Name(from) + ", " + CommandText(command));
    }

    bool Lookup(bool (Entry::*find)(TCommand, Entry*&) const, TState* current, TCommand command,
                TState*& result) const {
        result = nullptr;
        auto found = states.find(current);
        if (found == states.end()) {
            CirrantDebug::Log("Key - " + Name(current) + " does not exist in states");
            return false;
        }
        Entry* next = nullptr;
        if (!((*found->second).*find)(command, next)) return false;
        result = next->state;
        return true;
    }

    tsl::ordered_map<TState*, std::unique_ptr<Entry>> states;
};

}  // namespace town
