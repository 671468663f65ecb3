// One resident task's description: 41 read-only properties, its reward and its bonus flag.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/ReadOnlyIndexer.h"
#include "platform/engine/Vector2.h"

namespace town {

// Holds one complete set of task values in m_pData, merged once by the constructor. The m_ methods
// read like fields but are calls that look their key up each time. Definitions are shared between
// running tasks through TaskDataPtr, so a change to one object would show in all of them.
class TaskData {
  public:
    // The numbers are what content and saved tasks hold under task_type, so existing ones must
    // keep their values.
    enum class _eTaskType : int32_t {
        eWander = 0,
        eEnter = 1,
        eStand = 2,
        eActivate = 3,
        // The number of types above, not a type itself; it has to grow when one is added.
        eNumTypes = 4
    };

    // The invariable keys: what the task is and who takes part; saved with a running task.
    static constexpr const char* sDID = "did";
    // These texts are the keys of the content and saved dictionaries; changing one would make
    // existing saved tasks lose that value.
    static constexpr const char* sSOURCE_DID = "source_did";
    static constexpr const char* sTARGET_DID = "target_did";
    static constexpr const char* sPARTNER_DID = "partner_did";
    static constexpr const char* sMICRO_EVENT_DID = "micro_event_did";
    static constexpr const char* sACTIVE_QUEST_DID = "active_quest_did";
    static constexpr const char* sQUEST_UNLOCK_DID = "quest_unlock_did";
    static constexpr const char* sMIN_LEVEL = "min_level";
    static constexpr const char* sTARGET_TYPE = "target_type";
    // The text differs from the constant's name here and for the partner below, so search the data
    // for the text.
    static constexpr const char* sSOURCE_COSTUME_DID = "source_unit_required_costume";
    static constexpr const char* sPARTNER_COSTUME_DID = "partner_unit_required_costume";
    static constexpr const char* sTASK_TYPE = "task_type";
    static constexpr const char* sQUEST_RELOCK_DID = "quest_relock_did";
    // Spelled with re_unlock, unlike the constant.
    static constexpr const char* sQUEST_REUNLOCK_DID = "quest_re_unlock_did";
    static constexpr const char* sUPGRADE_BUILDING_DID = "upgrade_building_did";
    // The variable keys: how it looks, sounds, lasts and pays.
    static constexpr const char* sDURATION = "duration";
    // From the variable group, so a running task shows the definition's current name, not one from
    // its saved form.
    static constexpr const char* sNAME = "name";
    // The one key whose value is a dictionary; the constructor turns it into m_pRewardData.
    static constexpr const char* sREWARD = "reward";
    static constexpr const char* sPOS_OFFSET_X = "position_offset_from_target_x";
    static constexpr const char* sPOS_OFFSET_Y = "position_offset_from_target_y";
    static constexpr const char* sPARTNER_POS_OFFSET_X = "partner_position_offset_from_target_x";
    static constexpr const char* sPARTNER_POS_OFFSET_Y = "partner_position_offset_from_target_y";
    // Read as a float, as are wander_time and idle_time; the other numeric keys are whole numbers.
    static constexpr const char* sMOVEMENT_SPEED = "movement_speed";
    static constexpr const char* sHIDDEN_UNTIL_UNLOCKED = "hidden_until_unlocked";
    static constexpr const char* sWANDER_TIME = "wander_time";
    static constexpr const char* sIDLE_TIME = "idle_time";
    static constexpr const char* sSOURCE_DISPLAY_STATE_WALK = "source_display_state_walk";
    static constexpr const char* sPARTNER_DISPLAY_STATE_WALK = "partner_display_state_walk";
    static constexpr const char* sSOURCE_DISPLAY_STATE_IDLE = "source_display_state_idle";
    static constexpr const char* sPARTNER_DISPLAY_STATE_IDLE = "partner_display_state_idle";
    static constexpr const char* sTARGET_DISPLAY_STATE = "target_display_state";
    static constexpr const char* sSTART_VO = "start_vo";
    static constexpr const char* sFINISH_VO = "finish_vo";
    static constexpr const char* sSTART_SOUND = "start_sound";
    static constexpr const char* sFINISH_SOUND = "finish_sound";
    static constexpr const char* sSOURCE_FLIPPED = "source_flipped";
    static constexpr const char* sPARTNER_FLIPPED = "partner_flipped";
    static constexpr const char* sEVENT_ONLY = "event_only";
    static constexpr const char* sSORT_ORDER = "sort_order";
    static constexpr const char* sREPEATABLE = "repeatable";
    // The text "n/a" here marks a task without a bonus reward.
    static constexpr const char* sPAYTABLE_REWARD_ICON = "paytable_reward_icon";

