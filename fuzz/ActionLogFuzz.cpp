// The player's action log as a crash or an older build may leave it. Its lines read as records
// (a line that is no JSON object is skipped; a record of an unknown code refuses the log with an
// InvalidOperationException); each record written reads back to a record that writes the same
// text. A record appended to the log afterwards is its last line, after every line that read
// before.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "services/sync/KXSettings.h"
#include "support/FuzzSupport.h"
#include "support/GameFuzzing.h"

namespace {

using town::PersistedActionBuffer;
using Record = PersistedActionBuffer::PersistedAction;
using town::fuzz::Check;

// A record every build reads: a timer variable's new time.
constexpr const char* kAppended =
    R"({"ts":1577836802,"type":"tt","target":"00000000-0000-0000-0000-000000000000",)"
    R"("tag":"1577836802_1","time":1577842468,"persistName":"time_to_spawn"})";

std::string Written(const Record& record) {
    return town::Json::Write(town::Value(record.ToDict()));
}

void CheckRoundTrip(const Record& record) {
    const std::string first = Written(record);
    const town::Value read = town::Json::Parse(first);
    Check(read.IsDictionary(), "a written record is not a JSON object");
    const std::shared_ptr<Record> again = Record::FromDict(read.AsDictionary());
    Check(again != nullptr, "a written record does not read back");
    Check(Written(*again) == first, "a written record reads back to another text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool logging = [] {
        town::fuzz::GameFuzzing::LoadContent();
        town::KXSettings::State settings = town::KXSettings::SaveState();
        settings.useActionFile = true;
        town::KXSettings::RestoreState(settings);
        return true;
    }();
    (void)logging;
    static const town::Player player("fuzz-log");
    const std::string path = player.CacheFile(PersistedActionBuffer::ACTION_LIST_FILE).value();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    town::fuzz::WriteScratch(std::filesystem::relative(path, town::fuzz::Setup()).string(),
                             std::span(data, size));

    const std::vector<town::DictPtr> lines = PersistedActionBuffer::LoadActionList(player);
    std::unique_ptr<PersistedActionBuffer> buffer;
    try {
        buffer = std::make_unique<PersistedActionBuffer>(player, lines);
    } catch (const town::InvalidOperationException&) {
        return 0;
    }
    for (const auto& record : buffer->GetAllUnackedActions()) CheckRoundTrip(*record);

    const std::shared_ptr<Record> appended =
        Record::FromDict(town::Json::Parse(kAppended).AsDictionary());
    buffer->Record(appended);
    const std::vector<town::DictPtr> after = PersistedActionBuffer::LoadActionList(player);
    Check(after.size() == lines.size() + 1, "appending a record lost or made a line");
    for (size_t i = 0; i < lines.size(); ++i) {
        Check(town::Json::Write(town::Value(after[i])) == town::Json::Write(town::Value(lines[i])),
              "appending a record changed an earlier line");
    }
    Check(town::Json::Write(town::Value(after.back())) == Written(*appended),
          "the appended record is not the last line");
    return 0;
}
