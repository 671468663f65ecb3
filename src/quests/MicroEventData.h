// The six properties of one micro event, merged from saved data over the sheet's row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/ReadOnlyIndexer.h"

namespace town {

class MicroEventData {
  public:
    static constexpr const char* DID = "did";
    static constexpr const char* NAME = "name";
    static constexpr const char* CLOSED_EVENT = "closed_event";
    static constexpr const char* START_DATE = "start_date";
    static constexpr const char* END_DATE = "end_date";
    static constexpr const char* CLOSE_DIALOG_SEQUENCE_DID = "close_dialog_sequence_did";

    // {"did"}, and the other five in their saved order.
    static const std::vector<std::string>& InvariableKeys();
    static const std::vector<std::string>& VariableKeys();

    // Each property from the saved data when it holds the key, else from the database data,
    // else its default. Either may be null.
    MicroEventData(const DictPtr& pDatabaseData, const DictPtr& pInvariableData);

    // The first dictionary holding the key wins; defaults 0, false, empty text, a new empty
    // dictionary or list.
    static int32_t GetDictPriorityInt(std::string_view key, const DictPtr& first,
                                      const DictPtr& second);
    static int64_t GetDictPriorityLong(std::string_view key, const DictPtr& first,
                                       const DictPtr& second);
    static float GetDictPriorityFloat(std::string_view key, const DictPtr& first,
                                      const DictPtr& second);
    static bool GetDictPriorityBool(std::string_view key, const DictPtr& first,
                                    const DictPtr& second);
    static std::string GetDictPriorityString(std::string_view key, const DictPtr& first,
                                             const DictPtr& second);
    static DictPtr GetDictPriorityDict(std::string_view key, const DictPtr& first,
                                       const DictPtr& second);
    static ListPtr GetDictPriorityList(std::string_view key, const DictPtr& first,
                                       const DictPtr& second);

    int32_t m_nDID() const { return m_pData.Item(DID).AsInt32(); }
    const std::string& m_sName() const { return m_pData.Item(NAME).AsString(); }
    bool m_bClosedEvent() const { return m_pData.Item(CLOSED_EVENT).AsBool(); }
    int64_t m_lStartDate() const { return m_pData.Item(START_DATE).AsInt64(); }
    int64_t m_lEndDate() const { return m_pData.Item(END_DATE).AsInt64(); }
    int32_t m_nCloseDialogSequenceDID() const {
        return m_pData.Item(CLOSE_DIALOG_SEQUENCE_DID).AsInt32();
    }

    // The invariable keys, then the variable ones.
    DictPtr ToDict() const;
    DictPtr GetInvariableData() const;
    // Inside the window at the adjusted server time, both ends included.
    bool IsActive() const;

    ReadOnlyIndexer m_pData;
};

}  // namespace town
