// The device quality settings as they were, for tests whose settings load reloads them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/CommonUtils.h"

namespace town::test {

// Taken when made; Restore puts them back.
struct QualitySettingsState {
    int32_t memoryLevel = CommonUtils::MemoryLevel;
    std::optional<CommonUtils::TextMap> textureOverrides = CommonUtils::TextureOverrides;
    std::optional<CommonUtils::TextMap> commonProperties = CommonUtils::CommonProperties;
    CommonUtils::DeviceLevels currentLevels = CommonUtils::CurrentLevels;
    std::array<int32_t, 4> memoryRanges = CommonUtils::QualityMemoryRanges;
    bool isLoaded = CommonUtils::isLoaded;
    bool firstLODLog = CommonUtils::firstLODLog;

    void Restore() const {
        CommonUtils::MemoryLevel = memoryLevel;
        CommonUtils::TextureOverrides = textureOverrides;
        CommonUtils::CommonProperties = commonProperties;
        CommonUtils::CurrentLevels = currentLevels;
        CommonUtils::QualityMemoryRanges = memoryRanges;
        CommonUtils::isLoaded = isLoaded;
        CommonUtils::firstLODLog = firstLODLog;
    }
};

}  // namespace town::test
