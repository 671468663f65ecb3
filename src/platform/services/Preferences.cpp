/*
 * Keeps one process-wide map of typed values behind a mutex and mirrors it to a JSON file. The
 * public methods lock the state and, apart from Reload, reach the map through Values, which first
 * loads the file if the persistent folder differs from the one last loaded. Setters and deletes
 * change just the map; Save turns it into text with Serialize, and Parse turns such text back,
 * skipping entries it cannot use.
 */
#include "platform/services/Preferences.h"

#include <simdjson.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/JsonText.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

using Stored = std::variant<int32_t, float, std::string>;

struct State {
    std::mutex mutex;
    // No value means nothing has been loaded yet, which differs from an empty string: that records
    // a lookup made while there was no persistent folder.
    std::optional<std::string> folder;  // the folder the values were read from
    std::map<std::string, Stored> values;
};

State& Store() {
    static State state;
    return state;
}

bool ValidUtf8(std::string_view text) { return JsonText::IsValidUtf8(text); }

void AppendQuoted(std::string& out, std::string_view text) { JsonText::AppendQuoted(out, text); }

void AppendFloat(std::string& out, float value) {
    // JSON has no literals for NaN and the infinities, so they are written as quoted words, which
    // Parse accepts back in the floats section.
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buffer[32];
        // Nine significant digits let a float read back as the same value: 0.1f is written as
        // 0.100000001.
        std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
        out += buffer;
    }
}

std::string Serialize(const std::map<std::string, Stored>& values) {
    // {"ints":{...},"floats":{...},"strings":{...}}: the section keeps a value's kind.
    std::string out = "{";
    // The order must match the alternatives of Stored, since value.index() is compared with the
    // position here. With a = 1 and b = "x" the text is
    // {"ints":{"a":1},"floats":{},"strings":{"b":"x"}}.
    const char* sections[] = {"ints", "floats", "strings"};
    for (size_t kind = 0; kind < 3; ++kind) {
        if (kind > 0) out += ',';
        AppendQuoted(out, sections[kind]);
        out += ":{";
        bool first = true;
        for (const auto& [key, value] : values) {
            if (value.index() != kind) continue;
            if (!first) out += ',';
            first = false;
            AppendQuoted(out, key);
            out += ':';
            if (auto* i = std::get_if<int32_t>(&value)) out += std::to_string(*i);
            if (auto* f = std::get_if<float>(&value)) AppendFloat(out, *f);
            if (auto* s = std::get_if<std::string>(&value)) AppendQuoted(out, *s);
        }
        out += '}';
    }
    out += "}\n";
    return out;
}

std::map<std::string, Stored> Parse(const std::string& path, const std::string& text) {
    std::map<std::string, Stored> values;
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (auto error = parser.parse(text).get(root)) {
        LogSink::Warning(path + ": " + simdjson::error_message(error) + "; preferences reset");
        return values;
    }
    auto section = [&](const char* name, auto read) {
        simdjson::dom::object object;
        // A nonzero error code means the section is missing or not an object; it is passed over
        // without a warning.
        if (root[name].get(object)) return;
        for (auto [key, element] : object) {
            if (!read(std::string(key), element)) {
                LogSink::Warning(path + ": skipped \"" + std::string(key) + "\" in " + name);
            }
        }
    };
    section("ints", [&](const std::string& key, simdjson::dom::element e) {
        int64_t v;
        // Read as 64 bits first, so that 2147483648 is refused here instead of being changed by
        // the cast.
        if (e.get(v) || v < INT32_MIN || v > INT32_MAX) return false;
        values[key] = static_cast<int32_t>(v);
        return true;
    });
    section("floats", [&](const std::string& key, simdjson::dom::element e) {
        double v;
        std::string_view word;
        // Whole numbers must be accepted too, because 2.0f is written as 2.
        if (!e.get(v)) {
            values[key] = static_cast<float>(v);
        } else if (!e.get(word) && (word == "NaN" || word == "Infinity" || word == "-Infinity")) {
            values[key] = word == "NaN" ? NAN : word == "Infinity" ? INFINITY : -INFINITY;
        } else {
            return false;
        }
        return true;
    });
    // The sections fill one map in turn, so a key present in two of them keeps the value of the
    // later section.
    section("strings", [&](const std::string& key, simdjson::dom::element e) {
        std::string_view v;
        if (e.get(v)) return false;
        values[key] = std::string(v);
        return true;
    });
    return values;
}

// Reads the file when the persistent folder is not the one the values came from. Holds the lock.
std::map<std::string, Stored>& Values(State& state) {
    std::string folder = Folders::PersistentDataPath();
    // An unset folder also compares as different, which triggers the first load. The folder is
    // recorded before reading, so a missing file is not tried again on each access. Unsaved values
    // of the previous folder are dropped.
    if (state.folder != folder) {
        state.folder = folder;
        state.values.clear();
        if (!folder.empty()) {
            std::string path = folder + "/" + Preferences::kFileName;
            if (auto text = FileSystem::ReadAllText(path)) state.values = Parse(path, *text);
        }
    }
    return state.values;
}

template <typename T>
T GetAs(const std::string& key, T defaultValue) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    auto& values = Values(state);
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

bool SetAs(const std::string& key, Stored value) {
    if (!ValidUtf8(key)) return false;
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    Values(state)[key] = std::move(value);
    return true;
}

}  // namespace

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
    return GetAs<int32_t>(key, defaultValue);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return GetAs<float>(key, defaultValue);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return GetAs<std::string>(key, defaultValue);
}

bool Preferences::SetInt(const std::string& key, int32_t value) { return SetAs(key, value); }

bool Preferences::SetFloat(const std::string& key, float value) { return SetAs(key, value); }

bool Preferences::SetString(const std::string& key, const std::string& value) {
    return ValidUtf8(value) && SetAs(key, value);
}

bool Preferences::HasKey(const std::string& key) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    return Values(state).count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    Values(state).erase(key);
}

void Preferences::DeleteAll() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    Values(state).clear();
}

bool Preferences::Save() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    // Values also leaves state.folder set, which the dereferences below rely on.
    const auto& values = Values(state);
    if (state.folder->empty()) return false;
    const std::string path = *state.folder + "/" + kFileName;
    if (!FileSystem::CreateDirectory(*state.folder) ||
        !FileSystem::WriteFileAtomic(path, Serialize(values))) {
        LogSink::Error("Could not save the preferences to " + path);
        return false;
    }
    return true;
}

void Preferences::Reload() {
    auto& state = Store();
    std::lock_guard lock(state.mutex);
    // Resetting the folder is what forces the next read; clearing the values alone would leave
    // Values seeing no change and serving an empty map.
    state.folder.reset();
    state.values.clear();
}

}  // namespace town::platform
