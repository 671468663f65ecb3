// The display prototypes of blueprints: sprites, dolls, their offsets and hit areas, costume
// skins, particle requests and drop shadows, filed in the blueprints' invariable properties.
#include <optional>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NotImplementedException.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BasicSprite.h"
#include "presentation/DisplayControllerManager.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/Paperdoll.h"
#include "presentation/PaperdollSkin.h"
#include "presentation/ParticleSystemManager.h"
#include "presentation/QuadHitObject.h"
#include "presentation/SpriteAnimationModel.h"

namespace town {

namespace {

// RegisterDisplayOffset treats this one key differently from every other key, matching it by its
// full text.
constexpr const char* kFlipState = "display.default.flip";

// Each call allocates a vector of its own, so no two properties share one and a later change to
// one cannot reach another.
Value VectorValue(const DictPtr& data, std::string_view key, float missing = 0.0f) {
    auto vector = std::make_shared<platform::Vector3>();
    MVUtils::LoadVector3(*vector, MVUtils::LoadDict(data, key), missing);
    return Value::FromObject(vector);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A state key of display key C: longer than C, beginning with C, with "." right after it.
bool IsStateKey(std::string_view key, std::string_view c) {
    // The length test comes first because it keeps key[c.size()] in range. With c "display", the
    // key "display.default" is a state, while "display" itself and "displayed.x" are not.
    return key.size() > c.size() && StartsWith(key, c) && key[c.size()] == '.';
}

// The blueprint's own "blueprint" property wins when it holds text; otherwise the name is put
// together from the type and the "did" number, with -1 standing in for a missing one. The name
// ends up in log messages and visual names.
std::string NameOf(const Blueprint& blueprint, const DictPtr& data) {
    Value name;
    if (blueprint.Invariable().TryGetValue("blueprint", name) && name.IsString())
        return name.AsString();
    std::optional<std::string> type = MVUtils::TryLoadString(data, "type");
    return EntityTypeNamingHelper::GetBlueprintName(type, MVUtils::LoadInt(data, "did", -1));
}

// A dictionary of text to text, in order; any other value is a type error.
PaperdollSkin::TextMap TextPairs(const DictPtr& pairs) {
    if (!pairs)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    PaperdollSkin::TextMap result;
    for (const auto& [key, value] : *pairs) result.insert_or_assign(key, value.AsString());
    return result;
}

}  // namespace

// Works in two passes. The first builds the prototype from the model entry and files it under
// theKey; the second walks all the data for that display's states and adds them to the prototype.
// The states may stand before or after the model entry in the data, because the second pass starts
// only when the prototype exists.
void EntityManager::LoadDisplayController(const DictPtr& data, const std::string& theKey,
                                          Blueprint& blueprint, DisplayControllerManager*,
                                          Paperdoll::PaperdollType paperdollType) {
    std::string chosen = theKey;
    // The low variant is taken only when the texture detail is at or below Low and the data really
    // has such an entry. The prototype is still filed under theKey, so whoever looks it up need
    // not know which variant was loaded.
    if (static_cast<int32_t>(CommonUtils::TextureLod()) <=
            static_cast<int32_t>(CommonUtils::LevelOfDetail::Low) &&
        data->ContainsKey(theKey + CommonUtils::LOW_RESOURCE_ID))
        chosen = theKey + CommonUtils::LOW_RESOURCE_ID;

    std::shared_ptr<IDisplayController> prototype;
    DictPtr display = MVUtils::LoadDict(data, chosen);
    // Without a model_type nothing is filed under theKey and the prototype stays null, which the
    // state loop below has to cope with.
    if (display && display->ContainsKey("model_type")) {
        std::optional<std::string> modelType = MVUtils::LoadString(display, "model_type");
        if (modelType == "sprite") {
            float scale = MVUtils::TryLoadFloat(display, "scale").value_or(1.0f);
            DictPtr defaultState = MVUtils::LoadDict(data, chosen + ".default");
            if (!defaultState)
                throw NullReferenceException(
                    "Object reference not set to an instance of an object.");
            float width = 0.0f;
            float height = 0.0f;
            // An explicit size needs both entries: a width without a height is ignored and the
            // size comes from the texture instead. With neither source the sprite is 0 x 0.
            if (defaultState->ContainsKey("width") && defaultState->ContainsKey("height")) {
                width = static_cast<float>(MVUtils::LoadInt(defaultState, "width"));
                height = static_cast<float>(MVUtils::LoadInt(defaultState, "height"));
            } else if (defaultState->ContainsKey("texture")) {
                // An unknown sprite is logged by the library and leaves the size 0 x 0.
                std::optional<std::string> texture = MVUtils::LoadString(defaultState, "texture");
                std::optional<Quen::AtlasAndCoords> found =
                    texture ? ZNTextureLibrary::GetAtlasCoords(*texture) : std::nullopt;
                if (found && found->atlasCoords) {
                    const platform::Rect& size = found->atlasCoords->spriteSize;
                    width = static_cast<float>(MVAnimatedSprite::CalcWorldSize(size.width, 1.0));
                    height = static_cast<float>(MVAnimatedSprite::CalcWorldSize(size.height, 1.0));
                }
            }
            // The scale is applied here, before the hit quad is made, so drawing size and quad
            // agree. A 64 x 32 default state with scale 1.5 gives a sprite of 96 x 48.
            prototype = CreateAnimatedSpritePrototype(display, theKey, blueprint, scale * width,
                                                      scale * height, data);
        } else if (modelType == "paperdoll") {
            prototype = CreatePaperdollPrototype(display, theKey, blueprint, paperdollType);
        }
        if (prototype && display->ContainsKey("perspective_in_art"))
            prototype->SetIsPerspectiveInArt(MVUtils::LoadBool(display, "perspective_in_art"));
        // Also reached for a model type that is neither sprite nor paperdoll; the property is then
        // set from a null pointer, and any states are reported below.
        blueprint.Invariable().SetItem(theKey, Value::FromObject(prototype));
    }

    // Limits the log to one message per call, however many states lack a model.
    bool reported = false;
    for (const auto& [key, value] : *data) {
        // Compared with chosen and not theKey, so a low variant brings its own states.
        if (!IsStateKey(key, chosen)) continue;
        if (!prototype) {
            if (!reported)
                MVUtils::ErrorLog(
                    Value("No display model for " + theKey + " of " + NameOf(blueprint, data)));
            reported = true;
            continue;
        }
        DictPtr state = value.AsDictionary();
        // The quad's offset is filed under the full state key: for "display.default" that is
        // "display.default.position_offset", apart from the display's own offset.
        if (state && state->ContainsKey("quad"))
            RegisterDisplayOffset(MVUtils::LoadDict(state, "quad"), key, blueprint);
        prototype->AddDisplayState(state);
    }
}

std::shared_ptr<MVAnimatedSprite> EntityManager::CreateAnimatedSpritePrototype(
    const DictPtr& data, const std::string& theKey, Blueprint& blueprint, float width, float height,
    const DictPtr& fullData) {
    RegisterDisplayOffset(data, theKey, blueprint);
    // Gets the whole data and not the flip entry, because RegisterDisplayOffset looks that entry
    // up by its key.
    if (fullData->ContainsKey(kFlipState)) RegisterDisplayOffset(fullData, kFlipState, blueprint);
    RegisterTextureOrigin(data, theKey, blueprint);
    auto model = std::make_shared<SpriteAnimationModel>();
    model->visualName = theKey + " of " + NameOf(blueprint, fullData);
    // The quad's centre is shifted by half the height: a height of 48 gives an offset of -24.
    auto sprite = std::make_shared<MVAnimatedSprite>(platform::Vector2(0.0f, -height / 2.0f), width,
                                                     height, std::move(model));
    RegisterShareableSpaceSnap(data, blueprint);
    // Has to follow the sprite's construction, since a hit_area entry reshapes the sprite's own
    // hit object.
    RegisterHitArea(data, sprite->HitObject(), theKey, blueprint);
    // The mesh names of every display's states, "thought_display.default" included.
    for (const auto& [key, value] : *fullData)
        if (key.find("display.") != std::string::npos)
            RegisterMeshName(value.AsDictionary(), blueprint, key);
    return sprite;
}

// For callers whose data states the size itself: no scale and no texture lookup is applied. The
// height is read as a whole number, the width as a float.
std::shared_ptr<MVAnimatedSprite> EntityManager::CreateAnimatedSpritePrototype(
    const DictPtr& data, const std::string& theKey, Blueprint& blueprint, const DictPtr& fullData) {
    float width = MVUtils::LoadFloat(data, "width");
    float height = static_cast<float>(MVUtils::LoadInt(data, "height"));
    return CreateAnimatedSpritePrototype(data, theKey, blueprint, width, height, fullData);
}

std::shared_ptr<IDisplayController> EntityManager::CreatePaperdollPrototype(
    const DictPtr& data, const std::string& theKey, Blueprint& blueprint,
    Paperdoll::PaperdollType paperdollType) {
    // Unlike a sprite, a doll takes its size only from its model entry, never from a default state
    // or texture.
    int32_t width = MVUtils::LoadInt(data, "width");
    int32_t height = MVUtils::LoadInt(data, "height");
    RegisterDisplayOffset(data, theKey, blueprint);
    platform::Vector3 displayScale(1.0f, 1.0f, 1.0f);
    if (data->ContainsKey("display_scale"))
        MVUtils::LoadVector3(displayScale, MVUtils::LoadDict(data, "display_scale"), 1.0f);
    // A doll may be flipped unless its data says otherwise.
    bool flippable = MVUtils::TryLoadBool(data, "flippable").value_or(true);
    // Half the height exactly, so the hit quad stands on the node's origin.
    auto doll = std::make_shared<Paperdoll>(
        platform::Vector2(0.0f, -static_cast<float>(height) / 2.0f), static_cast<float>(width),
        static_cast<float>(height), displayScale, flippable, paperdollType);
    RegisterShareableSpaceSnap(data, blueprint);
    RegisterHitArea(data, doll->HitObject(), theKey, blueprint);
    return doll;
}

// An offset in the data is stored for any key. Without one, an ordinary key gets an empty value,
// while the flip key is searched for inside the data and stored only if found there with an
// offset.
void EntityManager::RegisterDisplayOffset(const DictPtr& data, const std::string& theKey,
                                          Blueprint& blueprint) {
    if (data->ContainsKey("position_offset")) {
        blueprint.Invariable().SetItem(theKey + ".position_offset",
                                       VectorValue(data, "position_offset"));
    } else if (theKey == kFlipState) {
        // A flip state (or a flip state's quad) without a flip entry stores nothing.
        const Value* flip = data->Find(kFlipState);
        // The type is tested before the entry is opened, so a flip entry that is no dictionary is
        // passed over.
        if (flip && flip->IsDictionary() && flip->AsDictionary()->ContainsKey("position_offset"))
            blueprint.Invariable().SetItem(std::string(kFlipState) + ".position_offset",
                                           VectorValue(flip->AsDictionary(), "position_offset"));
    } else {
        // Written even though there is no offset, so the property is present and replaces a value
        // left by an earlier registration.
        blueprint.Invariable().SetItem(theKey + ".position_offset", Value());
    }
}

void EntityManager::RegisterTextureOrigin(const DictPtr& data, const std::string& theKey,
                                          Blueprint& blueprint) {
    blueprint.Invariable().SetItem(
        theKey + ".texture_origin",
        data->ContainsKey("texture_origin") ? VectorValue(data, "texture_origin") : Value());
}

// A mesh name takes precedence: when both are given, hit_area is not read. With neither, the hit
// object keeps the size it was constructed with and no mesh_name property is written.
void EntityManager::RegisterHitArea(const DictPtr& data,
                                    const std::shared_ptr<QuadHitObject>& hitObject,
                                    const std::string& theKey, Blueprint& blueprint) {
    if (data->ContainsKey("mesh_name")) {
        blueprint.Invariable().SetItem(theKey + ".mesh_name",
                                       Value(MVUtils::LoadString(data, "mesh_name")));
        // Read only beside a mesh name, as it has no bearing on a plain hit quad.
        if (data->ContainsKey("separate_tap"))
            blueprint.Invariable().SetItem(theKey + ".separate_tap",
                                           MVUtils::LoadBool(data, "separate_tap"));
    } else if (data->ContainsKey("hit_area")) {
        DictPtr hitArea = MVUtils::LoadDict(data, "hit_area");
        DictPtr centerData = MVUtils::LoadDict(hitArea, "center");
        platform::Vector2 center;
        MVUtils::LoadVector2(center, centerData);
        // Changes the hit object in place; a prototype shares it with its clones, so they are
        // tapped by this area too.
        hitObject->Initialize(center, static_cast<float>(MVUtils::LoadInt(hitArea, "width")),
                              static_cast<float>(MVUtils::LoadInt(hitArea, "height")));
        blueprint.Invariable().SetItem(theKey + ".mesh_name", Value());
    }
}

// The property carries no display key, so a blueprint has a single value and the last display that
// states one decides it.
void EntityManager::RegisterShareableSpaceSnap(const DictPtr& data, Blueprint& blueprint) {
    if (data->ContainsKey("shareable_space_snap"))
        blueprint.Invariable().SetItem("shareable_space_snap",
                                       MVUtils::LoadBool(data, "shareable_space_snap"));
}

// Writes nothing when the name is absent, so an entry made earlier by RegisterHitArea survives.
void EntityManager::RegisterMeshName(const DictPtr& data, Blueprint& blueprint,
                                     const std::string& theKey) {
    if (data && data->ContainsKey("mesh_name"))
        blueprint.Invariable().SetItem(theKey + ".mesh_name",
                                       Value(MVUtils::LoadString(data, "mesh_name")));
}

// Turns each costume into a PaperdollSkin and files them together as one dictionary by costume
// name. That happens after the loop, so a costume that throws leaves the property as it was.
void EntityManager::LoadCostumeFromBlueprint(const DictPtr& data, const std::string& theKey,
                                             Blueprint& blueprint, DisplayControllerManager*,
                                             Paperdoll::PaperdollType) {
    // Takes the same parameters as LoadDisplayController but answers to this single key; any other
    // is ignored without an error.
    if (theKey != "costumes") return;
    DictPtr costumes = MVUtils::LoadDict(data, theKey);
    if (!costumes)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    DictPtr skins = Dictionary::Create();
    for (const auto& [costumeName, value] : *costumes) {
        DictPtr costume = value.AsDictionary();
        if (!costume)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        auto skin = std::make_shared<PaperdollSkin>();
        skin->name = costumeName;
        // An empty (or null) skeleton counts as absent: it has no first pair to swap.
        DictPtr skeleton =
            costume->ContainsKey("skeleton") ? MVUtils::LoadDict(costume, "skeleton") : nullptr;
        if (skeleton && skeleton->Count() > 0) {
            // The full map is kept, and its first pair is copied into the two single fields as
            // well.
            skin->skeletons = TextPairs(skeleton);
            skin->skeletonKey = skin->skeletons.begin()->first;
            skin->skeletonReplacement = skin->skeletons.begin()->second;
        }
        if (costume->ContainsKey("props")) {
            // Each prop becomes one text map, in list order.
            ListPtr props = costume->Get("props").AsList();
            if (!props)
                throw NullReferenceException(
                    "Object reference not set to an instance of an object.");
            for (const Value& prop : *props)
                skin->propData.push_back(TextPairs(prop.AsDictionary()));
        }
        skins->Set(costumeName, Value::FromObject(skin));
    }
    blueprint.Invariable().SetItem("costumes", skins);
}

// Each "fx." key yields two properties: "fx.smoke" files its request under that name and its
// offset under "fx.smoke.position_offset". Effects filed before one that throws remain in the
// blueprint.
void EntityManager::LoadEffects(const DictPtr& data, Blueprint& blueprint) {
    for (const auto& [key, value] : *data) {
        if (!StartsWith(key, "fx.")) continue;
        DictPtr effect = value.AsDictionary();
        if (!effect)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        std::optional<std::string> type = MVUtils::LoadString(effect, "type");
        // A type that is none compares unequal as well, so it is refused with an empty name in the
        // message.
        if (type != "particles")
            throw NotImplementedException("fx of type " + type.value_or("") + " not supported.");
        auto request = std::make_shared<ParticleSystemManager::Request>();
        request->effectsName = MVUtils::LoadNullableString(effect, "fx_name");
        request->initialPriority = MVUtils::LoadInt(effect, "initial_priority");
        request->subsequentPriority = MVUtils::LoadInt(effect, "sub_priority");
        request->cyclingPeriod = MVUtils::LoadFloat(effect, "cycling_period");
        // A missing offset becomes a zero vector here, not the empty value RegisterDisplayOffset
        // stores.
        blueprint.Invariable().SetItem(
            key + ".position_offset",
            effect->ContainsKey("position_offset")
                ? VectorValue(effect, "position_offset")
                : Value::FromObject(std::make_shared<platform::Vector3>()));
        blueprint.Invariable().SetItem(key, Value::FromObject(request));
    }
}

// The shadow has half the given size and is shifted by a tenth of that: 100 x 60 gives a 50 x 30
// sprite at (-5, -3).
std::shared_ptr<BasicSprite> EntityManager::CreateDropShadow(float width, float height) {
    float w = width * 0.5f;
    float h = height * 0.5f;
    return std::make_shared<BasicSprite>(std::nullopt, std::string(DROPSHADOW_TEXTURE),
                                         platform::Vector2(w * -0.1f, h * -0.1f), w, h);
}

void RegisterDisplayPrototypes() {
    // The makers are matched by position, so their order must follow the members of Prototypes.
    // The last two have the same signature; swapping them would still compile.
    EntityManager::Prototypes = {
        [] { return std::make_shared<DisplayControllerManager>(); },
        &EntityManager::LoadDisplayController,
        &EntityManager::LoadCostumeFromBlueprint,
        &EntityManager::LoadEffects,
        [](float width, float height) -> std::shared_ptr<IDisplayController> {
            return EntityManager::CreateDropShadow(width, height);
        },
        [](float width, float height) -> std::shared_ptr<IDisplayController> {
            // Full size and shifted by half of it, so 100 x 60 starts at (-50, -30). It is drawn
            // from a material, where the shadow uses a texture.
            return std::make_shared<BasicSprite>(
                std::string(EntityManager::FOOTPRINT_MATERIAL), std::nullopt,
                platform::Vector2(-width / 2.0f, -height / 2.0f), width, height);
        },
    };
}

}  // namespace town
