/*
 * Turns blueprint state entries into animation settings, one for a state name, and answers
 * questions about a state's quad from them. An entry is read into a fresh setting that is handed
 * to the table only once it is complete. The lookups find the setting again by name, so a state
 * has to be added before its quad is asked for. The entry counter and the reported flag serve only
 * the log lines.
 */
#include "presentation/SpriteAnimationModel.h"

#include <memory>
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "presentation/MVSpriteAnimationSetting.h"

namespace town {

namespace {

// The cast keeps the low eight bits instead of clamping: 255 stays 255, 256 becomes 0 and 300
// becomes 44.
uint8_t LoadByte(const DictPtr& entry, std::string_view key) {
    return static_cast<uint8_t>(MVUtils::LoadInt(entry, key));
}

}  // namespace

void SpriteAnimationModel::AddAnimationDataWithBlueprint(const DictPtr& entry) {
    // Counted before any check, so skipped entries count too and the logged number is the entry's
    // place in the order of calls, starting at 1.
    ++entriesRead_;
    auto setting = std::make_shared<MVSpriteAnimationSetting>();
    // A null entry takes the same way out as one without a name; past the check below, entry can
    // be used without testing it again.
    setting->animName = entry ? MVUtils::TryLoadString(entry, "name") : std::nullopt;
    if (!setting->animName) {
        MVUtils::ErrorLog(Value("Skipped state entry " + std::to_string(entriesRead_) + " of " +
                                visualName + ": it has no \"name\""));
        return;
    }
    const std::string& name = *setting->animName;
    // Tested before the other keys are read, so nothing else in a repeated entry is looked at.
    if (HasAnimation(name)) {
        MVUtils::ErrorLog(Value("Skipped a second state \"" + name + "\" of " + visualName +
                                ": the first one stays"));
        return;
    }
    // Guards the loads below: a key that is absent leaves the field at the setting's own default.
    auto has = [&](std::string_view key) { return entry->ContainsKey(key); };
    if (has("material")) setting->resourceName = MVUtils::TryLoadString(entry, "material");
    if (has("top")) setting->cellTop = MVUtils::LoadFloat(entry, "top");
    if (has("left")) setting->cellLeft = MVUtils::LoadFloat(entry, "left");
    if (has("width")) setting->cellWidth = MVUtils::LoadFloat(entry, "width");
    if (has("height")) setting->cellHeight = MVUtils::LoadFloat(entry, "height");
    if (has("start")) setting->cellStartColumn = MVUtils::LoadInt(entry, "start");
    if (has("columns")) setting->cellColumns = MVUtils::LoadInt(entry, "columns");
    if (has("count")) setting->cellCount = MVUtils::LoadInt(entry, "count");
    if (setting->cellCount < 1) {
        // No cell to show would leave the cell writing without a frame to clamp to.
        MVUtils::WarningLog(Value("State \"" + name + "\" of " + visualName + " has \"count\" " +
                                  std::to_string(setting->cellCount) + "; it reads as 1"));
        setting->cellCount = 1;
    }
    if (has("fps")) setting->framesPerSecond = MVUtils::LoadInt(entry, "fps");
    if (has("timing")) {
        // Any list kind: the elements are converted one by one.
        ListPtr timing = entry->Get("timing").AsList();
        if (!timing)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        for (const Value& element : *timing) {
            // A duration that is not a number counts as 0.
            float duration =
                element.IsNumber() ? static_cast<float>(element.NumberAsDouble()) : 0.0f;
            // The list holds the time at which each cell ends, not its duration. From a total of
            // 0, durations 0.5, 0.25 and 0.25 are stored as 0.5, 0.75 and 1.0; an element that
            // counts as 0 repeats the time before it.
            setting->timingTotal += duration;
            setting->timingList.push_back(setting->timingTotal);
        }
    }
    if (has("loop"))
        setting->loopMode = MVUtils::LoadBool(entry, "loop")
                                ? ULSpriteAnimationSetting::LoopMode::Loop
                                : ULSpriteAnimationSetting::LoopMode::None;
    if (has("fliph")) setting->flipH = MVUtils::LoadBool(entry, "fliph");
    if (has("flipv")) setting->flipV = MVUtils::LoadBool(entry, "flipv");
    if (has("quad")) {
        // A quad may carry only an offset (read by the blueprint loader): its size then keeps
        // the defaults.
        DictPtr quad = MVUtils::LoadDict(entry, "quad");
        // The key alone makes the state count as having a quad, even when no size can be read from
        // it.
        setting->hasQuad = true;
        if (quad && quad->ContainsKey("width")) setting->width = MVUtils::LoadInt(quad, "width");
        if (quad && quad->ContainsKey("height")) setting->height = MVUtils::LoadInt(quad, "height");
    }
    if (has("scale")) MVUtils::LoadVector3(setting->scale, MVUtils::LoadDict(entry, "scale"), 1.0f);
    std::optional<std::string> texture = MVUtils::TryLoadString(entry, "texture");
    if (texture) {
        // The presence of "red_value" decides for the whole tint: without it green, blue and the
        // mask name are ignored. The alpha is fixed at 255.
        if (has("red_value")) {
            setting->mainColor =
                platform::Color32(LoadByte(entry, "red_value"), LoadByte(entry, "green_value"),
                                  LoadByte(entry, "blue_value"), 255);
            setting->maskName = MVUtils::TryLoadString(entry, "mask_name");
        }
        setting->texture = texture;
        // An unknown frame is logged by the library; the entry's material then stays.
        std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(*texture);
        // Has to run after "material" was read, because the atlas name replaces it: with material
        // "a" and a texture found in atlas "b", resourceName ends as "b".
        if (found && found->atlas) setting->resourceName = found->atlas->name;
    }
    // Handed over last, so an exception while reading leaves no half-filled state behind.
    AddSetting(std::move(setting));
}

// The state accessors of the header all go through here. An absent name, a null setting and a
// setting of another kind end in the same exception, since the cast gives null for the last two.
// The reference is good only while the setting exists.
const MVSpriteAnimationSetting& SpriteAnimationModel::Quad(const std::string& name) const {
    auto found = animationHashtable.find(name);
    auto* setting = found == animationHashtable.end()
                        ? nullptr
                        : dynamic_cast<const MVSpriteAnimationSetting*>(found->second.get());
    if (!setting)
        throw KeyNotFoundException("The given key '" + name +
                                   "' was not present in the dictionary.");
    return *setting;
}

void SpriteAnimationModel::ReportMissingState(const std::string& state,
                                              const std::string& defaultState) {
    // The flag belongs to the model, so one line covers every sprite sharing it, and a different
    // missing state later on is not logged either.
    if (missingStateReported_) return;
    missingStateReported_ = true;
    MVUtils::ErrorLog(Value("Neither state \"" + state + "\" nor the default state \"" +
                            defaultState + "\" of " + visualName +
                            " exists; the sprite is hidden"));
}

}  // namespace town
