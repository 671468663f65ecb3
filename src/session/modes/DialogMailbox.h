// Reads what a caller posted to the session mailbox for a dialog mode: texts, numbers, objects
// and button actions, each taken out as it is read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Value.h"
#include "session/Session.h"

namespace town {

class DialogMailbox {
  public:
    // The text posted under the key; "" for none or another kind.
    static std::string TakeText(Session& session, const std::string& key) {
        const Value value = session.CheckAsyncRequest(key);
        return value.IsString() ? value.AsString() : std::string();
    }
    // The integer posted under the key; the fallback for none or another kind.
    static int32_t TakeInt(Session& session, const std::string& key, int32_t fallback) {
        const Value value = session.CheckAsyncRequest(key);
        return value.IsInteger() ? value.AsInt32() : fallback;
    }
    // The object of type T posted under the key; null for none or another type.
    template <class T>
    static std::shared_ptr<T> TakeObject(Session& session, const std::string& key) {
        return session.CheckAsyncRequest(key).AsObject<T>();
    }
    // The button action posted under the key (as the session's dialog openers post it); an
    // action that does nothing for none, so a button always has something to run.
    static std::function<void()> TakeAction(Session& session, const std::string& key) {
        std::shared_ptr<std::function<void()>> action =
            TakeObject<std::function<void()>>(session, key);
        return [action] {
            if (action && *action) (*action)();
        };
    }
};

}  // namespace town
