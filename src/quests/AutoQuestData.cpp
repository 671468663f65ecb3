/*
 * Reads the template of an auto quest from a parsed dictionary. Required keys go through Required,
 * which throws with the quest's did in the message, while name, description and dialogue may be
 * absent. The dialogue lines are joined from two dictionaries into one table, which GetDialogData
 * then searches by number.
 */
#include "quests/AutoQuestData.h"

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

const Value& Required(const DictPtr& data, std::string_view key, const std::string& did) {
    const Value* value = data->Find(key);
    if (!value)
        throw KeyNotFoundException("AutoQuestData " + did + ": missing key \"" + std::string(key) +
                                   "\"");
    return *value;
}

ListPtr RequiredList(const DictPtr& data, std::string_view key, const std::string& did) {
    return Required(data, key, did).AsList();
}

}  // namespace

AutoQuestData::AutoQuestData(const DictPtr& data) {
    // The did is first read leniently, just to label the errors. The strict read below still fails
    // when the key is missing, with "(no did)" as the label.
    const Value* didValue = data->Find("did");
    const std::string did = didValue && didValue->IsNumber()
                                ? std::to_string(MVUtils::LoadIntObjectHelper(*didValue))
                                : std::string("(no did)");
    m_nDID = MVUtils::LoadIntObjectHelper(Required(data, "did", did));
    m_nMinItems = MVUtils::LoadIntObjectHelper(Required(data, "min_items", did));
    m_nMaxItems = MVUtils::LoadIntObjectHelper(Required(data, "max_items", did));
    m_fExpMultiplier =
        MVUtils::LoadFloatObjectHelper(Required(data, "exp_multiplier", did)).value();
    m_fGoldMultiplier =
        MVUtils::LoadFloatObjectHelper(Required(data, "gold_multiplier", did)).value();
    m_sName = MVUtils::TryLoadNullableString(data, "name");
    m_sDescription = MVUtils::TryLoadNullableString(data, "description");
    const Value& distribution = Required(data, "distribution", did);
    // The key must be present, but any value other than the text "equal" means a random
    // distribution, even one that isn't a string.
    m_eDistribution = distribution.IsString() && distribution.AsString() == "equal"
                          ? eDistributionType::eEqual
                          : eDistributionType::eRandom;
    for (const Value& value : *RequiredList(data, "item_categories", did))
        m_pItemCategories.push_back(value.AsString());
    for (const Value& value : *RequiredList(data, "pick_one_categories", did))
        m_pPickOneCategories.push_back(value.AsBool());
    for (const Value& value : *RequiredList(data, "characters", did))
        m_pCharacters.push_back(MVUtils::LoadIntObjectHelper(value));

    const DictPtr intro = MVUtils::TryLoadDict(data, "intro_dialog_data");
    const DictPtr outro = MVUtils::TryLoadDict(data, "outro_dialog_data");
    // Dialogue needs both halves: if either dictionary is absent, the table stays empty.
    if (!intro || !outro) return;
    for (const auto& [key, line] : *intro) {
        const Value* other = outro->Find(key);
        // A line is kept only when intro and outro both have text under the same key, so an
        // unpaired one is left out.
        if (!other || !line.IsString() || !other->IsString()) continue;
        // Keys must begin with a number, since std::stoi throws otherwise. If two keys give the
        // same number, such as "3" and "03", the first one met is kept.
        m_pDialogData.try_emplace(std::stoi(key), DialogData{line.AsString(), other->AsString()});
    }
}

// Gives null for a number without a dialogue pair. The pointer leads into this object's own table,
// so it must not outlive the object.
const AutoQuestData::DialogData* AutoQuestData::GetDialogData(int32_t dialogNumber) const {
    auto it = m_pDialogData.find(dialogNumber);
    return it == m_pDialogData.end() ? nullptr : &it->second;
}

}  // namespace town