    // The sizes are part of the type and must match the split of the key table in the source file.
    static const std::array<const char*, 15> sInvariableKeys;
    static const std::array<const char*, 26> sVariableKeys;

    // pInvariableData is a running task's saved form, pDatabaseData the definition's; either may
    // be null. With a definition only the invariable keys come from the saved form, so texts,
    // times and reward follow the current content; without one the saved form gives every key.
    TaskData(const DictPtr& pDatabaseData, const DictPtr& pInvariableData);

    // The first dictionary that holds the key wins; a null dictionary holds nothing.
    static int32_t GetDictPriorityInt(std::string_view sKey, const DictPtr& pDictOne,
                                      const DictPtr& pDictTwo);
    // Like its siblings, passes straight on to DictPriority; pDictOne is the one that takes
    // precedence.
    static float GetDictPriorityFloat(std::string_view sKey, const DictPtr& pDictOne,
                                      const DictPtr& pDictTwo);
    static bool GetDictPriorityBool(std::string_view sKey, const DictPtr& pDictOne,
                                    const DictPtr& pDictTwo);
    static std::string GetDictPriorityString(std::string_view sKey, const DictPtr& pDictOne,
                                             const DictPtr& pDictTwo);
    static DictPtr GetDictPriorityDict(std::string_view sKey, const DictPtr& pDictOne,
                                       const DictPtr& pDictTwo);
    static ListPtr GetDictPriorityList(std::string_view sKey, const DictPtr& pDictOne,
                                       const DictPtr& pDictTwo);

    // For a task loaded with a definition, this and the other invariable values come from the
    // saved form first and the definition second.
    int32_t m_nDID() const { return Int(sDID); }
    int32_t m_nSourceDID() const { return Int(sSOURCE_DID); }
    int32_t m_nTargetDID() const { return Int(sTARGET_DID); }
    int32_t m_nPartnerDID() const { return Int(sPARTNER_DID); }
    int32_t m_nMicroEventDID() const { return Int(sMICRO_EVENT_DID); }
    int32_t m_nActiveQuestDID() const { return Int(sACTIVE_QUEST_DID); }
    int32_t m_nQuestUnlockDID() const { return Int(sQUEST_UNLOCK_DID); }
    int32_t m_nMinLevel() const { return Int(sMIN_LEVEL); }
    // The text accessors return a reference into the description's data; copy the string if it
    // must outlive this object.
    const std::string& m_sTargetType() const { return Text(sTARGET_TYPE); }
    int32_t m_nSourceCostumeDID() const { return Int(sSOURCE_COSTUME_DID); }
    int32_t m_nPartnerCostumeDID() const { return Int(sPARTNER_COSTUME_DID); }
    // A plain cast with no range check: a number outside 0 to 3 comes through as it is, so a
    // switch on the result needs to cope with other values.
    _eTaskType m_eTaskType() const { return static_cast<_eTaskType>(Int(sTASK_TYPE)); }
    int32_t m_nQuestRelockDid() const { return Int(sQUEST_RELOCK_DID); }
    int32_t m_nQuestReunlockDid() const { return Int(sQUEST_REUNLOCK_DID); }
    int32_t m_nBuildingUpgradeDID() const { return Int(sUPGRADE_BUILDING_DID); }

