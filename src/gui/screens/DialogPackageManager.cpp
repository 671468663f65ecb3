#include "gui/screens/DialogPackageManager.h"

#include "foundation/MVUtils.h"

namespace town {

DialogPackageManager::DialogPackageManager(const DictPtr& gameState) {
    if (ListPtr dialogs = MVUtils::TryLoadList(gameState, "dialogs", ListKind::Any)) {
        for (const Value& dialog : *dialogs) queued->Add(dialog);
    }
}

}  // namespace town
