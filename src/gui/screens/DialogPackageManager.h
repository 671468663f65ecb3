// The queue of dialogs of one game, persisted in the game state's "dialogs".
#pragma once

#include <cstddef>

#include "foundation/Dictionary.h"
#include "foundation/List.h"

namespace town {

// So far the restored records; the dialog kinds that read them come with their screens.
class DialogPackageManager {
  public:
    // Restores the persisted dialog records of "dialogs" (none when absent or null).
    explicit DialogPackageManager(const DictPtr& gameState);

    size_t GetNumQueuedDialogInputs() const { return queued->Count(); }
    const ListPtr& Queued() const { return queued; }

  private:
    ListPtr queued = List::Create();
};

}  // namespace town
