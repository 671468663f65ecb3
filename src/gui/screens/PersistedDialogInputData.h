// The base of every dialog record that is kept in the game state's "dialogs".
#pragma once

#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/DialogInputData.h"

namespace town {

// Every concrete dialog kind derives from this and writes its own stored form.
class PersistedDialogInputData : public DialogInputData {
  public:
    using DialogInputData::DialogInputData;

    // A new dictionary holding the record's stored form.
    virtual DictPtr ToPersistenceDict() const = 0;
    // Sets "type" = typeName; kinds with shared keys add them.
    virtual void BuildPersistenceDict(DictPtr& dict, const std::string& typeName) const;

    // Rebuilds a record from its stored form through the reader of its "type"; null without a
    // "type", for an unknown type, or (with the error "Dialog entry <type> lacks <key>") for an
    // entry lacking a key its reader requires.
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
};

}  // namespace town
