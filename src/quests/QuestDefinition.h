// The static description of one quest: texts, bookends, reward, unlocks and guidance steps.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/RewardDefinition.h"
#include "foundation/Dictionary.h"
#include "quests/ICondition.h"
#include "quests/QuestBookendInfo.h"
#include "quests/QuestLineInfo.h"

namespace town {

class AutoQuest;
class Game;
class QuestManager;
class QuestTemplate;
class Resource;
class Simulation;
class SessionActionDefinition;
class DialogInputData;

using SessionActionsPtr = std::shared_ptr<const SessionActionDefinition>;

class QuestDefinition {
  public:
    using Ptr = std::shared_ptr<const QuestDefinition>;
    using Prompts = std::map<uint32_t, DictPtr>;

    // Keys of the quest format.
    static constexpr const char* DID = "did";
    static constexpr const char* NAME = "name";
    static constexpr const char* TAG = "tag";
    static constexpr const char* STORE_TAB = "store_tab";
    static constexpr const char* BRANCH = "branch";
    static constexpr const char* ICON = "icon";
    static constexpr const char* MICRO_EVENT_DID = "micro_event_id";
    static constexpr const char* AUTO_QUEST_ID = "auto_quest_id";
    static constexpr const char* AUTO_QUEST_CHAR_ID = "auto_quest_char_id";
    static constexpr const char* CHUNK = "chunk";
    static constexpr const char* DIALOG_HEADING = "dialog_heading";
    static constexpr const char* DIALOG_BODY = "dialog_body";
    static constexpr const char* PORTRAIT = "portrait";
    static constexpr const char* FEATURE_UNLOCKS = "feature_unlocks";
    static constexpr const char* BUILDING_UNLOCKS = "building_unlocks";
    static constexpr const char* COSTUME_UNLOCKS = "costume_unlocks";
    static constexpr const char* RESIDENT_UNLOCKS = "resident_unlocks";
    static constexpr const char* DIALOG_PACKAGE_DID = "dialog_package_did";
    static constexpr const char* START = "start";
    static constexpr const char* END = "end";
    static constexpr const char* QUEST_LINE = "quest_line";
    static constexpr const char* REWARD = "reward";
    static constexpr const char* SESSION_ACTIONS = "session_actions";
    static constexpr const char* POST_SESSION_ACTIONS = "post_session_actions";

    static constexpr const char* DEFAULT_QUEST_TAG = "misc_quest";
    static constexpr uint32_t RANDOM_QUEST_ID_START = 400000;
    static constexpr uint32_t RANDOM_QUEST_ID_END = 500000;
    static constexpr uint32_t AUTO_QUEST_ID_START = 500001;
    static constexpr uint32_t AUTO_QUEST_ID_END = 600000;
    static constexpr uint32_t RANDOM_QUEST_START_DIALOG = 10000;
    static constexpr uint32_t RANDOM_QUEST_END_DIALOG = 10001;
    static constexpr uint32_t AUTO_QUEST_START_DIALOG = 10002;
    static constexpr uint32_t AUTO_QUEST_END_DIALOG = 10003;
    static constexpr uint32_t COMMUNITY_EVENT_FAKE_QUEST_ID = 600001;

    // Process-wide: the newest generated quest dids and the generated quests' dialog prompts.
    static inline uint32_t LastRandomQuestId = 0;
    static inline uint32_t LastAutoQuestId = 0;
    static inline Prompts StartInputPrompts;
    static inline Prompts CompleteInputPrompts;

    // Missing "did", "dialog_package_did", "start", "end" or "reward" is a
    // KeyNotFoundException; a value of the wrong kind a conversion or cast error. A bookend
    // condition the factory cannot build is an ArgumentException naming the quest.
    static std::shared_ptr<QuestDefinition> FromDict(const DictPtr& data);
    // The saved form of generated quests; unlock lists are not written.
    DictPtr ToDict() const;

