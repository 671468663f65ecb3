// Log dumps, the foundation's half: the dump file's place, the packed logs, and the hand-over to
// the sender the backend installs at start-up (LogDumpService).
#include "foundation/Base64.h"
#include "foundation/Exception.h"
#include "foundation/LogDumpService.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/SessionGameFileService.h"

namespace town {

namespace {

constexpr const char* kDumpFileName = "LogDump.dmp";
constexpr const char* kDumpFolder = "LogDump";

// The last kMaxSaveLogLength bytes of a log; when that cuts a UTF-8 character, from the next
// character on.
std::string_view Excerpt(std::string_view log) {
    if (log.size() <= MVUtils::kMaxSaveLogLength) return log;
    size_t start = log.size() - MVUtils::kMaxSaveLogLength;
    // A character has at most three continuation bytes (10xxxxxx).
    for (int skipped = 0; skipped < 3 && start < log.size(); ++skipped) {
        if ((static_cast<unsigned char>(log[start]) & 0xC0) != 0x80) break;
        ++start;
    }
    return log.substr(start);
}

std::string Pack(std::string_view text) { return Base64::Encode(MVUtils::Zip(text)); }

}  // namespace

std::optional<std::string> MVUtils::DumpLogPath() {
    return ResourceUtils::GetWritePath(kDumpFileName, kDumpFolder,
                                       ResourceUtils::FileSys_Persistant);
}

std::optional<std::string> MVUtils::GetConsoleOutput() {
    try {
        std::optional<std::string> log = ConsoleLog();
        if (!log) throw NullReferenceException("The console log is not started.");
        return Pack(Excerpt(*log));
    } catch (const std::exception& e) {
        ErrorLog(std::string("GetConsoleOutput: Error: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> MVUtils::GetErrorLog() {
    try {
        std::optional<std::string> log = ErrorConsoleLog();
        if (!log) throw NullReferenceException("The error log is not started.");
        return Pack(Excerpt(*log));
    } catch (const std::exception& e) {
        ErrorLog(std::string("GetErrorLog: Error: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> MVUtils::GetLastCirrantDebugFile(const std::string& path) {
    try {
        return Pack(ReadAllText(path));
    } catch (const std::exception& e) {
        ErrorLog(std::string("GetLastCirrantDebugFile: Error: ") + e.what());
        return std::nullopt;
    }
}

void MVUtils::LogDump(Session* session, std::string_view tag, const Exception* ex,
                      const std::shared_ptr<CirrantDictionary>& logDataDictionary) {
    auto gameJson = [session]() -> std::optional<std::string> {
        SessionGameFileService* files = ServiceRegistry<SessionGameFileService>::Installed();
        if (!session || !files) return std::nullopt;
        return files->CachedGame(*session);
    };
    if (LogDumpService* sender = ServiceRegistry<LogDumpService>::Installed()) {
        sender->Send(tag, ex, gameJson, logDataDictionary);
        return;
    }
    // Without a sender the backend is not part of this program: as before it starts.
    if (ex) {
        WarningLog("Exception: " + ex->Message());
        WarningLog("Stack Trace: " + ex->StackTrace());
    }
    ErrorLog("Failed to upload log dump to server because cirrant isnt initialized");
}

}  // namespace town
