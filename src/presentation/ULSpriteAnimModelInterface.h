// What a sprite-sheet controller reads of its animation table: each field of a named animation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color32.h"

namespace town {

// Every query but HasAnimation and GetMaterialName expects a name the table holds.
class ULSpriteAnimModelInterface {
  public:
    virtual ~ULSpriteAnimModelInterface() = default;

    // "Materials/lod/" + the resource name when the animation draws an atlas frame, else the
    // resource name; none when the animation or its resource name is missing.
    virtual std::optional<std::string> GetMaterialName(const std::string& name) const = 0;
    virtual std::optional<std::string> GetResourceName(const std::string& name) const = 0;
    virtual std::optional<std::string> GetTextureName(const std::string& name) const = 0;
    virtual bool HasAnimation(const std::string& name) const = 0;
    virtual float CellTop(const std::string& name) const = 0;
    virtual float CellLeft(const std::string& name) const = 0;
    virtual float CellWidth(const std::string& name) const = 0;
    virtual float CellHeight(const std::string& name) const = 0;
    virtual int32_t CellStartColumn(const std::string& name) const = 0;
    virtual int32_t CellColumns(const std::string& name) const = 0;
    virtual int32_t CellCount(const std::string& name) const = 0;
    virtual int32_t FramesPerSecond(const std::string& name) const = 0;
    virtual float TimingTotal(const std::string& name) const = 0;
    virtual const std::vector<float>& TimingList(const std::string& name) const = 0;
    // True for LoopMode::Loop.
    virtual bool Loop(const std::string& name) const = 0;
    virtual bool FlipH(const std::string& name) const = 0;
    virtual bool FlipV(const std::string& name) const = 0;
    virtual platform::Color32 MainColor(const std::string& name) const = 0;
    virtual std::optional<std::string> MaskName(const std::string& name) const = 0;
};

}  // namespace town