    void Initialize(uint32_t id, std::optional<std::string> name, bool chunk, std::string tag,
                    std::string icon, std::optional<std::string> dialogHeading,
                    std::optional<std::string> dialogBody, std::optional<std::string> portrait,
                    std::string branch, uint32_t dialogPackageId, int32_t autoQuestID,
                    int32_t autoQuestCharacterID, std::optional<int32_t> microEventDID,
                    QuestBookendInfo start, QuestBookendInfo end,
                    std::optional<QuestLineInfo> questLine, SessionActionsPtr sessionActions,
                    SessionActionsPtr postSessionActions, RewardDefinitionPtr rewardDefinition,
                    std::vector<std::string> featureUnlocks, std::vector<int32_t> buildingUnlocks,
                    std::vector<int32_t> costumeUnlocks, std::optional<std::string> storeTab,
                    std::vector<int32_t> residentUnlocks);

    // The GUI identifier of a quest's tracker: "QuestTracker_" and the did.
    static std::string GenerateSessionActionId(uint32_t did) {
        return "QuestTracker_" + std::to_string(did);
    }
    // A concrete reward drawn with forced reward on; none without a reward definition.
    RewardPtr GenerateReward(Simulation& simulation) const;

    uint32_t Did() const { return did; }
    const std::optional<std::string>& Name() const { return name; }
    bool Chunk() const { return chunk; }
    const std::string& Tag() const { return tag; }
    const std::string& Icon() const { return icon; }
    const std::optional<std::string>& DialogHeading() const { return dialogHeading; }
    const std::optional<std::string>& StoreTab() const { return storeTab; }
    const std::optional<std::string>& DialogBody() const { return dialogBody; }
    const std::optional<std::string>& Portrait() const { return portrait; }
    uint32_t DialogPackageDid() const { return dialogPackageDid; }
    int32_t AutoQuestID() const { return autoQuestID; }
    int32_t AutoQuestCharacterID() const { return autoQuestCharacterID; }
    const std::optional<int32_t>& MicroEventDID() const { return microEventDID; }
    const QuestBookendInfo& Start() const { return start; }
    const QuestBookendInfo& End() const { return end; }
    const SessionActionsPtr& SessionActions() const { return sessionActions; }
    const SessionActionsPtr& PostSessionActions() const { return postSessionActions; }
    const std::optional<QuestLineInfo>& QuestLine() const { return questLine; }
    const std::string& Branch() const { return branch; }
    const RewardDefinitionPtr& GetRewardDefinition() const { return rewardDefinition; }
    // The reward definition's summary; none without a reward.
    RewardPtr Reward() const;

    // Copies: changing them leaves the definition as it is.
    std::vector<std::string> FeatureUnlocks() const { return featureUnlocks; }
    std::vector<int32_t> BuildingUnlocks() const { return buildingUnlocks; }
    std::vector<int32_t> CostumeUnlocks() const { return costumeUnlocks; }
    std::vector<int32_t> ResidentUnlocks() const { return residentUnlocks; }
    bool HasFeatureUnlocks() const { return !featureUnlocks.empty(); }
    bool HasBuildingUnlocks() const { return !buildingUnlocks.empty(); }
    bool HasCostumeUnlocks() const { return !costumeUnlocks.empty(); }
    bool HasResidentUnlocks() const { return !residentUnlocks.empty(); }

    const std::optional<std::string>& CollectStart() const { return collectStart; }
    const std::optional<std::string>& CollectComplete() const { return collectComplete; }
    void SetCollectStart(std::optional<std::string> text) { collectStart = std::move(text); }
    void SetCollectComplete(std::optional<std::string> text) { collectComplete = std::move(text); }

    std::string ToString() const;

