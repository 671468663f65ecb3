/*
 * Keeps one process-wide record of analytics calls behind a mutex and renders event parameters as
 * JSON text. Events and product lists are built by the caller without locking; RecordEvent then
 * copies the finished event into the record. The static readers return copies made under the lock,
 * so a caller can walk them while other threads go on recording. The JSON comes from two functions
 * that call each other, one for dictionaries and one for single values, which is how nested
 * dictionaries and lists are written.
 */
#include "platform/services/EventAnalyticsService.h"

namespace town::platform {

namespace {

// The fields are read and written with mutex held. Reset clears them one by one, so a new field
// needs its own line there.
struct Record {
    std::mutex mutex;
    std::string clientVersion;
    std::vector<std::vector<std::string>> starts;
    int32_t newSessions = 0;
    std::vector<EventAnalyticsService::Event> events;
    bool stopped = false;
};

// The record is built on the first call, which C++ makes thread-safe. Its mutex is not recursive:
// a method that holds it must not call another one that locks.
Record& State() {
    static Record record;
    return record;
}

void AppendText(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        // Quotes and backslashes get a backslash in front, so the text a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// Declared ahead because AppendParams and AppendParam call each other.
void AppendParam(std::string& out, const EventAnalyticsService::Param& param);

// Writes the entries in stored order and keeps repeated names: a=1 followed by a=true gives
// {"a":1,"a":true}.
void AppendParams(std::string& out, const EventAnalyticsService::Params& params) {
    out += '{';
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0) out += ',';
        AppendText(out, params[i].first);
        out += ':';
        AppendParam(out, params[i].second);
    }
    out += '}';
}

void AppendParam(std::string& out, const EventAnalyticsService::Param& param) {
    const auto& v = param.value;
    if (const auto* text = std::get_if<std::string>(&v)) {
        AppendText(out, *text);
    } else if (const auto* i = std::get_if<int32_t>(&v)) {
        out += std::to_string(*i);
    } else if (const auto* u = std::get_if<uint64_t>(&v)) {
        out += std::to_string(*u);
    } else if (const auto* b = std::get_if<bool>(&v)) {
        // A boolean is its own alternative in the variant, so it comes out as a word and not as 1
        // or 0.
        out += *b ? "true" : "false";
    } else if (const auto* dict = std::get_if<std::shared_ptr<EventAnalyticsService::Params>>(&v)) {
        AppendParams(out, **dict);
    } else if (const auto* list = std::get_if<std::shared_ptr<EventAnalyticsService::List>>(&v)) {
        out += '[';
        for (size_t i = 0; i < (*list)->items.size(); ++i) {
            if (i > 0) out += ',';
            AppendParams(out, (*list)->items[i]);
        }
        out += ']';
    }
}

}  // namespace

void EventAnalyticsService::Event::AddParam(const std::string& name, Param value) {
    params_.emplace_back(name, std::move(value));
}

std::string EventAnalyticsService::Event::Json() const { return ToJson(params_); }

std::string EventAnalyticsService::ToJson(const Params& params) {
    std::string out;
    AppendParams(out, params);
    return out;
}

void EventAnalyticsService::ProductList::AddItem(const std::string& name, const std::string& type,
                                                 int32_t amount) {
    // The amount stays an int32_t, so ToJson writes it bare: ("Gold", "Coin", 5) becomes
    // {"name":"Gold","type":"Coin","amount":5}.
    items_.items.push_back({{"name", {name}}, {"type", {type}}, {"amount", {amount}}});
}

void EventAnalyticsService::ProductList::SetRealCurrency(const std::string& code, int32_t amount) {
    currency_ = code;
    currencyAmount_ = amount;
    hasCurrency_ = true;
}

EventAnalyticsService::Param EventAnalyticsService::ProductList::AsParam() const {
    auto form = std::make_shared<Params>();
    // The items are copied here, so a later AddItem does not change a Param already handed out.
    form->emplace_back("items", Param{std::make_shared<List>(items_)});
    // The flag decides, not the amount, so a currency set with amount 0 is still written.
    if (hasCurrency_) {
        auto real = std::make_shared<Params>();
        real->emplace_back("type", Param{currency_});
        real->emplace_back("amount", Param{currencyAmount_});
        form->emplace_back("realCurrency", Param{real});
    }
    return {form};
}

void EventAnalyticsService::SetClientVersion(const std::string& version) {
    std::lock_guard lock(State().mutex);
    State().clientVersion = version;
}

void EventAnalyticsService::Start(const std::string& environmentKey, const std::string& collectUrl,
                                  const std::string& engageUrl) {
    std::lock_guard lock(State().mutex);
    State().starts.push_back({environmentKey, collectUrl, engageUrl});
}

void EventAnalyticsService::NewSession() {
    std::lock_guard lock(State().mutex);
    ++State().newSessions;
}

void EventAnalyticsService::RecordEvent(const Event& event) {
    std::lock_guard lock(State().mutex);
    // The flag is tested under the lock that Stop takes, so no event is added once Stop has
    // returned.
    if (!State().stopped) State().events.push_back(event);
}

std::string EventAnalyticsService::ClientVersion() {
    std::lock_guard lock(State().mutex);
    return State().clientVersion;
}

std::vector<std::vector<std::string>> EventAnalyticsService::Starts() {
    std::lock_guard lock(State().mutex);
    return State().starts;
}

int32_t EventAnalyticsService::NewSessions() {
    std::lock_guard lock(State().mutex);
    return State().newSessions;
}

std::vector<EventAnalyticsService::Event> EventAnalyticsService::Events() {
    std::lock_guard lock(State().mutex);
    return State().events;
}

void EventAnalyticsService::Stop() {
    std::lock_guard lock(State().mutex);
    State().stopped = true;
}

bool EventAnalyticsService::Stopped() {
    std::lock_guard lock(State().mutex);
    return State().stopped;
}

void EventAnalyticsService::Reset() {
    std::lock_guard lock(State().mutex);
    State().clientVersion.clear();
    State().starts.clear();
    State().newSessions = 0;
    State().events.clear();
    State().stopped = false;
}

}  // namespace town::platform
