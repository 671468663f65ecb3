// One queued reply: the handler with the dictionary and user value to hand it.
#pragma once

#include "foundation/Value.h"
#include "services/sync/CallbackQueue.h"
#include "services/sync/WebReplyHandlers.h"

namespace town {

struct CallbackQueue::CallbackEntry {
    JsonResponseHandler handler;
    DictPtr data;
    Value customData;
};

}  // namespace town
