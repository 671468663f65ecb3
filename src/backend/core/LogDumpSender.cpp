// Log dumps, the backend's half: the record of a failure with both logs, the cached game and
// device facts, its file and its upload.
#include "backend/core/LogDumpSender.h"

#include <memory>
#include <span>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantFileTools.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/MVUtilsSendLogDumpDelegate.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Base64.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/mtools/MBinaryReader.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

constexpr const char* kBackendLogFolder = "Cirrant/Logs";
constexpr const char* kSendFailed =
    "Failed to upload log dump to server due to Exception when sending.";
// The key that makes the backend refuse the upload at once while the game is offline.
constexpr const char* kRefuseOfflineKey = "trIOff";

// Only views the characters, so the text must outlive the span. A temporary string passed in a
// call lasts until that whole statement ends.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A missing text is handed on as nullopt and not turned into an empty string here.
std::shared_ptr<CirrantValue> Text(std::optional<std::string> text) {
    return std::make_shared<CirrantValue>(std::move(text));
}

// The error's data, or its inner error's when its own is empty; each value as text.
std::shared_ptr<CirrantDictionary> ExceptionKeys(const Exception& ex) {
    DictPtr data = ex.Data();
    // Looks one level down only: the data of an inner error's own inner error is not searched.
    if ((!data || data->Count() == 0) && ex.InnerException()) data = ex.InnerException()->Data();
    // Null tells the caller to leave "exception_keys" out of the record altogether.
    if (!data || data->Count() == 0) return nullptr;
    auto keys = std::make_shared<CirrantDictionary>(static_cast<int32_t>(data->Count()));
    for (const auto& [key, value] : *data) keys->addValue(Text(value.ToString()), key);
    return keys;
}

// Queues the upload of a record; its outcome reaches SendLogDumpDelegate.
void SendRecord(const std::shared_ptr<CirrantDictionary>& record,
                const CirrantContextDelegate& contextResponder) {
    // Each upload gets its own context and delegate. The delegate deletes the dump file once the
    // save is confirmed, then calls the responder if one was set here.
    auto context = std::make_shared<CirrantContext>();
    context->SetResponder(std::make_shared<MVUtils::SendLogDumpDelegate>());
    context->addValue(std::make_shared<CirrantValue>(true), kRefuseOfflineKey);
    if (contextResponder) context->SetContextResponder(contextResponder);
    Cirrant::SendSessionData(record, context);
}

}  // namespace

