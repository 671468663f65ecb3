/*
 * Keeps recorded changes both in memory and as JSON lines on disk, so that a later run can rebuild
 * them. Record stamps a change with time and tag, appends its line and then adds it to the list.
 * On the next load, LoadActionList turns the file into dictionaries, and the constructor passes
 * these to PersistedAction::FromDict, which picks a reader by type code. Lines that fail at either
 * stage are normally copied to a side file instead of stopping the load. Flush and DestroyCache
 * end the cycle by clearing both copies, and the methods that touch the list share one lock.
 */
#include "gamestate/PersistedActionBuffer.h"

#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXSettings.h"

namespace town {

using platform::FileSystem;

// --- The envelope -----------------------------------------------------------------------------

PersistedActionBuffer::PersistedAction::PersistedAction(std::string type, Identity target)
    : type(std::move(type)), target(std::move(target)) {}

std::string PersistedActionBuffer::PersistedAction::NextTag(uint64_t time) {
    // The old value is used and the counter then moves on: with the counter at 0, two calls for
    // time 1700 give "1700_0" and "1700_1". The counter starts at 0 again in each process, so the
    // time part is what tells runs apart.
    const int32_t number = counter++;
    return TextFormat::Format("{0}_{1}", {Value(time), Value(number)});
}

void PersistedActionBuffer::PersistedAction::AddEnvelope(uint64_t time) {
    // Goes through the virtual overload, so a derived record that extends it is stamped the same
    // way whether it is new or read back.
    AddEnvelope(time, NextTag(time));
}

void PersistedActionBuffer::PersistedAction::AddEnvelope(uint64_t time,
                                                         std::optional<std::string> tag) {
    this->time = time;
    this->tag = std::move(tag);
}

uint64_t PersistedActionBuffer::PersistedAction::GetTime() const {
    return KXSettings::UseActionFile() ? time : MVUtils::EpochTime();
}

DictPtr PersistedActionBuffer::PersistedAction::ToDict() const {
    DictPtr data = Dictionary::Create();
    data->Set("ts", time);
    data->Set("type", type);
    data->Set("target", target.Describe());
    // Without a tag the key is still written, with a null value.
    data->Set("tag", tag ? Value(*tag) : Value());
    return data;
}

void PersistedActionBuffer::PersistedAction::Confirm(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    farm->Set("last_action", tag ? Value(*tag) : Value());
}

std::shared_ptr<PersistedActionBuffer::PersistedAction>
PersistedActionBuffer::PersistedAction::FromDict(const DictPtr& data) {
    if (!data || !data->ContainsKey("type")) {
        MVUtils::DebugLog(
            "Attempting to create an action from malformed data! This should not have occurred, "
            "locate the source and fix it.");
        return nullptr;
    }
    const std::string code = MVUtils::LoadString(data, "type").value_or("");
    // The registry's rows by code, indexed once; the first row of a code is the one read.
    static const std::unordered_map<std::string_view, const Row*> rowOfCode = [] {
        // The index holds pointers to registry rows, not copies, so a reader installed after this
        // first call is still found. It relies on the registry's rows staying where they are.
        std::unordered_map<std::string_view, const Row*> index;
        for (const Row& row : TypeRegistry()) index.try_emplace(row.code, &row);
        return index;
    }();
    const auto found = rowOfCode.find(code);
    if (found == rowOfCode.end() || !found->second->reader)
        throw InvalidOperationException("Unknown type: " + code);
    std::shared_ptr<PersistedAction> action = found->second->reader(data);
    data->Get("ts");  // required: a KeyNotFoundException when absent
    action->AddEnvelope(MVUtils::LoadUlong(data, "ts", 0), MVUtils::LoadString(data, "tag"));
    return action;
}

// --- The log ----------------------------------------------------------------------------------

namespace {

// Compares whole lines: in "ab\nc" the line "c" is found although no feed follows it, but "b" is
// not.
bool HasLine(std::string_view text, std::string_view line) {
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (text.substr(start, end - start) == line) return true;
        start = end + 1;
    }
    return false;
}

// Adds the lines to the player's file of unreadable actions, each once: a log read again before
// it is emptied sets the same lines aside again. The file is rewritten whole and atomically; a
// failure is only logged, as the game loads on without the lines either way.
void SetAside(const Player& player, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    const std::optional<std::string> folder = player.CacheDir();
    const std::optional<std::string> path =
        player.CacheFile(PersistedActionBuffer::UNREADABLE_ACTIONS_FILE);
    if (!folder || !path) return;
    std::string text = FileSystem::ReadAllText(*path).value_or("");
    // Measured before a missing last feed is added, so a file that lacks one is rewritten even if
    // no line is new.
    const size_t before = text.size();
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (const std::string& line : lines) {
        if (HasLine(text, line)) continue;
        text += line;
        text += '\n';
    }
    if (text.size() == before) return;
    if (!FileSystem::CreateDirectory(*folder) || !FileSystem::WriteFileAtomic(*path, text))
        MVUtils::WarningLog("Could not set the unreadable action lines aside in " + *path);
}

// Appends the line and its line feed. A last line without its line feed (a complete record
// whose feed never came, or the rest of an append cut short) first gets one, so the new record
// never joins it.
bool AppendLine(const std::string& path, std::string_view line) {
    // The append mode creates a missing file and puts writes at its end; binary keeps '\n' a
    // single byte, which the one-byte look back below depends on.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::app);
    if (!file) return false;
    std::string text;
    file.seekg(0, std::ios::end);
    // An empty file has no last byte, and seeking to one would fail the stream and with it the
    // whole append.
    if (file.tellg() > 0) {
        file.seekg(-1, std::ios::end);
        if (file.get() != '\n') text += '\n';
    }
    text += line;
    text += '\n';
    // A file stream needs a seek between reading and writing, even though append mode already
    // writes at the end.
    file.seekp(0, std::ios::end);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace

// The log itself is not rewritten here, so a line set aside now stays in it until Flush or
// DestroyCache and is met again on the next load. Records that do read keep their order.
PersistedActionBuffer::PersistedActionBuffer(const Player& player,
                                             const std::vector<DictPtr>& actions,
                                             const std::vector<int32_t>& lineNumbers)
    : unconfirmedFile(player.CacheFile(ACTION_LIST_FILE).value_or("")) {
    std::vector<std::string> unreadable;
    for (size_t i = 0; i < actions.size(); ++i) {
        std::string reason;
        try {
            if (ActionPtr action = PersistedAction::FromDict(actions[i])) {
                unconfirmed.push_back(action);
                continue;
            }
            reason = "no type";
        } catch (const Exception& failure) {
            reason = failure.ToString();
        } catch (const std::exception& failure) {
            reason = failure.what();
        }
        // lineNumbers runs parallel to actions; where it is too short, the position is used,
        // counted from 1, so index 0 becomes "record 1".
        const std::string where = i < lineNumbers.size() ? "line " + std::to_string(lineNumbers[i])
                                                         : "record " + std::to_string(i + 1);
        MVUtils::WarningLog("Setting aside the unreadable action " + where + ": " + reason);
        unreadable.push_back(actions[i] ? Json::Write(Value(actions[i])) : "null");
    }
    SetAside(player, unreadable);
}

std::vector<DictPtr> PersistedActionBuffer::LoadActionList(const Player& player) {
    std::vector<int32_t> lineNumbers;
    return LoadActionList(player, lineNumbers);
}

std::vector<DictPtr> PersistedActionBuffer::LoadActionList(const Player& player,
                                                           std::vector<int32_t>& lineNumbers) {
    std::vector<DictPtr> actions;
    lineNumbers.clear();
    std::vector<std::string> damaged;
    try {
        const std::optional<std::string> folder = player.CacheDir();
        const std::optional<std::string> path = player.CacheFile(ACTION_LIST_FILE);
        if (!folder || !path) throw IOException("The player has no cache folder");
        if (!FileSystem::Exists(*path)) {
            FileSystem::CreateDirectory(*folder);
            if (!FileSystem::CreateFile(*path)) throw IOException("Could not create " + *path);
            return actions;
        }
        const std::optional<std::string> text = FileSystem::ReadAllText(*path);
        if (!text) throw IOException("Could not read " + *path);
        size_t start = 0;
        int32_t line = 0;
        // The bound includes size() itself. For "{}\n" the first pass reads "{}" and moves start
        // to 3, the size; the second sees an empty entry and moves start to 4, which ends the
        // loop.
        while (start <= text->size()) {
            const size_t lineStart = start;
            size_t end = text->find('\n', start);
            const bool terminated = end != std::string::npos;
            if (!terminated) end = text->size();
            // Counted before blank lines are dropped, so the number matches the line in the file.
            ++line;
            const std::string_view entry(text->data() + start, end - start);
            start = end + 1;
            if (entry.empty()) continue;
            std::string reason = "not a JSON object";
            try {
                Value parsed = Json::Parse(entry);
                if (parsed.IsDictionary()) {
                    actions.push_back(parsed.AsDictionary());
                    lineNumbers.push_back(line);
                    continue;
                }
            } catch (const FormatException& failure) {
                reason = failure.what();
                // The recorder was stopped inside its append: what it wrote goes, so the next
                // append starts where the last whole line ended.
                if (!terminated) {
                    MVUtils::WarningLog("Cutting off the torn last action line " +
                                        std::to_string(line) + ": " + reason);
                    if (!FileSystem::WriteFileAtomic(*path, text->substr(0, lineStart)))
                        MVUtils::WarningLog("Could not cut the torn line off " + *path);
                    break;
                }
            }
            MVUtils::WarningLog("Skipping damaged action line " + std::to_string(line) + ": " +
                                reason);
            damaged.emplace_back(entry);
        }
    } catch (const std::exception& error) {
        CirrantDebug::Log(std::string("No Action File Found: ") + error.what(),
                          CirrantDebug::LogType::Warning);
    }
    // Stands after the catch, so damaged lines found before an error are still set aside.
    SetAside(player, damaged);
    return actions;
}

void PersistedActionBuffer::Record(const ActionPtr& action) {
    if (!KXSettings::UseActionFile() || !action) return;
    const uint64_t now = MVUtils::EpochTime();
    // Has to come before ToDict, which writes the time and tag set here.
    action->AddEnvelope(now);
    std::lock_guard lock(unconfirmedLock);
    const std::string json = Json::Write(Value(action->ToDict()));
    MVUtils::DebugLog("Writing json to ActionBuffer: " + json);
    if (unconfirmedFile.empty()) throw IOException("The player has no cache folder");
    if (!AppendLine(unconfirmedFile, json))
        throw IOException("Could not append to " + unconfirmedFile);
    // The list mirrors the file: a record whose line could not be written is not kept.
    unconfirmed.push_back(action);
}

std::vector<PersistedActionBuffer::ActionPtr> PersistedActionBuffer::GetAllUnackedActions() {
    std::lock_guard lock(unconfirmedLock);
    // The vector is copied but the records are shared, so a change made to one through the copy
    // shows in the log's list too.
    return unconfirmed;
}

void PersistedActionBuffer::Flush() {
    MVUtils::DebugLog("Flushing action buffer");
    std::lock_guard lock(unconfirmedLock);
    // The list goes first: with no cache folder that is the whole job, and if the file cannot be
    // created again the exception leaves the list already empty.
    unconfirmed = {};
    if (unconfirmedFile.empty()) return;
    if (FileSystem::FileExists(unconfirmedFile)) FileSystem::DeleteFile(unconfirmedFile);
    if (!FileSystem::CreateFile(unconfirmedFile))
        throw IOException("Could not truncate " + unconfirmedFile);
}

void PersistedActionBuffer::DestroyCache() {
    std::lock_guard lock(unconfirmedLock);
    // Here the file goes first, so a failed delete throws with the list still intact. A file that
    // is already gone counts as deleted.
    if (!unconfirmedFile.empty() && FileSystem::FileExists(unconfirmedFile) &&
        !FileSystem::DeleteFile(unconfirmedFile))
        throw IOException("Could not delete " + unconfirmedFile);
    unconfirmed.clear();
}

}  // namespace town
