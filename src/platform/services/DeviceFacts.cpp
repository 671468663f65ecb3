#include "platform/services/DeviceFacts.h"

#include <simdjson.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <random>

#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

struct State {
    std::mutex mutex;
    DeviceFacts::Overrides overrides;
    std::optional<DeviceFacts::Facts> facts;
    std::string folder;          // the persistent folder the facts were worked out for
    uint64_t folderVersion = 0;  // the folder's version when it was last compared
};

State& Store() {
    static State state;
    return state;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string NewId() {
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[device() & 15];
    return id;
}

template <typename T>
void Apply(T& fact, const std::optional<T>& value) {
    if (value) fact = *value;
}

void ApplyAll(DeviceFacts::Facts& f, const DeviceFacts::Overrides& o) {
    Apply(f.model, o.model);
    Apply(f.uniqueId, o.uniqueId);
    Apply(f.name, o.name);
    Apply(f.memoryMB, o.memoryMB);
    Apply(f.screenWidth, o.screenWidth);
    Apply(f.screenHeight, o.screenHeight);
    Apply(f.dpi, o.dpi);
    Apply(f.operatingSystem, o.operatingSystem);
    Apply(f.locale, o.locale);
    Apply(f.platformName, o.platformName);
}

// Reads "device.json"; a member of the wrong kind is skipped with a warning.
DeviceFacts::Overrides ReadFile(const std::string& path) {
    DeviceFacts::Overrides o;
    auto text = FileSystem::ReadAllText(path);
    if (!text) return o;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(*text).get(root)) {
        LogSink::Warning(path + ": " + simdjson::error_message(error));
        return o;
    }
    simdjson::dom::object object;
    if (root.get(object)) {
        LogSink::Warning(path + ": not a JSON object");
        return o;
    }
    auto text_of = [&](const char* key, std::optional<std::string>& out) {
        auto member = object[key];
        if (member.error() == simdjson::NO_SUCH_FIELD) return;
        std::string_view value;
        if (member.get(value)) {
            LogSink::Warning(path + ": \"" + key + "\" is not a text");
            return;
        }
        out = std::string(value);
    };
    auto int_of = [&](const char* key, std::optional<int32_t>& out) {
        auto member = object[key];
        if (member.error() == simdjson::NO_SUCH_FIELD) return;
        int64_t value;
        if (member.get(value) || value < INT32_MIN || value > INT32_MAX) {
            LogSink::Warning(path + ": \"" + key + "\" is not a 32-bit integer");
            return;
        }
        out = static_cast<int32_t>(value);
    };
    text_of("model", o.model);
    text_of("uniqueId", o.uniqueId);
    text_of("name", o.name);
    int_of("memoryMB", o.memoryMB);
    int_of("screenWidth", o.screenWidth);
    int_of("screenHeight", o.screenHeight);
    auto dpi = object["dpi"];
    if (dpi.error() != simdjson::NO_SUCH_FIELD) {
        double value;
        if (dpi.get(value)) {
            LogSink::Warning(path + ": \"dpi\" is not a number");
        } else {
            o.dpi = static_cast<float>(value);
        }
    }
    text_of("operatingSystem", o.operatingSystem);
    text_of("locale", o.locale);
    text_of("platformName", o.platformName);
    return o;
}

// The id kept in the persistent folder, made and stored on first use.
std::string StoredId(const std::string& folder) {
    if (folder.empty()) return NewId();
    const std::string path = folder + "/" + DeviceFacts::kIdFileName;
    if (auto text = FileSystem::ReadAllText(path)) {
        std::string id = Trim(*text);
        if (!id.empty()) return id;
    }
    std::string id = NewId();
    if (!FileSystem::CreateDirectory(folder) || !FileSystem::WriteFileAtomic(path, id)) {
        LogSink::Warning("Could not store the device id in " + path);
    }
    return id;
}

DeviceFacts::Facts Resolve(const std::string& folder, const DeviceFacts::Overrides& overrides) {
    DeviceFacts::Facts facts = DeviceFacts::MachineDefaults();
    DeviceFacts::Overrides file;
    if (!folder.empty()) file = ReadFile(folder + "/" + DeviceFacts::kFileName);
    ApplyAll(facts, file);
    ApplyAll(facts, overrides);
    if (!overrides.uniqueId && !file.uniqueId) facts.uniqueId = StoredId(folder);
    return facts;
}

}  // namespace

DeviceFacts::Facts DeviceFacts::MachineDefaults() {
    Facts f;
    struct utsname uts {};
    bool named = ::uname(&uts) == 0;
    f.model = named ? std::string("PC ") + uts.machine : "PC";
    char host[256] = {};
    f.name = ::gethostname(host, sizeof(host) - 1) == 0 && host[0] ? host : "localhost";
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long page_size = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && page_size > 0) {
        f.memoryMB = static_cast<int32_t>(static_cast<int64_t>(pages) * page_size / (1024 * 1024));
    }
    // A headless run has no screen; these are the sizes of a common landscape tablet.
    f.screenWidth = 1024;
    f.screenHeight = 768;
    f.dpi = 132;
    f.operatingSystem = named ? std::string(uts.sysname) + " " + uts.release : "Linux";
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    std::string locale = lang && *lang ? lang : "";
    locale = locale.substr(0, locale.find_first_of(".@"));
    f.locale = locale.empty() || locale == "C" || locale == "POSIX" ? "en_US" : locale;
    f.platformName = "Linux";
    return f;
}

namespace {

// The facts, worked out again when missing or when the persistent folder changed; the folder is
// copied only when its version moved. Called with the store's lock held.
const DeviceFacts::Facts& Current(State& state) {
    const uint64_t version = Folders::PersistentDataPathVersion();
    if (!state.facts || state.folderVersion != version) {
        const std::string folder = Folders::PersistentDataPath();
        if (!state.facts || state.folder != folder) {
            state.facts = Resolve(folder, state.overrides);
            state.folder = folder;
        }
        state.folderVersion = version;
    }
    return *state.facts;
}

template <class T>
T Read(T DeviceFacts::Facts::*member) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    return Current(state).*member;
}

}  // namespace

DeviceFacts::Facts DeviceFacts::Get() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    return Current(state);
}

int32_t DeviceFacts::MemoryMB() { return Read(&Facts::memoryMB); }
int32_t DeviceFacts::ScreenWidth() { return Read(&Facts::screenWidth); }
int32_t DeviceFacts::ScreenHeight() { return Read(&Facts::screenHeight); }
float DeviceFacts::Dpi() { return Read(&Facts::dpi); }

void DeviceFacts::SetOverrides(const Overrides& overrides) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.overrides = overrides;
    state.facts.reset();
}

void DeviceFacts::Reset() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.overrides = {};
    state.facts.reset();
}

void DeviceFacts::Reload() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    state.facts.reset();
}

}  // namespace town::platform
