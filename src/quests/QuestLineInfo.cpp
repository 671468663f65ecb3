/*
 * Converts a quest line to a dictionary and back under the same three keys, so that what ToDict
 * writes can be read again by FromDict.
 */
#include "quests/QuestLineInfo.h"

#include "foundation/MVUtils.h"

namespace town {

QuestLineInfo QuestLineInfo::FromDict(const DictPtr& data) {
    return QuestLineInfo(MVUtils::LoadString(data, NAME).value_or(""),
                         MVUtils::LoadString(data, ICON).value_or(""),
                         MVUtils::LoadBool(data, HAS_PROGRESS, true));
}

DictPtr QuestLineInfo::ToDict() const {
    auto dict = Dictionary::Create();
    dict->Set(NAME, name);
    dict->Set(ICON, icon);
    dict->Set(HAS_PROGRESS, hasProgress);
    return dict;
}

}  // namespace town
