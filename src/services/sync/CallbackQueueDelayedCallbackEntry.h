// A queued reply that waits until a time on the game clock.
#pragma once

#include "services/sync/CallbackQueue.h"
#include "services/sync/CallbackQueueCallbackEntry.h"

namespace town {

struct CallbackQueue::DelayedCallbackEntry : CallbackQueue::CallbackEntry {
    // Seconds on the game clock when the entry becomes due.
    float scheduledTime = 0;
};

}  // namespace town
