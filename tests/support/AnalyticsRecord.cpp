/*
 * Swaps the backend's stat settings, and on request its data folder, for test values, then reads
 * back what the stat log and the event service collected. The constructor saves the old values,
 * empties buffers and records and switches stats on; the destructor empties them again before it
 * restores anything. Stats, StatData and LastStat read the live standard log through Buffered,
 * while Events and EventParameters read the event service's static list. All of this state is
 * process-wide, so two records alive at once would empty each other's buffers.
 */
#include "support/AnalyticsRecord.h"

#include <filesystem>

#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAnalytics.h"
#include "foundation/MVUtils.h"
#include "platform/services/AttributionService.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/Folders.h"

namespace town::test {

namespace {

// Drops the stat buffers and their files: fresh buffers would read back what the files hold.
void Forget() {
    const auto& core = CirrantInternal::instance();
    // Shut down while still attached and before the files are removed, so a file written on the
    // way down is deleted as well.
    if (core->Analytics()) core->Analytics()->Shutdown();
    core->Analytics(nullptr);
    CirrantAnalytics::Reset();
    // Built from the current path on each call, so the caller decides which folder is emptied: the
    // constructor calls this after switching folders, the destructor before switching back.
    const std::string folder = MVUtils::ApplicationPersistentDataPath + "/Cirrant/";
    for (const char* name : {"CirrantAnalyticsBuffer.json", "CirrantAnalyticsBufferTemp.json",
                             "CirrantAnonymousBuffer.json", "CirrantAnonymousBufferTemp.json"}) {
        std::error_code ignored;
        // The error_code overload does not throw, and an absent file is no error. That matters
        // because the destructor calls this too, where an escaping exception would end the
        // process.
        std::filesystem::remove(folder + name, ignored);
    }
}

}  // namespace

AnalyticsRecord::AnalyticsRecord(bool ownDataFolder) : ownDataFolder_(ownDataFolder) {
    // The old values are read before the first change below; once a setting is overwritten,
    // nothing else here remembers it.
    savedPersistent_ = MVUtils::ApplicationPersistentDataPath;
    savedSize_ = CirrantInternalProperties::AnalyticsBufferSize;
    savedEnabled_ = CirrantInternalProperties::EnableAnalytics();
    savedLoaded_ = CirrantInternalProperties::IsLoaded;
    savedFolder_ = platform::Folders::PersistentDataPath();
    if (ownDataFolder_) {
        // The stat buffers need both: the folder's setting and the game's copy of it.
        platform::Folders::SetPersistentDataPath(temp_.Join("data"));
        MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
    }
    Forget();
    CirrantInternalProperties::IsLoaded = true;
    CirrantInternalProperties::AnalyticsBufferSize = 1 << 20;
    CirrantInternalProperties::EnableAnalytics(true);
    platform::EventAnalyticsService::Reset();
    platform::AttributionService::Reset();
}

AnalyticsRecord::~AnalyticsRecord() {
    // Must stay ahead of the folder restore: afterwards the same file names would be deleted from
    // the original folder instead.
    Forget();
    CirrantInternalProperties::EnableAnalytics(savedEnabled_);
    CirrantInternalProperties::AnalyticsBufferSize = savedSize_;
    CirrantInternalProperties::IsLoaded = savedLoaded_;
    if (ownDataFolder_) {
        platform::Folders::SetPersistentDataPath(savedFolder_);
        MVUtils::ApplicationPersistentDataPath = savedPersistent_;
    }
    platform::EventAnalyticsService::Reset();
    platform::AttributionService::Reset();
}

std::string AnalyticsRecord::Compact(const CirrantDictionary& dict) {
    std::string text;
    for (char c : CirrantJSON::Write(dict))
        if (c != '\n') text += c;
    // Shortens quote, space, colon, space to quote and colon, so "a" : 1 becomes "a":1. The search
    // starts over after each replacement and ends because the shortened form no longer matches.
    for (size_t at; (at = text.find("\" : ")) != std::string::npos;) text.replace(at, 4, "\":");
    return text;
}

namespace {

// Each buffered stat of the standard log as its key and its dictionary value (null when absent).
std::vector<std::pair<std::string, std::shared_ptr<CirrantDictionary>>> Buffered() {
    // Reads the buffer anew on each call and gives an empty list while no analytics object is
    // attached. Entries that are no dictionary or have no key are skipped; an entry whose value is
    // no dictionary stays, with a null pointer.
    std::vector<std::pair<std::string, std::shared_ptr<CirrantDictionary>>> out;
    const auto& analytics = CirrantInternal::instance()->Analytics();
    if (!analytics) return out;
    const auto& entries = analytics->Container(CirrantAnalytics::kStandardLog).mBuffer.Data();
    for (int32_t i = 0; i < entries->count(); ++i) {
        auto entry = std::dynamic_pointer_cast<CirrantDictionary>(entries->objectAtIndex(i));
        auto key = entry ? entry->cirrantValue("key") : nullptr;
        if (!key) continue;
        out.emplace_back(
            key->StringVal().value_or(""),
            std::dynamic_pointer_cast<CirrantDictionary>(entry->objectWithKey("value")));
    }
    return out;
}

}  // namespace

std::vector<std::string> AnalyticsRecord::Stats() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : Buffered())
        out.push_back(key + " " + (value ? Compact(*value) : "null"));
    return out;
}

