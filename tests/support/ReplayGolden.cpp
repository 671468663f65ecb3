/*
 * Puts saved-game text into a canonical form and compares it, line by line, with copies kept in
 * the source tree, or rewrites those copies. Running a script sets its name and update flag, plays
 * it and then checks the player's two files at the checkpoint "end". A check reads each file from
 * the player's cache, makes it canonical and either collects a diff as failure text or, when
 * updating, prints the diff and writes the file. The indented form gives every scalar its own
 * line, so one changed value shows as one changed line.
 */
#include "support/ReplayGolden.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

using platform::FileSystem;

// Writes no indent before the value and no line feed after it; the caller has already placed the
// indent or key, and adds the comma. At depth 0, {"b":[1],"a":{}} becomes the lines `{`, `  "a":
// {},`, `  "b": [`, `    1`, `  ]` and `}`.
void WriteCanonical(const Value& value, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    if (value.IsDictionary()) {
        const DictPtr dict = value.AsDictionary();
        if (dict->Count() == 0) {
            out += "{}";
            return;
        }
        std::vector<std::string> keys = dict->Keys();
        std::sort(keys.begin(), keys.end());  // std::string compares by unsigned byte
        out += "{\n";
        for (size_t i = 0; i < keys.size(); ++i) {
            // The key goes through Json::Write like any string value, so its quotes and escapes
            // follow the same rules.
            out += indent + Json::Write(Value(keys[i])) + ": ";
            WriteCanonical(dict->Get(keys[i]), depth + 1, out);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + "}";
    } else if (value.IsList()) {
        const ListPtr list = value.AsList();
        if (list->Count() == 0) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < list->Count(); ++i) {
            out += indent;
            WriteCanonical(list->Get(i), depth + 1, out);
            out += i + 1 < list->Count() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + "]";
    } else {
        out += Json::Write(value);
    }
}

// The views point into text, which must outlive them. A final line feed opens no further line: "a"
// and "a\n" both give one line, "a\n\n" gives two.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Longer runs than this many lines of each side are shown whole rather than matched.
constexpr size_t kMatchedCells = 4000000;
// Unchanged lines shown on each side of a change; twice this number also decides which changes
// share a hunk.
constexpr size_t kContext = 3;
// Counts only "-" and "+" lines, over all hunks together; context lines are free.
constexpr size_t kShownChanges = 400;

// No path and a file that can't be read both come back as empty text, so an absent file is
// compared rather than raising an error.
std::string ReadOrEmpty(const std::optional<std::string>& path) {
    if (!path) return {};
    return FileSystem::ReadAllText(*path).value_or("");
}

}  // namespace

std::string ReplayGolden::CanonicalGame(std::string_view text) {
    std::string out;
    WriteCanonical(Json::Parse(text), 0, out);
    out += '\n';
    return out;
}

std::string ReplayGolden::CanonicalActions(std::string_view text) {
    std::string out;
    size_t number = 0;
    for (std::string_view line : Lines(text)) {
        // Counted before blank lines are skipped, so the number in the exception is the line's
        // place in the file itself.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        Value record;
        if (!Json::TryParse(line, record))
            throw FormatException("actions.json line " + std::to_string(number) + " is no JSON");
        out += Json::Write(record) + "\n";
    }
    return out;
}

