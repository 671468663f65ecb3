// A random-quest template of a quest file: the variables, end condition and reward it makes quests
// from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class QuestTemplate {
  public:
    using Ptr = std::shared_ptr<const QuestTemplate>;

    // "did" is required; "name" and "icon" are null when absent. The object itself is kept and
    // read again at every generation.
    static std::shared_ptr<QuestTemplate> FromDict(const DictPtr& data);
    void AddRandomTemplate(uint32_t id, std::optional<std::string> name,
                           std::optional<std::string> icon, DictPtr data);

    uint32_t Did() const { return did; }
    const std::optional<std::string>& Name() const { return name; }
    const std::optional<std::string>& Icon() const { return icon; }
    const DictPtr& TemplateData() const { return templateData; }

  private:
    uint32_t did = 0;
    std::optional<std::string> name;
    std::optional<std::string> icon;
    DictPtr templateData;
};

}  // namespace town
