// The template fields of the toolkit's components.
#include "gui/toolkit/ToolkitComponents.h"

#include "gui/toolkit/FileSystemBundle.h"
#include "gui/toolkit/ToolkitFieldCodecs.h"
#include "gui/toolkit/atlas/ZNAnimatedAtlasSprite.h"
#include "gui/toolkit/atlas/ZNAnimatedSprite.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameSprite.h"
#include "gui/toolkit/atlas/ZNGraphSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/atlas/ZNTiledSprite.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

using platform::ComponentRegistry;

// The sprite settings every sprite type takes.
template <class T>
platform::ComponentTypeBuilder<T> SpriteFields(const char* name) {
    // T has to be ZNSprite or derive from it, since the fields are given as ZNSprite's members.
    // The builder is returned so the caller can add T's own.
    auto builder = ComponentRegistry::Register<T>(name);
    // The quoted names are the ones templates use, so renaming a member should leave its string
    // alone.
    builder.Field("size", &ZNSprite::size)
        .Field("lockAspect", &ZNSprite::lockAspect)
        .Field("scale", &ZNSprite::scale)
        .Field("pivot", &ZNSprite::pivot)
        .Field("color", &ZNSprite::color);
    return builder;
}

// Puts three atlas settings after the five every sprite has, so a type registered through it
// starts with eight. T must be ZNAtlasSprite or derive from it.
template <class T>
platform::ComponentTypeBuilder<T> AtlasSpriteFields(const char* name) {
    auto builder = SpriteFields<T>(name);
    builder.Field("sprite", &ZNAtlasSprite::sprite)
        .Field("nonAtlasName", &ZNAtlasSprite::nonAtlasName)
        .Field("atlasIndex", &ZNAtlasSprite::atlasIndex);
    return builder;
}

// The flip-book settings of either animated sprite.
template <class T>
void AnimationFields(platform::ComponentTypeBuilder<T>&& builder) {
    // These go through T, not a shared base, because each animated sprite has its own FrameLayout
    // type. Taking the builder as a temporary lets the calls below nest the helpers.
    builder.Field("frameLayout", &T::frameLayout)
        .Field("framesPerSecond", &T::framesPerSecond)
        .Field("startAutomatically", &T::startAutomatically)
        .Field("wrapMode", &T::wrapMode);
}

}  // namespace

void ToolkitComponents::Register() {
    // ZNSprite is the first type registered here, so its presence stands for the whole set, the
    // bundle's included.
    if (ComponentRegistry::Find("ZNSprite")) return;
    SpriteFields<ZNSprite>("ZNSprite");
    AtlasSpriteFields<ZNAtlasSprite>("ZNAtlasSprite");
    AnimationFields(SpriteFields<ZNAnimatedSprite>("ZNAnimatedSprite"));
    // Twelve fields in all: five of the sprite, three of the atlas sprite and four of the
    // animation.
    AnimationFields(AtlasSpriteFields<ZNAnimatedAtlasSprite>("ZNAnimatedAtlasSprite"));
    SpriteFields<ZNFrameSprite>("ZNFrameSprite").Field("padding", &ZNFrameSprite::padding);
    AtlasSpriteFields<ZNFrameAtlasSprite>("ZNFrameAtlasSprite")
        .Field("padding", &ZNFrameAtlasSprite::padding);
    SpriteFields<ZNGraphSprite>("ZNGraphSprite")
        .Field("yMin", &ZNGraphSprite::yMin)
        .Field("yMax", &ZNGraphSprite::yMax)
        .Field("deskew", &ZNGraphSprite::deskew)
        .Field("samplesPerPoint", &ZNGraphSprite::samplesPerPoint)
        .Field("lineWidth", &ZNGraphSprite::lineWidth)
        .Field("pointSpacing", &ZNGraphSprite::pointSpacing);
    SpriteFields<ZNTiledSprite>("ZNTiledSprite")
        .Field("tileSize", &ZNTiledSprite::tileSize)
        .Field("tileScale", &ZNTiledSprite::tileScale)
        .Field("tileOffset", &ZNTiledSprite::tileOffset);
    ComponentRegistry::Register<ZNTextureLibrary>("ZNTextureLibrary")
        .Field("textureAtlases", &ZNTextureLibrary::textureAtlases)
        .Field("fontMaps", &ZNTextureLibrary::fontMaps)
        .Field("materialPrototype", &ZNTextureLibrary::materialPrototype);
    // The bundle keeps its registration in its own class; being past the check at the top, the
    // call is skipped with the rest when the set is known.
    FileSystemBundle::RegisterComponentType();
}

}  // namespace town
