// Stand-in for the app's own phone plug-in: static calls answered with configured values, and
// messages from the native side handed to a registered receiver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace town::platform {

// A call names a plug-in class ("com.example.Plugin") and a static method. Each configured
// method answers with its value or fails with its message; otherwise a class installed under
// the name answers; with neither the call fails, as a missing method would. Every call is
// recorded. Safe to use from any thread.
class PhonePlugin {
  public:
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;

    struct Result {
        bool ok = false;
        Value value;
        std::string error;  // set when not ok
    };

    struct Call {
        std::string className;
        std::string method;
        std::vector<Value> args;
    };

    // A plug-in class implemented in this process (the desktop stand-in of a phone plug-in).
    class Handler {
      public:
        virtual ~Handler() = default;
        virtual Result CallStatic(const std::string& method, const std::vector<Value>& args) = 0;
    };

    // Installs (or with null removes) the class answering calls on className that have no
    // configured answer.
    static void SetClass(const std::string& className, std::shared_ptr<Handler> handler);

    static void SetAnswer(const std::string& className, const std::string& method, Value value);
    static void SetFailure(const std::string& className, const std::string& method,
                           const std::string& message);
    static Result CallStatic(const std::string& className, const std::string& method,
                             std::vector<Value> args = {});
    // Whether the class is installed or any of its methods is configured (it can be found).
    static bool HasClass(const std::string& className);
    static std::vector<Call> Calls();
    // Forgets answers, installed classes, recorded calls, the receiver and queued messages.
    static void Reset();

    // Messages from the native side: JSON objects {"requestId": id, "data": {...}}.
    using Receiver = std::function<void(const std::string& message)>;
    static void SetMessageReceiver(Receiver receiver);
    // Queues a message built from a request id and the JSON text of its data (any thread).
    static void PostMessage(const std::string& requestId, const std::string& dataJson);
    // Queues a message text as it is (malformed ones included).
    static void PostRawMessage(const std::string& message);
    // Hands the queued messages, in order, to the receiver on the calling thread (the main loop
    // calls it once a frame); without a receiver they are dropped. Returns how many were handed.
    static size_t DeliverMessages();
};

}  // namespace town::platform