std::string ReplayGolden::Diff(std::string_view expected, std::string_view actual) {
    const std::vector<std::string_view> a = Lines(expected);
    const std::vector<std::string_view> b = Lines(actual);
    // Lines drops the final line feed, so equal lines do not prove equal texts: "a" and "a\n"
    // match here but have sizes 1 and 2.
    if (a == b && expected.size() == actual.size()) return {};
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    // The suffix may not reach into the prefix, or a repeated line would count twice. With "x",
    // "x" against "x" the prefix takes one line and the suffix none, leaving one removed line.
    size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const size_t n = a.size() - prefix - suffix;
    const size_t m = b.size() - prefix - suffix;
    // The edit script of the middle: ' ' kept, '-' expected only, '+' actual only.
    std::vector<std::pair<char, std::string_view>> edits;
    for (size_t i = 0; i < prefix; ++i) edits.emplace_back(' ', a[i]);
    // The table costs one cell for each pair of differing lines: 2000 against 2000 is just within
    // the limit, 2001 against 2000 is not.
    if (n * m <= kMatchedCells) {
        // at(i, j) is the length of the longest common subsequence of the lines from i and from j
        // on. The extra last row and column stay 0 for an exhausted side, and filling runs
        // backwards because each cell needs its neighbours at i + 1 and j + 1.
        std::vector<uint32_t> lcs((n + 1) * (m + 1), 0);
        auto at = [&](size_t i, size_t j) -> uint32_t& { return lcs[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = a[prefix + i] == b[prefix + j] ? at(i + 1, j + 1) + 1
                                                          : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[prefix + i] == b[prefix + j]) {
                edits.emplace_back(' ', a[prefix + i++]);
                ++j;
            } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
                edits.emplace_back('-', a[prefix + i++]);
            } else {
                edits.emplace_back('+', b[prefix + j++]);
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i) edits.emplace_back('-', a[prefix + i]);
        for (size_t j = 0; j < m; ++j) edits.emplace_back('+', b[prefix + j]);
    }
    for (size_t i = 0; i < suffix; ++i) edits.emplace_back(' ', a[a.size() - suffix + i]);

    // Hunks: runs of changes closer than twice the context, each shown with its context.
    std::vector<size_t> expectedLine(edits.size() + 1, 0);  // expected lines before each edit
    for (size_t k = 0; k < edits.size(); ++k)
        expectedLine[k + 1] = expectedLine[k] + (edits[k].first != '+' ? 1 : 0);
    std::string out;
    size_t shown = 0;
    size_t k = 0;
    while (k < edits.size()) {
        if (edits[k].first == ' ') {
            ++k;
            continue;
        }
        size_t last = k;
        // The bound moves along with last. After a change at edit 10, one at 16 joins the hunk;
        // one at 17 starts its own at 14, right after the first hunk ends at 13, so no line is
        // printed twice.
        for (size_t e = k + 1; e < edits.size() && e <= last + 2 * kContext; ++e)
            if (edits[e].first != ' ') last = e;
        const size_t from = k >= kContext ? k - kContext : 0;
        const size_t to = std::min(edits.size(), last + kContext + 1);
        // The number is a line of the expected text, counted from 1, even when the hunk only adds
        // lines.
        out += "@@ line " + std::to_string(expectedLine[from] + 1) + "\n";
        for (size_t e = from; e < to; ++e) {
            if (edits[e].first != ' ' && ++shown > kShownChanges) return out + "... (more)\n";
            out += edits[e].first;
            out += edits[e].second;
            out += '\n';
        }
        // The trailing context holds no changes, since any that close would have moved last, so
        // skipping to its end misses none.
        k = to;
    }
    // Reached without a hunk only when the lines are equal and the sizes are not.
    if (out.empty()) out += "(the texts differ only in their final line feed)\n";
    return out;
}

// A change made through the reference lasts for the rest of the process, so a test that redirects
// the root has to set it back.
std::string& ReplayGolden::ExpectedRoot() {
    static std::string root = std::string(TOWN_SOURCE_DIR) + "/tests/gamestate/replay/expected";
    return root;
}

std::string ReplayGolden::ExpectedFolder(const std::string& script, const std::string& checkpoint) {
    return ExpectedRoot() + "/" + script + "/" + checkpoint;
}

std::optional<std::string> ReplayGolden::Check(const std::string& playerId,
                                               const std::string& script,
                                               const std::string& checkpoint, bool update) {
    const std::string folder = ExpectedFolder(script, checkpoint);
    std::string failures;
    for (const char* name : {"game.json", "actions.json"}) {
        const std::string text = ReadOrEmpty(Player::PlayerCacheFile(playerId, name));
        // Empty text is no JSON and would make CanonicalGame throw, so it stays empty.
        // CanonicalActions finds no lines in it and returns empty by itself.
        const std::string actual = std::string_view(name) == "game.json"
                                       ? (text.empty() ? std::string() : CanonicalGame(text))
                                       : CanonicalActions(text);
        const std::string path = folder + "/" + name;
        const std::optional<std::string> expected = FileSystem::ReadAllText(path);
        const std::string label = script + "/" + checkpoint + "/" + name;
        if (update) {
            // A file that already matches is neither printed nor written again.
            if (expected && *expected == actual) continue;
            std::cout << (expected ? label + " changes:\n" + Diff(*expected, actual)
                                   : label + " is new\n");
            FileSystem::CreateDirectory(folder);
            FileSystem::WriteFileAtomic(path, actual);
            continue;
        }
        // Failures add up over both files, so a difference in game.json does not hide one in
        // actions.json.
        if (!expected) {
            failures += "no expected file " + label + " (scripts/update-golden writes it)\n";
        } else if (*expected != actual) {
            failures += label + " differs (- expected, + actual):\n" + Diff(*expected, actual);
        }
    }
    if (failures.empty()) return std::nullopt;
    return failures;
}

void ReplayGolden::RunScript(const std::string& path, bool update) {
    TownScript script = TownScript::Load(path);
    RunScript(script, path, update);
}

void ReplayGolden::RunScript(TownScript& script, const std::string& path, bool update) {
    // "a/visit.json" gives "visit". Without a slash, npos + 1 wraps to 0 and the whole path is
    // taken.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.ends_with(".json")) name.resize(name.size() - 5);
    script.Script()->Set("name", name);
    script.Script()->Set("update_golden", update);
    script.Run();
    // The player is asked for only after the run, and the same name picks the expected folder.
    if (auto failure = Check(script.PlayerId(), name, "end", update))
        throw std::runtime_error("at the end:\n" + *failure);
}

}  // namespace town::test