    // --- Random quests (QuestDefinitionRandom.cpp) --------------------------------------------
    // A new random quest from a template the manager picks; none without templates or without a
    // product to ask for (both logged).
    static std::shared_ptr<QuestDefinition> CreateRandom(QuestManager& questManager, Game& game);
    // The quest of the template with did LastRandomQuestId, its two prompts stored in the prompt
    // maps. A missing required key, a reference that cannot be split or names no product, or a
    // resource id or count that is no integer raises; none when no product is left.
    static std::shared_ptr<QuestDefinition> ParseRandomTemplate(
        const std::shared_ptr<const QuestTemplate>& questTemplate, Game& game);
    // A uniformly drawn consumable product of the unlocked recipes, outside the recipes paid
    // with the premium currency and those excluded from random quests; none (with the warning
    // "No product for a random quest") when none is left.
    static std::shared_ptr<Resource> GetRandomRecipe(Game& game);
    // "Name" and "Texture" of the resource; none (logged) for any other field.
    static std::optional<std::string> ParseResourceFieldString(const Resource& resource,
                                                               const std::string& field);
    // "Did" of the resource; none (logged) for any other field.
    static std::optional<int32_t> ParseResourceFieldInt(const Resource& resource,
                                                        const std::string& field);
    // The random quest's start (10000) or completion (10001) record with a rebuilt prompt that
    // replaces the stored one; none (logged) when the manager has no definition of the did.
    static std::shared_ptr<DialogInputData> RecreateRandomQuestStartInputData(Game& game,
                                                                              uint32_t target);
    static std::shared_ptr<DialogInputData> RecreateRandomQuestCompleteInputData(Game& game,
                                                                                 uint32_t target);

    // --- Auto quests (QuestDefinitionAuto.cpp) ------------------------------------------------
    static constexpr const char* DEFAULT_AUTO_QUEST_PORTRAIT = "portrait_auto_quest";
    static constexpr const char* DEFAULT_AUTO_QUEST_ICON = "kx_item_peanutbrittle.png";
    static constexpr const char* MISSING_DIALOG_TEXT = "Missing Dialog Text";
    // The next auto quest of the game's database as a definition with did LastAutoQuestId;
    // none when no kind can be offered.
    static std::shared_ptr<QuestDefinition> CreateAuto(Game& game);
    // The quest object of the auto quest (one chunk a product, then the all-done chunk) read
    // by FromDict; none for a missing quest or game.
    static std::shared_ptr<QuestDefinition> ParseAutoQuest(const AutoQuest* pAutoQuest,
                                                           Game* pGame);
    // The quest object ParseAutoQuest reads.
    static DictPtr AutoQuestObject(const AutoQuest& autoQuest, Game& game);
    // The auto quest's intro (10002) or outro (10003) prompt rebuilt and stored in the prompt
    // maps, as a character dialog; none (logged) when the manager has no definition of the did.
    static std::shared_ptr<DialogInputData> RecreateAutoQuestIntroInputData(Game& game,
                                                                            uint32_t target);
    static std::shared_ptr<DialogInputData> RecreateAutoQuestOutroInputData(Game& game,
                                                                            uint32_t target);

  private:
    // Every chunk needs a condition: a quest that can never start or end is a content fault.
    static void RequireConditions(const QuestBookendInfo& bookend, uint32_t did, bool isStart);

    std::optional<std::string> storeTab;
    uint32_t did = 0;
    std::optional<std::string> name;
    bool chunk = false;
    std::string tag = DEFAULT_QUEST_TAG;
    std::string icon;
    uint32_t dialogPackageDid = 0;
    std::optional<std::string> dialogHeading;
    std::optional<std::string> dialogBody;
    std::optional<std::string> portrait;
    QuestBookendInfo start;
    QuestBookendInfo end;
    SessionActionsPtr sessionActions;
    SessionActionsPtr postSessionActions;
    RewardDefinitionPtr rewardDefinition;
    std::vector<std::string> featureUnlocks;
    std::vector<int32_t> buildingUnlocks;
    std::vector<int32_t> costumeUnlocks;
    std::vector<int32_t> residentUnlocks;
    std::optional<std::string> collectStart;
    std::optional<std::string> collectComplete;
    std::optional<QuestLineInfo> questLine;
    int32_t autoQuestID = -1;
    int32_t autoQuestCharacterID = -1;
    std::optional<int32_t> microEventDID;
    std::string branch;
};

}  // namespace town
