// The recorded action "uv": a named game variable set in the top-level "variables".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// The two value kinds the game sets: a 32-bit integer and an optional time (epoch seconds).
// Concerns no world object, is never caused by the player and raises no trigger.
template <class T>
class UpdateVariableAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "uv";

    UpdateVariableAction(std::string name, T value)
        : PersistedTriggerableAction(TYPE, Identity::Null()),
          m_sVarName(std::move(name)),
          m_pVariable(std::move(value)) {}

    DictPtr ToDict() const override {
        DictPtr data = PersistedTriggerableAction::ToDict();
        data->Set("var_name", m_sVarName);
        data->Set("variable", ValueOf(m_pVariable));
        return data;
    }
    bool IsUserInitiated() const override { return false; }
    // Creates or replaces the entry; a time without a value is stored as null. "variables"
    // holding anything but a dictionary is an InvalidCastException.
    void Confirm(const DictPtr& gameState) override {
        const Value* stored = gameState->Find("variables");
        DictPtr variables;
        if (!stored) {
            variables = Dictionary::Create();
            gameState->Set("variables", variables);
        } else {
            variables = stored->AsDictionary();
            if (!variables) throw InvalidCastException("\"variables\" is not a dictionary");
        }
        variables->Set(m_sVarName, ValueOf(m_pVariable));
        PersistedTriggerableAction::Confirm(gameState);
    }

    const std::string& Name() const { return m_sVarName; }
    const T& Variable() const { return m_pVariable; }

  private:
    static Value ValueOf(int32_t value) { return Value(value); }
    static Value ValueOf(const std::optional<uint64_t>& value) {
        return MVUtils::NullableToObject(value);
    }

    std::string m_sVarName;
    T m_pVariable;
};

// The reader of a logged "uv", whose line does not say its value kind: an integer that fits 32
// bits reads as the integer record, any other number as a time, null as a time without a value.
// A missing "var_name" reads as the empty name.
std::shared_ptr<PersistedTriggerableAction> ReadUpdateVariableAction(const DictPtr& data);

}  // namespace town
