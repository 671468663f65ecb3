// How templates give the toolkit's configured records: library atlases, frame records and
// 9-slice borders.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAnimatedAtlasSprite.h"
#include "gui/toolkit/atlas/ZNAnimatedSprite.h"
#include "gui/toolkit/atlas/ZNFrameSprite.h"
#include "platform/engine/resources/FieldCodec.h"

namespace town::platform {

// {"name", "jsonFileName", "texturePathName", "addToSpriteMap", "useSingleTexture",
// "materialTextures"}, every key optional; null is none. Each copy of a template owns atlases
// of its own, made from the configured values.
template <>
struct FieldCodec<std::shared_ptr<Quen::TextureAtlas>> {
    struct Config {
        std::string name;
        std::string jsonFileName;
        std::string texturePathName;
        bool addToSpriteMap = false;
        bool useSingleTexture = false;
        std::vector<std::string> materialTextures;
    };
    static constexpr bool kHoldsObjects = false;
    using Stored = std::optional<Config>;
    static Stored Parse(const JsonNode& node, TemplateReadContext& context);
    static std::shared_ptr<Quen::TextureAtlas> Make(const Stored& stored, const ReferenceMap&);
    static std::shared_ptr<Quen::TextureAtlas> Copy(
        const std::shared_ptr<Quen::TextureAtlas>& value, const ReferenceMap&);
};

// {"name", "coords": [x, y, width, height]}; null is no record.
template <>
struct FieldCodec<std::shared_ptr<Quen::SpriteCoordinates>> {
    static constexpr bool kHoldsObjects = false;
    using Stored = std::optional<Quen::SpriteCoordinates>;
    static Stored Parse(const JsonNode& node, TemplateReadContext& context);
    static std::shared_ptr<Quen::SpriteCoordinates> Make(const Stored& stored, const ReferenceMap&);
    static std::shared_ptr<Quen::SpriteCoordinates> Copy(
        const std::shared_ptr<Quen::SpriteCoordinates>& value, const ReferenceMap&);
};

// {"left", "right", "top", "bottom"}, each optional.
template <>
struct FieldCodec<ZNFrameSprite::Padding> : PlainFieldCodec<ZNFrameSprite::Padding> {
    static ZNFrameSprite::Padding Parse(const JsonNode& node, TemplateReadContext& context);
};

// {"size": [w, h], "layout": [columns, rows], "count"}, each optional; one reader for the
// layout class of either animated sprite.
template <class Layout>
struct FrameLayoutCodec : PlainFieldCodec<Layout> {
    static Layout Parse(const JsonNode& node, TemplateReadContext& context);
};
template <>
struct FieldCodec<ZNAnimatedSprite::FrameLayout> : FrameLayoutCodec<ZNAnimatedSprite::FrameLayout> {
};
template <>
struct FieldCodec<ZNAnimatedAtlasSprite::FrameLayout>
    : FrameLayoutCodec<ZNAnimatedAtlasSprite::FrameLayout> {};

}  // namespace town::platform
