// The quest line a quest definition belongs to: its name, icon and whether it counts progress.
#pragma once

#include <string>

#include "foundation/Dictionary.h"

namespace town {

class QuestLineInfo {
  public:
    static constexpr const char* NAME = "name";
    static constexpr const char* ICON = "icon";
    static constexpr const char* HAS_PROGRESS = "has_progress";

    QuestLineInfo(std::string name, std::string icon, bool hasProgress)
        : name(std::move(name)), icon(std::move(icon)), hasProgress(hasProgress) {}

    // "name" and "icon" as stored; "has_progress" true when absent.
    static QuestLineInfo FromDict(const DictPtr& data);
    DictPtr ToDict() const;

    const std::string& Name() const { return name; }
    const std::string& Icon() const { return icon; }
    bool HasProgress() const { return hasProgress; }

  private:
    std::string name;
    std::string icon;
    bool hasProgress = true;
};

}  // namespace town
