// Stand-in for the event-analytics service: records the client version, the start texts, the new
// sessions and every recorded event with its typed parameters, for tests to read.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace town::platform {

class EventAnalyticsService {
  public:
    struct Param;
    // Parameters in the order added; a name added twice keeps both, as the service does.
    using Params = std::vector<std::pair<std::string, Param>>;
    struct List;
    // A parameter value: text, integer, unsigned 64-bit integer, boolean, a parameter dictionary
    // or a list of dictionaries (the items of a product list).
    struct Param {
        std::variant<std::string, int32_t, uint64_t, bool, std::shared_ptr<Params>,
                     std::shared_ptr<List>>
            value;
    };
    struct List {
        std::vector<Params> items;
    };

    // An event being built: its name and parameters.
    class Event {
      public:
        explicit Event(std::string name) : name_(std::move(name)) {}
        void AddParam(const std::string& name, Param value);
        const std::string& Name() const { return name_; }
        const Params& Parameters() const { return params_; }
        // The parameters as JSON text, value kinds kept (texts quoted, numbers bare).
        std::string Json() const;

      private:
        std::string name_;
        Params params_;
    };

    // Items bought or spent, with an optional real-money currency and amount.
    class ProductList {
      public:
        void AddItem(const std::string& name, const std::string& type, int32_t amount);
        void SetRealCurrency(const std::string& code, int32_t amount);
        // The list's dictionary form: "items" (each name, type, amount) and, when set,
        // "realCurrency" (type, amount).
        Param AsParam() const;

      private:
        List items_;
        std::string currency_;
        int32_t currencyAmount_ = 0;
        bool hasCurrency_ = false;
    };

    static void SetClientVersion(const std::string& version);
    static void Start(const std::string& environmentKey, const std::string& collectUrl,
                      const std::string& engageUrl);
    static void NewSession();
    // Dropped once the service has stopped.
    static void RecordEvent(const Event& event);

    // --- What the service was asked, for tests ------------------------------------------------
    static std::string ClientVersion();
    // The three start texts, one entry per start.
    static std::vector<std::vector<std::string>> Starts();
    static int32_t NewSessions();
    static std::vector<Event> Events();
    // The app quits: nothing more is recorded until Reset.
    static void Stop();
    static bool Stopped();
    // Forgets everything and starts recording again.
    static void Reset();

    static std::string ToJson(const Params& params);
};

}  // namespace town::platform
