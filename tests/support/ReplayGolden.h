// The replay's saved-game files in a canonical form, compared with (or written as) the expected
// copies under tests/gamestate/replay/expected/<script>/<checkpoint>/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace town::test {

class TownScript;

class ReplayGolden {
  public:
    // game.json: keys sorted by byte, two-space indent, a member or element a line, scalars as
    // Json::Write writes them, a final line feed. Text that is no JSON is a FormatException.
    static std::string CanonicalGame(std::string_view text);
    // actions.json: every non-empty line a record, compact in its own key order, one a line in
    // file order. A line that is no JSON is a FormatException naming its number.
    static std::string CanonicalActions(std::string_view text);

    // A line diff: "-" lines of the expected text, "+" lines of the actual one, " " context
    // lines around each change, "@@ line N" before each run. Empty when the texts are equal.
    static std::string Diff(std::string_view expected, std::string_view actual);

    // The folder of every script's expected files: tests/gamestate/replay/expected of the
    // source tree unless a test points it elsewhere.
    static std::string& ExpectedRoot();
    static std::string ExpectedFolder(const std::string& script, const std::string& checkpoint);

    // Compares the player's two files (an absent one counts as empty) in canonical form with
    // the expected ones of the checkpoint. With update on, prints the diff and writes the
    // expected files instead. Returns the failure text: a missing expected file or the diffs;
    // null when both match (or were written).
    static std::optional<std::string> Check(const std::string& playerId, const std::string& script,
                                            const std::string& checkpoint, bool update);

    // Plays the script of the source tree as the replay does: named after its file (without
    // ".json"), its checkpoints compared (or written with update), then the files compared at
    // checkpoint "end". A failing step or comparison is a std::runtime_error.
    static void RunScript(const std::string& path, bool update);
    // The same for a script already loaded from that path (and perhaps given more keys).
    static void RunScript(TownScript& script, const std::string& path, bool update);
};

}  // namespace town::test
