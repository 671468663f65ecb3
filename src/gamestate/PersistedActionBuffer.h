// The recorded action log's record base: the envelope every recorded change of the game carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Game;

// So far only the record base; the log itself (its file and replay) comes with saving.
class PersistedActionBuffer {
  public:
    // One recorded change: a type code, the object it concerns, the time of recording and a
    // unique tag. Records are made with time 0 and no tag; only the log's recorder envelopes
    // them.
    class PersistedAction {
      public:
        PersistedAction(std::string type, Identity target);
        virtual ~PersistedAction() = default;

        // "<time>_<counter>"; moves the process-wide counter on.
        static std::string NextTag(uint64_t time);
        void AddEnvelope(uint64_t time);
        void AddEnvelope(uint64_t time, std::optional<std::string> tag);
        // The action file is not in use, so every record reads the current epoch time.
        uint64_t GetTime() const;

        // {"ts", "type", "target", "tag"}; derived records add their own keys after these.
        virtual DictPtr ToDict() const;
        // Sets farm "last_action" to the tag (null when there is none).
        virtual void Confirm(const DictPtr& gameState);
        // The record's work on the live game when it is submitted.
        virtual void Process(Game& game) = 0;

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
};

}  // namespace town