std::vector<std::string> AnalyticsRecord::StatData() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : Buffered()) {
        auto data = value
                        ? std::dynamic_pointer_cast<CirrantDictionary>(value->objectWithKey("data"))
                        : nullptr;
        // Stats without a "data" dictionary get no line, so positions here need not match those in
        // Stats.
        if (!data) continue;
        // Rebuilt rather than removed from: removing moves the last entry into the gap.
        auto copy = std::make_shared<CirrantDictionary>();
        // Keys and values are paired by index and keep their order. Only a top-level "player" is
        // left out; one nested deeper stays.
        for (int32_t at = 0; at < data->count(); ++at)
            if (data->allKeys()[at] != "player")
                copy->addValue(data->objectAtIndex(at), data->allKeys()[at]);
        out.push_back(key + " " + Compact(*copy));
    }
    return out;
}

std::shared_ptr<CirrantDictionary> AnalyticsRecord::LastStat(const std::string& key) const {
    std::shared_ptr<CirrantDictionary> found;
    // Runs to the end so that later matches overwrite earlier ones. The result is also null when
    // the last match has no dictionary value, even if an earlier one had.
    for (const auto& [name, value] : Buffered())
        if (name == key) found = value;
    return found;
}

std::vector<std::string> AnalyticsRecord::Events(bool withPlayer) {
    using Service = platform::EventAnalyticsService;
    std::vector<std::string> out;
    for (const auto& event : Service::Events()) {
        Service::Params params;
        for (const auto& param : event.Parameters()) {
            const std::string& name = param.first;
            // Matched by name wherever the parameter stands, so an event's own parameter with one
            // of these four names is left out too.
            const bool player = name == "userLevel" || name == "userXP" || name == "userJelly" ||
                                name == "userCoins";
            if (withPlayer || !player) params.push_back(param);
        }
        out.push_back(event.Name() + " " + Service::ToJson(params));
    }
    return out;
}

std::vector<std::string> AnalyticsRecord::EventParameters(const std::string& name) {
    std::vector<std::string> out;
    // The space after the name keeps "buy" from matching an event called "buyAll", and rfind from
    // position 0 tests the start of the line only. For "buy" the first four characters are cut,
    // leaving the JSON.
    for (const std::string& event : Events())
        if (event.rfind(name + " ", 0) == 0) out.push_back(event.substr(name.size() + 1));
    return out;
}

void AnalyticsRecord::Clear() {
    // Settings and data folder stay as the constructor set them; only the captured records go.
    Forget();
    platform::EventAnalyticsService::Reset();
    platform::AttributionService::Reset();
}

}  // namespace town::test