void LogDumpSender::Send(std::string_view tag, const Exception* ex,
                         const std::function<std::optional<std::string>()>& gameJson,
                         const std::shared_ptr<CirrantDictionary>& logDataDictionary) {
    try {
        // Comes before the check for a started backend, so the error reaches the log even when no
        // record can be built.
        if (ex) {
            MVUtils::WarningLog("Exception: " + ex->Message());
            MVUtils::WarningLog("Stack Trace: " + ex->StackTrace());
        }
        if (!Cirrant::IsInitialized()) {
            MVUtils::ErrorLog(
                "Failed to upload log dump to server because cirrant isnt initialized");
            return;
        }

        // A given dictionary is filled in place, which is how the caller gets the record back.
        std::shared_ptr<CirrantDictionary> record =
            logDataDictionary ? logDataDictionary : std::make_shared<CirrantDictionary>();
        if (ex) {
            // Message and stack trace are stored as Base64, unlike the logs below, so a reader of
            // the record must decode these two.
            record->addValue(Text(Base64::Encode(Bytes(ex->Message()))), "exception");
            record->addValue(Text(Base64::Encode(Bytes(ex->StackTrace()))), "stack_trace");
            if (auto keys = ExceptionKeys(*ex)) record->addValue(keys, "exception_keys");
        }
        record->addValue(Text(MVUtils::GetConsoleOutput()), "console_log");
        // gameJson is called every time, so it must hold a function: an empty one throws and the
        // outer catch abandons the record. When it returns nothing, the key is left out.
        if (auto game = gameJson()) record->addValue(Text(std::move(game)), "game_json");
        record->addValue(Text(MVUtils::GetErrorLog()), "error_log");
        record->addValue(Text(Cirrant::Player()->UserTag()), "session_username");
        if (!tag.empty()) record->addValue(Text(std::string(tag)), "error_tag");
        uint64_t start = MVUtils::APP_START_TIME();
        // Both times are widened to double before the subtraction, so counts below 2^53 stay exact
        // and only the difference is rounded to float. A start of 1000 and a present time of 940
        // give -60.
        uint64_t now = MVUtils::EpochTime();
        // Signed, so a clock set back gives a negative time rather than a wrapped one.
        float sinceStart =
            static_cast<float>(static_cast<double>(now) - static_cast<double>(start));
        record->addValue(std::make_shared<CirrantValue>(sinceStart), "time_since_start");
        record->addValue(Text(MVUtils::GetAndroidDeviceTypeString()), "device_type");
        record->addValue(Text(MVUtils::GetOSVersion()), "os_version");
        record->addValue(Text(KXSettings::BundleVersion()), "bundle_version");
        std::string backendLog = CirrantDebug::DebugFileName();
        // The backend's log is added only in production mode, and only when its file has a name
        // and exists.
        if (CirrantInternal::IsProductionMode() && !backendLog.empty()) {
            std::optional<std::string> path = ResourceUtils::GetWritePath(
                backendLog, kBackendLogFolder, ResourceUtils::FileSys_Editor);
            if (path && MVUtils::FileIsExists(*path))
                record->addValue(Text(MVUtils::GetLastCirrantDebugFile(*path)), "cirrant_last_log");
        }

        // A given dictionary belongs to the caller (the debug screen mails it).
        if (logDataDictionary) return;

        // The file is written before the upload is queued, so a dump whose upload is never
        // confirmed stays on disk for CheckForLogDumps to send again. If the write throws, the
        // upload is skipped.
        try {
            CirrantFileTools::WriteJsonToFile(MVUtils::DumpLogPath().value_or(std::string()),
                                              record);
            SendRecord(record, nullptr);
        } catch (const std::exception& e) {
            MVUtils::ErrorLog(std::string("Exception: ") + e.what());
            MVUtils::ErrorLog(kSendFailed);
        }
    } catch (const std::exception& e) {
        MVUtils::ErrorLog(std::string("Exception: ") + e.what());
    }
}

// The registry takes ownership of the new sender.
void LogDumpSender::Install() {
    ServiceRegistry<LogDumpService>::Install(std::make_unique<LogDumpSender>());
}

// True means that a dump file was found, not that it was uploaded: a file that cannot be opened or
// read also gives true. With a responder the file stays until SendLogDumpDelegate sees a confirmed
// save.
bool MVUtils::CheckForLogDumps(const CirrantContextDelegate& context_responder) {
    try {
        std::optional<std::string> path = DumpLogPath();
        if (!path || !FileIsExists(*path)) return false;
        MBinaryReader reader;
        // This inner catch lets the close and the deletion below run even when reading or queuing
        // fails.
        try {
            if (reader.Open(*path)) {
                // A read that yields nothing becomes an empty byte list, from which the record is
                // still built and sent.
                std::vector<uint8_t> bytes = reader.ReadAllBytes().value_or(std::vector<uint8_t>());
                auto record = std::make_shared<CirrantDictionary>(std::span<const uint8_t>(bytes));
                SendRecord(record, context_responder);
            }
        } catch (const std::exception& e) {
            ErrorLog(std::string("Exception: ") + e.what());
            ErrorLog(kSendFailed);
        }
        // Closed before the deletion, so the reader no longer holds the file open.
        reader.Close();
        // Without a responder nobody waits for the outcome: the dump is sent this once.
        if (!context_responder) DeleteFile(*path);
        return true;
    } catch (const std::exception& e) {
        // Failures outside the inner block, such as in finding the path or deleting the file, are
        // logged and reported as no dump.
        CirrantDebug::Log(e.what(), CirrantDebug::LogType::Error);
        return false;
    }
}

}  // namespace town
