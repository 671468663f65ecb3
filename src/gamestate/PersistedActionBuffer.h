// The recorded action log of one game, and the envelope every recorded change carries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Game;
class Player;

// The records not yet acknowledged into the saved game, mirrored in "actions.json" in the
// player's cache folder, one JSON object per line. Records are appended only while
// KXSettings::UseActionFile is on. The list and the file change together under one lock; a
// caller that also holds the game-state lock takes that one first.
class PersistedActionBuffer {
  public:
    // One recorded change: a type code, the object it concerns, the time of recording and a
    // unique tag. Records are made with time 0 and no tag; only the log's recorder envelopes
    // new ones, and the reader gives a read one its stored envelope.
    class PersistedAction {
      public:
        // Builds a record of one type from its JSON form.
        using ConstructFromDict = std::function<std::shared_ptr<PersistedAction>(const DictPtr&)>;
        // One row of the registry of codes; a row whose record type is not built has no reader.
        struct Row {
            const char* code;
            const char* typeName;
            ConstructFromDict reader;
        };

        PersistedAction(std::string type, Identity target);
        virtual ~PersistedAction() = default;

        // "<time>_<counter>"; moves the process-wide counter on.
        static std::string NextTag(uint64_t time);
        void AddEnvelope(uint64_t time);
        // Stores the time and tag; records that stamp a field from the envelope extend it.
        virtual void AddEnvelope(uint64_t time, std::optional<std::string> tag);
        // The envelope time while the action file is in use, else the current epoch time.
        uint64_t GetTime() const;

        // {"ts", "type", "target", "tag"}; derived records add their own keys after these.
        virtual DictPtr ToDict() const;
        // Replays the change onto the live game.
        virtual void Apply(Game& game, uint64_t utcNow) = 0;
        // Sets farm "last_action" to the tag (null when there is none).
        virtual void Confirm(const DictPtr& gameState);
        // The record's work on the live game when it is submitted.
        virtual void Process(Game& game) = 0;

        // Reads any record by its "type" through the registry, with its stored "ts" (required)
        // and "tag" (null when absent); the tag counter does not move. Without "type": the
        // malformed-data debug line and null. A code without a reader: the
        // InvalidOperationException "Unknown type: " + code.
        static std::shared_ptr<PersistedAction> FromDict(const DictPtr& data);
        // Every code in its fixed order.
        static const std::vector<Row>& TypeRegistry();
        // Gives the row of a code its reader, for records of the layers above this one; an
        // unknown code is an ArgumentException.
        static void InstallReader(std::string_view code, ConstructFromDict reader);

        const std::string& Type() const { return type; }
        const Identity& Target() const { return target; }
        uint64_t Time() const { return time; }
        const std::optional<std::string>& Tag() const { return tag; }

      protected:
        std::string type;
        Identity target;
        uint64_t time = 0;
        std::optional<std::string> tag;

      private:
        static inline int32_t counter = 0;
    };

    using ActionPtr = std::shared_ptr<PersistedAction>;

    static constexpr const char* ACTION_LIST_FILE = "actions.json";
    // Beside the log, the lines that yielded no record (damaged lines, unreadable records), one
    // a line and each once: kept for a look, never read back.
    static constexpr const char* UNREADABLE_ACTIONS_FILE = "unreadable_actions.json";

    // Reads each raw dictionary as a record, in order. One that yields no record (no "type", a
    // code without a reader, a reader's failure on a missing or mistyped key) is set aside: the
    // warning "Setting aside the unreadable action line <n>: <reason>", its JSON in
    // UNREADABLE_ACTIONS_FILE, and the rest read on. lineNumbers are the dictionaries' lines in
    // the file, as LoadActionList gives them; without them the log counts records instead.
    PersistedActionBuffer(const Player& player, const std::vector<DictPtr>& actions,
                          const std::vector<int32_t>& lineNumbers = {});
    PersistedActionBuffer(const PersistedActionBuffer&) = delete;
    PersistedActionBuffer& operator=(const PersistedActionBuffer&) = delete;

    // The raw records of the player's "actions.json", in file order; the file is created empty
    // when missing. Blank lines are ignored; a line that is not a JSON object is skipped with
    // the warning "Skipping damaged action line <n>: <reason>" and set aside. A last line
    // without its line feed that does not parse is an append cut short: it is cut off the
    // file, with the warning "Cutting off the torn last action line <n>: <reason>". Any other
    // error is the backend warning "No Action File Found: " + message, with the records read
    // so far returned.
    static std::vector<DictPtr> LoadActionList(const Player& player);
    // The same, with the line of each record in lineNumbers.
    static std::vector<DictPtr> LoadActionList(const Player& player,
                                               std::vector<int32_t>& lineNumbers);

    // With the action file in use: envelopes the record with now and appends its JSON line to
    // the file, starting a fresh line when the file's last one lacks its line feed; the record
    // joins the list once its line is written. Otherwise nothing.
    void Record(const ActionPtr& action);
    // A copy of the list, in recording order.
    std::vector<ActionPtr> GetAllUnackedActions();
    // Empties the list and leaves the file empty.
    void Flush();
    // Deletes the file and empties the list.
    void DestroyCache();

    const std::string& UnconfirmedFile() const { return unconfirmedFile; }

  private:
    std::vector<ActionPtr> unconfirmed;
    std::mutex unconfirmedLock;
    // Empty when the player has no cache folder: nothing is then written.
    std::string unconfirmedFile;
};

}  // namespace town