    // Seconds, added by Task to the start time; Task counts a negative one as 0.
    int32_t m_nDuration() const { return Int(sDURATION); }
    const std::string& m_sName() const { return Text(sNAME); }
    // The reward parsed once by the constructor, so every caller gets the same shared object.
    const RewardPtr& m_pReward() const { return m_pRewardData; }
    // Pairs the x and y keys into one vector; the partner has its own pair.
    platform::Vector2 m_pPosOffsetFromTarget() const;
    platform::Vector2 m_pPartnerPosOffsetFromTarget() const;
    float m_fMovementSpeed() const { return m_pData.Item(sMOVEMENT_SPEED).AsFloat(); }
    bool m_bHiddenUntilUnlocked() const { return Flag(sHIDDEN_UNTIL_UNLOCKED); }
    float m_fWanderTime() const { return m_pData.Item(sWANDER_TIME).AsFloat(); }
    float m_fIdleTime() const { return m_pData.Item(sIDLE_TIME).AsFloat(); }
    const std::string& m_sSourceDisplayStateWalk() const {
        return Text(sSOURCE_DISPLAY_STATE_WALK);
    }
    const std::string& m_sPartnerDisplayStateWalk() const {
        return Text(sPARTNER_DISPLAY_STATE_WALK);
    }
    const std::string& m_sSourceDisplayStateIdle() const {
        return Text(sSOURCE_DISPLAY_STATE_IDLE);
    }
    const std::string& m_sPartnerDisplayStateIdle() const {
        return Text(sPARTNER_DISPLAY_STATE_IDLE);
    }
    const std::string& m_sTargetDisplayState() const { return Text(sTARGET_DISPLAY_STATE); }
    const std::string& m_sStartVO() const { return Text(sSTART_VO); }
    const std::string& m_sFinishVO() const { return Text(sFINISH_VO); }
    const std::string& m_sStartSound() const { return Text(sSTART_SOUND); }
    const std::string& m_sFinishSound() const { return Text(sFINISH_SOUND); }
    bool m_bSourceFlipped() const { return Flag(sSOURCE_FLIPPED); }
    bool m_bPartnerFlipped() const { return Flag(sPARTNER_FLIPPED); }
    bool m_bEventOnly() const { return Flag(sEVENT_ONLY); }
    // The order CompareTo uses, lower first; tasks with equal orders compare as 0.
    int32_t m_nSortOrder() const { return Int(sSORT_ORDER); }
    bool m_bRepeatable() const { return Flag(sREPEATABLE); }
    // The constructor checks this against "n/a" to fill tasksHasBonus.
    const std::string& m_sPaytableRewardIcon() const { return Text(sPAYTABLE_REWARD_ICON); }

    // All 41 keys, invariable first; the values are shared, not copied.
    DictPtr ToDict() const;
    // The 15 invariable keys: the saved identity of a running task.
    DictPtr GetInvariableData() const;
    // By sort order, ascending; a null other sorts first (1).
    int32_t CompareTo(const TaskData* other) const;

    // Holds an entry for all 41 keys once constructed. It is declared before m_pRewardData, which
    // is derived from it.
    ReadOnlyIndexer m_pData;
    // Made from the reward entry at construction and not refreshed afterwards.
    RewardPtr m_pRewardData;
    // The task's did when it has a bonus reward (its paytable icon is not "n/a"), else empty.
    std::vector<int32_t> tasksHasBonus;

  private:
    // The shared readers behind the accessors: the key's kind in the table has to match the reader
    // used, so an Int key goes with Int and a Text key with Text.
    int32_t Int(const char* key) const { return m_pData.Item(key).AsInt32(); }
    bool Flag(const char* key) const { return m_pData.Item(key).AsBool(); }
    const std::string& Text(const char* key) const { return m_pData.Item(key).AsString(); }
};

using TaskDataPtr = std::shared_ptr<TaskData>;

}  // namespace town
