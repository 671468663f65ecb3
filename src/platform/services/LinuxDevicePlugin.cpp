/*
 * Answers phone plug-in calls by method name: CallStatic compares the text, checks arguments
 * through Texts and wraps the outcome in Ok or Fail. The device id comes from AndroidID, which
 * hashes the machine id and falls back on StoredId when there is none. Memory and boot times are
 * read afresh on each call. The random id is the one state that changes after construction, and
 * StoredId guards it with the mutex.
 */
#include "platform/services/LinuxDevicePlugin.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cctype>
#include <ctime>
#include <sstream>
#include <utility>

#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "platform/services/MailComposer.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/UrlOpener.h"

namespace town::platform {

namespace {

using Value = PhonePlugin::Value;
using Result = PhonePlugin::Result;

// Writes two digits per byte, high half first: 0x4f becomes "4f", so eight bytes give the 16
// characters that IsId demands.
std::string Hex(const unsigned char* bytes, size_t count) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    // A text of nothing but white space counts as empty, which lets callers treat a blank file
    // like a missing one.
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool IsId(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text) {
        // The cast matters: the cctype functions are undefined for negative values, which a plain
        // char can hold. Upper case is refused because Hex writes lower case.
        if (!std::isxdigit(static_cast<unsigned char>(c)) ||
            std::isupper(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

Result Ok(Value value) { return Result{true, std::move(value), {}}; }
Result Fail(std::string message) { return Result{false, {}, std::move(message)}; }

// The texts of args; none when there are fewer or one is not a text.
std::optional<std::vector<std::string>> Texts(const std::vector<Value>& args, size_t count) {
    // Surplus arguments are ignored; too few, or one of another type among the first count, refuse
    // the whole call.
    if (args.size() < count) return std::nullopt;
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        const auto* text = std::get_if<std::string>(&args[i]);
        if (!text) return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

}  // namespace

LinuxDevicePlugin::LinuxDevicePlugin() : LinuxDevicePlugin(Options{}) {}

LinuxDevicePlugin::LinuxDevicePlugin(Options options) : options_(std::move(options)) {}

std::string LinuxDevicePlugin::StoredId() {
    // Held through reading, creating and writing, so two threads on a first run cannot each make
    // up a different id.
    std::lock_guard lock(mutex_);
    if (!storedId_.empty()) return storedId_;
    std::string path = options_.storedIdPath;
    if (path.empty() && !Folders::PersistentDataPath().empty())
        path = Folders::PersistentDataPath() + "/" + kStoredIdFileName;
    if (!path.empty()) {
        if (auto text = FileSystem::ReadAllText(path)) {
            std::string id = Trim(*text);
            // A file with any other content, such as a truncated id, falls through and is
            // overwritten by a new random id.
            if (IsId(id)) return storedId_ = id;
        }
    }
    unsigned char bytes[8] = {};
    // Nothing is cached on failure, so a later call tries again; the empty text tells AndroidID
    // that there is no id.
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) return {};
    storedId_ = Hex(bytes, sizeof(bytes));
    const size_t slash = path.rfind('/');
    // A slash at position 0 means the file sits in the root, which needs no directory; a path
    // without a slash has none to create.
    if (slash != std::string::npos && slash > 0) FileSystem::CreateDirectory(path.substr(0, slash));
    // A failed write is only logged: the id stays in storedId_ and is answered for the rest of the
    // run, but the next run makes another.
    if (path.empty() || !FileSystem::WriteFileAtomic(path, storedId_))
        LogSink::Warning("Could not store the device id" + (path.empty() ? "" : " in " + path));
    return storedId_;
}

std::string LinuxDevicePlugin::AndroidID() {
    std::string source;
    // Trimming keeps the file's trailing newline out of the hash; with it the same machine id
    // would give a different device id.
    if (auto text = FileSystem::ReadAllText(options_.machineIdPath)) source = Trim(*text);
    if (source.empty()) source = StoredId();
    if (source.empty()) return {};
    unsigned char digest[32] = {};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), options_.appKey.data(), static_cast<int>(options_.appKey.size()),
              reinterpret_cast<const unsigned char*>(source.data()), source.size(), digest,
              &length) ||
        length < 8)
        return {};
    // The first 8 of the 32 digest bytes become the 16 characters; changing the key, the source or
    // this cut changes the id of existing devices.
    return Hex(digest, 8);
}

std::optional<int64_t> LinuxDevicePlugin::TotalMemoryMB() const {
    auto text = FileSystem::ReadAllText(options_.meminfoPath);
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // Skips the nine characters of "MemTotal:"; the stream extraction then passes over the
        // padding before the number.
        std::istringstream fields(line.substr(9));
        int64_t kilobytes = -1;
        std::string unit;
        if (!(fields >> kilobytes) || kilobytes < 0) return std::nullopt;
        fields >> unit;
        if (!unit.empty() && unit != "kB") return std::nullopt;
        // Whole megabytes, rounded down: "MemTotal: 2000000 kB" gives 1953. A line without a unit
        // is taken as kilobytes too.
        return kilobytes / 1024;
    }
    return std::nullopt;
}

std::optional<int64_t> LinuxDevicePlugin::BootClockSeconds() {
    struct timespec now {};
    // CLOCK_BOOTTIME also counts time spent suspended, which CLOCK_MONOTONIC on Linux leaves out;
    // without it the computed boot time would shift after each sleep.
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return static_cast<int64_t>(now.tv_sec);
}

std::optional<int64_t> LinuxDevicePlugin::SecondsSinceBoot() const {
    return options_.secondsSinceBoot ? options_.secondsSinceBoot() : BootClockSeconds();
}

PhonePlugin::Result LinuxDevicePlugin::CallStatic(const std::string& method,
                                                  const std::vector<Value>& args) {
    if (method == "Init") return Ok(true);
    if (method == "GetIMEI" || method == "GetAllMACAddress") return Ok(std::string());
    if (method == "GetAndroidID") {
        std::string id = AndroidID();
        return id.empty() ? Fail("no device id") : Ok(id);
    }
    if (method == "GetTotalMemory") {
        auto memory = TotalMemoryMB();
        return memory ? Ok(*memory) : Fail("MemTotal unreadable in " + options_.meminfoPath);
    }
    if (method == "OpenURL") {
        auto texts = Texts(args, 1);
        if (!texts) return Fail("OpenURL takes a text");
        // Answers an int64_t rather than a bool, so the caller finds a number in the Value.
        return Ok(int64_t{UrlOpener::OpenURL((*texts)[0]) ? 1 : 0});
    }
    if (method == "SendEmail") {
        auto texts = Texts(args, 3);
        if (!texts) return Fail("SendEmail takes three texts");
        return Ok(MailComposer::Compose((*texts)[0], (*texts)[1], (*texts)[2]));
    }
    if (method == "OpenDialog") {
        auto texts = Texts(args, 3);
        if (!texts) return Fail("OpenDialog takes three texts");
        NativeAlert::Show((*texts)[0], (*texts)[1], (*texts)[2]);
        return Ok(std::monostate{});
    }
    if (method == "DeviceBootTime" || method == "DeviceTimeSinceBoot") {
        auto since = SecondsSinceBoot();
        if (!since) return Fail("boot clock unreadable");
        // The boot time is the present minus the uptime: at Unix second 1000 with 300 seconds
        // since boot it is 700. Setting the wall clock therefore moves it.
        return Ok(method == "DeviceTimeSinceBoot" ? *since : Clock::UnixSeconds() - *since);
    }
    return Fail("no static method " + method);
}

}  // namespace town::platform
