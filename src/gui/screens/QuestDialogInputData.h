// The quest dialog records: a quest's or quest line's start and completion made from a prompt.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

// The base of the five quest kinds, which differ only by type name and sounds (the kinds
// below). An absent quest id and a quest id of 0 are different and are stored differently.
class QuestDialogInputData : public PersistedDialogInputData {
  public:
    QuestDialogInputData(uint32_t sequenceId, std::string type, DictPtr promptData,
                         DictPtr contextData, std::optional<std::string> soundImmediate,
                         std::optional<std::string> soundBeat, std::optional<uint32_t> questId);

    // "sequence_id", "prompt" and "context_data" (both may be null), "quest_id" when present.
    void BuildPersistenceDict(DictPtr& dict, const std::string& typeName) const override;

    const DictPtr& PromptData() const { return promptData; }
    const DictPtr& ContextData() const { return contextData; }
    const std::optional<uint32_t>& QuestId() const { return questId; }

    // The prompt's "effect" when it has the key, else the default; likewise "voiceover".
    static std::optional<std::string> PromptSound(const DictPtr& prompt, const char* key,
                                                  const char* fallback);

  protected:
    // What the kinds' readers take from a stored form: "sequence_id" (NO_ID when absent), the
    // required "prompt" and "context_data" (either may be null), "quest_id" when present.
    struct StoredFields {
        uint32_t sequenceId;
        DictPtr prompt;
        DictPtr context;
        std::optional<uint32_t> questId;
    };
    static StoredFields ReadStoredFields(const DictPtr& dict);

  private:
    DictPtr promptData;
    DictPtr contextData;
    std::optional<uint32_t> questId;
};

// One quest kind: its type name and the sounds it opens and beats with unless the prompt names
// others (a booty completion never asks the prompt).
template <const char* TypeName, const char* OpenSound, const char* BeatSound, bool PromptSounds>
class QuestDialogKind : public QuestDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = TypeName;

    QuestDialogKind(uint32_t sequenceId, const DictPtr& promptData, const DictPtr& contextData,
                    std::optional<uint32_t> questId = std::nullopt)
        : QuestDialogInputData(
              sequenceId, TypeName, promptData, contextData,
              PromptSounds ? PromptSound(promptData, "effect", OpenSound) : OpenSound,
              PromptSounds ? PromptSound(promptData, "voiceover", BeatSound) : BeatSound, questId) {
    }

    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict) {
        StoredFields stored = ReadStoredFields(dict);
        return std::make_shared<QuestDialogKind>(stored.sequenceId, stored.prompt, stored.context,
                                                 stored.questId);
    }
    DictPtr ToPersistenceDict() const override {
        DictPtr dict = Dictionary::Create();
        BuildPersistenceDict(dict, TypeName);
        return dict;
    }
};

namespace quest_dialog_names {
inline constexpr char QUEST_START[] = "quest_start";
inline constexpr char QUEST_COMPLETE[] = "quest_complete";
inline constexpr char QUEST_LINE_START[] = "quest_line_start";
inline constexpr char QUEST_LINE_COMPLETE[] = "quest_line_complete";
inline constexpr char BOOTY_QUEST_COMPLETE[] = "booty_quest_complete";
inline constexpr char OPEN_START[] = "Dialog_QuestStart";
inline constexpr char BEAT_START[] = "Beat_QuestStart";
inline constexpr char OPEN_COMPLETE[] = "Dialog_QuestComplete";
inline constexpr char BEAT_COMPLETE[] = "Beat_QuestComplete";
}  // namespace quest_dialog_names

// The kinds, a row each: type name, opening sound, beat sound, whether the prompt may name them.
namespace qd = quest_dialog_names;
using QuestStartDialogInputData =
    QuestDialogKind<qd::QUEST_START, qd::OPEN_START, qd::BEAT_START, true>;
using QuestCompleteDialogInputData =
    QuestDialogKind<qd::QUEST_COMPLETE, qd::OPEN_COMPLETE, qd::BEAT_COMPLETE, true>;
using QuestLineStartDialogInputData =
    QuestDialogKind<qd::QUEST_LINE_START, qd::OPEN_START, qd::BEAT_START, true>;
using QuestLineCompleteDialogInputData =
    QuestDialogKind<qd::QUEST_LINE_COMPLETE, qd::OPEN_COMPLETE, qd::BEAT_COMPLETE, true>;
using BootyQuestCompleteDialogInputData =
    QuestDialogKind<qd::BOOTY_QUEST_COMPLETE, qd::OPEN_COMPLETE, qd::BEAT_COMPLETE, false>;

}  // namespace town
