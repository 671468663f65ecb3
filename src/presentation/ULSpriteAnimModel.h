// The table of named sprite-sheet animations of one visual.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/ULSpriteAnimModelInterface.h"
#include "presentation/ULSpriteAnimationSetting.h"

namespace town {

// Answers the controller's queries from a table of shared settings. Apart from HasAnimation and
// GetMaterialName, the queries go through At and so throw for a missing name, which is why a
// caller checks HasAnimation first. Settings are shared and not copied on filing, so a change to
// one shows in the next query.
class ULSpriteAnimModel : public ULSpriteAnimModelInterface {
  public:
    using AnimationTable = tsl::ordered_map<std::string, std::shared_ptr<ULSpriteAnimationSetting>>;

    // Starts empty, so HasAnimation is false for any name until the table is filled, for instance
    // by a derived class through AddSetting.
    ULSpriteAnimModel() = default;
    // Each setting under its name; a second one of a name already filed is an
    // ArgumentException.
    explicit ULSpriteAnimModel(
        const std::vector<std::shared_ptr<ULSpriteAnimationSetting>>& settings);
    // Takes the table as it stands: the keys aren't compared with the animName of their settings,
    // and the checks of AddSetting don't run.
    explicit ULSpriteAnimModel(AnimationTable table) : animationHashtable(std::move(table)) {}

    std::optional<std::string> GetMaterialName(const std::string& name) const override;
    std::optional<std::string> GetResourceName(const std::string& name) const override {
        return At(name).resourceName;
    }
    std::optional<std::string> GetTextureName(const std::string& name) const override {
        return At(name).texture;
    }
    bool HasAnimation(const std::string& name) const override {
        return animationHashtable.find(name) != animationHashtable.end();
    }
    float CellTop(const std::string& name) const override { return At(name).cellTop; }
    float CellLeft(const std::string& name) const override { return At(name).cellLeft; }
    float CellWidth(const std::string& name) const override { return At(name).cellWidth; }
    float CellHeight(const std::string& name) const override { return At(name).cellHeight; }
    // Added to the frame number before the controller splits it into row and column, so a start of
    // 5 in a grid of 4 columns begins in column 1 of row 1.
    int32_t CellStartColumn(const std::string& name) const override {
        return At(name).cellStartColumn;
    }
    int32_t CellColumns(const std::string& name) const override { return At(name).cellColumns; }
    int32_t CellCount(const std::string& name) const override { return At(name).cellCount; }
    // A value of 0 is allowed: the controller then takes each frame as lasting no time and, unless
    // there are timings, stays on the first cell.
    int32_t FramesPerSecond(const std::string& name) const override {
        return At(name).framesPerSecond;
    }
    float TimingTotal(const std::string& name) const override { return At(name).timingTotal; }
    // Refers to the list inside the setting, so it is valid only while that setting lives and its
    // list is unchanged. The controller copies it at once.
    const std::vector<float>& TimingList(const std::string& name) const override {
        return At(name).timingList;
    }
    bool Loop(const std::string& name) const override {
        return At(name).loopMode == ULSpriteAnimationSetting::LoopMode::Loop;
    }
    bool FlipH(const std::string& name) const override { return At(name).flipH; }
    bool FlipV(const std::string& name) const override { return At(name).flipV; }
    platform::Color32 MainColor(const std::string& name) const override {
        return At(name).mainColor;
    }
    std::optional<std::string> MaskName(const std::string& name) const override {
        return At(name).maskName;
    }

    // The ordered map keeps its entries in the order they were added.
    AnimationTable animationHashtable;

  protected:
    // Files a setting under its name; a name already present is an ArgumentException.
    void AddSetting(std::shared_ptr<ULSpriteAnimationSetting> setting);

  private:
    // The animation of that name; a missing one is a KeyNotFoundException.
    const ULSpriteAnimationSetting& At(const std::string& name) const;
};

}  // namespace town
