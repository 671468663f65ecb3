/*
 * Adds ids to a list in the saved farm without repeating one.
 */
#include "gamestate/actions/UnlockList.h"

#include <algorithm>

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

void UnlockList::Merge(const DictPtr& gameState, std::string_view key,
                       const std::vector<Value>& ids) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    const Value* stored = farm->Find(key);
    ListPtr saved;
    // A stored null counts as absent and is replaced by a new list.
    if (stored && !stored->IsNull()) {
        saved = stored->AsList();
    } else {
        saved = List::Create();
        farm->Set(key, saved);
    }
    for (const Value& id : ids) {
        // The search covers ids added earlier in this loop, so 3 and 3 merged into an empty list
        // give one 3. Numbers match by value, and the number 7 does not match the text "7".
        const bool held = std::any_of(saved->begin(), saved->end(), [&](const Value& v) {
            if (v.IsNumber() && id.IsNumber()) return v.NumberAsDouble() == id.NumberAsDouble();
            return v.IsString() && id.IsString() && v.AsString() == id.AsString();
        });
        if (!held) saved->Add(id);
    }
}

}  // namespace town
