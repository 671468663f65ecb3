/*
 * Routes static calls to fixed answers or registered class handlers, and carries messages back the
 * other way. CallStatic records the call, then looks for an answer, then for a handler. Posted
 * messages wait in a queue until DeliverMessages hands them to the receiver on the calling thread.
 * One mutex guards all of this state and is released before a handler or receiver runs, so both
 * may call back in.
 */
#include "platform/services/PhonePlugin.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "platform/services/JsonText.h"

namespace town::platform {

namespace {

struct State {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, PhonePlugin::Result> answers;
    std::map<std::string, std::shared_ptr<PhonePlugin::Handler>> classes;
    std::vector<PhonePlugin::Call> calls;
    PhonePlugin::Receiver receiver;
    std::deque<std::string> messages;
};

State& Store() {
    static State state;
    return state;
}

}  // namespace

void PhonePlugin::SetClass(const std::string& className, std::shared_ptr<Handler> handler) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    if (handler) {
        state.classes[className] = std::move(handler);
    } else {
        // A null handler removes the class, so the map never holds a null pointer for CallStatic
        // to find.
        state.classes.erase(className);
    }
}

void PhonePlugin::SetAnswer(const std::string& className, const std::string& method, Value value) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    // Answers and failures share one map, so the latest setting for a class and method replaces
    // the earlier one.
    state.answers[{className, method}] = Result{true, std::move(value), {}};
}

void PhonePlugin::SetFailure(const std::string& className, const std::string& method,
                             const std::string& message) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.answers[{className, method}] = Result{false, {}, message};
}

PhonePlugin::Result PhonePlugin::CallStatic(const std::string& className, const std::string& method,
                                            std::vector<Value> args) {
    auto& state = Store();
    std::shared_ptr<Handler> handler;
    {
        std::lock_guard lock(state.mutex);
        // Recorded before the lookup, so calls that fail are listed too.
        state.calls.push_back(Call{className, method, args});
        auto it = state.answers.find({className, method});
        // A fixed answer takes precedence over a registered handler, which lets one method be
        // overridden while the others still reach the class.
        if (it != state.answers.end()) return it->second;
        auto found = state.classes.find(className);
        // The copied shared pointer keeps the handler alive if another thread replaces or removes
        // the class during the call.
        if (found != state.classes.end()) handler = found->second;
    }
    // The class runs unlocked: it may take its time (a spawned process) or call back in.
    if (handler) return handler->CallStatic(method, args);
    std::lock_guard lock(state.mutex);
    bool known = false;
    // Only the fixed answers are searched, as a registered class has already returned above. The
    // result merely chooses between the two error texts.
    for (const auto& [key, result] : state.answers) known = known || key.first == className;
    return Result{false,
                  {},
                  known ? "no static method " + method + " in " + className
                        : "class not found: " + className};
}

bool PhonePlugin::HasClass(const std::string& className) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    if (state.classes.count(className)) return true;
    // The map is keyed by class and method, so the class alone needs a scan. A configured failure
    // makes the class exist just as an answer does.
    for (const auto& [key, result] : state.answers) {
        if (key.first == className) return true;
    }
    return false;
}

std::vector<PhonePlugin::Call> PhonePlugin::Calls() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    return state.calls;
}

void PhonePlugin::Reset() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.answers.clear();
    state.classes.clear();
    state.calls.clear();
    // The receiver goes as well, so it has to be set again before messages can be delivered.
    state.receiver = nullptr;
    state.messages.clear();
}

void PhonePlugin::SetMessageReceiver(Receiver receiver) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.receiver = std::move(receiver);
}

void PhonePlugin::PostMessage(const std::string& requestId, const std::string& dataJson) {
    std::string message = "{\"requestId\":";
    JsonText::AppendQuoted(message, requestId);
    // dataJson is inserted as it stands and must already be valid JSON; plain text would break the
    // message. Empty data becomes null, ending the message in "data":null}.
    message += ",\"data\":" + (dataJson.empty() ? std::string("null") : dataJson) + "}";
    PostRawMessage(message);
}

void PhonePlugin::PostRawMessage(const std::string& message) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.messages.push_back(message);
}

size_t PhonePlugin::DeliverMessages() {
    std::deque<std::string> messages;
    Receiver receiver;
    {
        auto& state = Store();
        std::lock_guard lock(state.mutex);
        // Takes the whole queue in one step, in posting order, so messages posted from now on
        // collect in a fresh one.
        messages.swap(state.messages);
        receiver = state.receiver;
    }
    // The queue has been emptied by now, so without a receiver the waiting messages are dropped
    // and not kept for a later one.
    if (!receiver) return 0;
    // The receiver runs unlocked: it may call the plug-in or post further messages, which wait
    // for the next delivery.
    for (const auto& message : messages) receiver(message);
    return messages.size();
}

}  // namespace town::platform
