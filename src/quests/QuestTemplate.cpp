/*
 * Builds a quest template from a data dictionary: the id, name and icon are read out at once, and
 * the dictionary stays with the template.
 */
#include "quests/QuestTemplate.h"

#include "foundation/MVUtils.h"

namespace town {

std::shared_ptr<QuestTemplate> QuestTemplate::FromDict(const DictPtr& data) {
    const uint32_t did = MVUtils::LoadUint(data, "did");
    std::optional<std::string> name = MVUtils::LoadString(data, "name");
    std::optional<std::string> icon = MVUtils::LoadString(data, "icon");
    // Logged before the name is moved into the template; an absent name adds nothing to the text.
    MVUtils::DebugLog(Value("Loaded Random Quest:" + name.value_or("")));
    auto result = std::make_shared<QuestTemplate>();
    result->AddRandomTemplate(did, std::move(name), std::move(icon), data);
    return result;
}

void QuestTemplate::AddRandomTemplate(uint32_t id, std::optional<std::string> newName,
                                      std::optional<std::string> newIcon, DictPtr data) {
    did = id;
    name = std::move(newName);
    icon = std::move(newIcon);
    templateData = std::move(data);
}

}  // namespace town
