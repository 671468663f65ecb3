/*
 * Drives one quad through the cells of a sprite sheet. An animation's settings are first copied
 * out of the model, then SetupSprite picks the material and the atlas frame, and UpdateSprite
 * turns the elapsed time into a cell and its corners into texture coordinates. That order matters,
 * since UpdateSprite reads the copied settings and the atlas frame without looking either up
 * again. OnUpdate repeats just the last step while the animation runs, and Sample goes through all
 * three for a chosen position without switching playback on.
 */
#include "presentation/ULSpriteAnimController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "gui/toolkit/atlas/AtlasAndCoords.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/ULSpriteAnimModelInterface.h"

namespace town {

namespace {

constexpr const char* kMaskedSheetShader = "Custom/TwoImageColorOverlay";
constexpr int kFallbackFrameRate = 60;

// Gives null when there is no filter or the filter sits on no object, so callers need a single
// test.
std::shared_ptr<platform::MeshRenderer> RendererOf(const std::shared_ptr<platform::MeshFilter>& q) {
    platform::SceneObject* object = q ? q->sceneObject() : nullptr;
    return object ? object->GetComponent<platform::MeshRenderer>() : nullptr;
}

// A mask texture by the bare name of an asset: no folder, no extension.
std::shared_ptr<platform::Texture2D> MaskTexture(const std::string& name) {
    // For example "sheets/hero.png" is loaded as "Masks/hero".
    return platform::Resources::Load<platform::Texture2D>(
        "Masks/" + std::filesystem::path(name).stem().string());
}

}  // namespace

ULSpriteAnimController::ULSpriteAnimController(std::vector<int32_t> uvToVertMap,
                                               std::shared_ptr<ULSpriteAnimModelInterface> model,
                                               std::shared_ptr<platform::MeshFilter> quad)
    : uvToVertMap(std::move(uvToVertMap)),
      animationModel(std::move(model)),
      quad(std::move(quad)) {}

bool ULSpriteAnimController::HasAnimation(const std::string& name) const {
    return animationModel && animationModel->HasAnimation(name);
}

// The name is checked first because the table's queries throw for a name they don't hold. The
// fields are copied, so later changes to the table show only once the animation is applied again.
void ULSpriteAnimController::ApplyAnimation(const std::string& name) {
    if (!HasAnimation(name)) return;
    const ULSpriteAnimModelInterface& m = *animationModel;
    ULSpriteAnimationSetting& s = currentAnimationSetting;
    s.animName = name;
    s.resourceName = m.GetResourceName(name);
    s.texture = m.GetTextureName(name);
    s.cellTop = m.CellTop(name);
    s.cellLeft = m.CellLeft(name);
    s.cellWidth = m.CellWidth(name);
    s.cellHeight = m.CellHeight(name);
    s.cellStartColumn = m.CellStartColumn(name);
    s.cellColumns = m.CellColumns(name);
    s.cellCount = m.CellCount(name);
    s.framesPerSecond = m.FramesPerSecond(name);
    s.timingTotal = m.TimingTotal(name);
    s.timingList = m.TimingList(name);
    s.loopMode = m.Loop(name) ? ULSpriteAnimationSetting::LoopMode::Loop
                              : ULSpriteAnimationSetting::LoopMode::None;
    s.flipH = m.FlipH(name);
    s.flipV = m.FlipV(name);
    s.mainColor = m.MainColor(name);
    s.maskName = m.MaskName(name);
}

void ULSpriteAnimController::PlayAnimation(const std::string& name) {
    if (!HasAnimation(name)) return;
    ApplyAnimation(name);
    animate = true;
    // Time restarts at 0 even when the same animation is already running.
    StartAnim();
}

void ULSpriteAnimController::StopAnimation(const std::string& name) {
    // Stopping by name affects only the current animation. The quad keeps the cell it last showed.
    if (currentAnimationSetting.animName == name) animate = false;
}

// The position is a fraction of the running time: 8 cells at 4 frames per second last 2 seconds,
// so 0.5 gives 1 second and cell 4. At 1.0 a looping sheet wraps round to its first cell, while
// one that plays once shows its last.
void ULSpriteAnimController::Sample(const std::string& name, float position) {
    ApplyAnimation(name);
    SetupSprite();
    const ULSpriteAnimationSetting& s = currentAnimationSetting;
    // A sheet without a frame rate has one place to show: its first cell.
    elapsed = s.framesPerSecond != 0 ? static_cast<float>(s.cellCount) /
                                           static_cast<float>(s.framesPerSecond) * position
                                     : 0.0f;
    UpdateSprite();
}

float ULSpriteAnimController::NormalizedTimePerFrame(const std::string& name) const {
    if (!HasAnimation(name)) return 0.0f;
    platform::Engine* engine = platform::Engine::Current();
    int rate = engine ? engine->targetFrameRate() : -1;
    // A negative rate means that no target is set, or that there is no engine to ask.
    if (rate < 0) rate = kFallbackFrameRate;
    // The share of the whole animation that one application frame covers. With 5 cells at 10
    // frames per second and a target of 60 this is 10 / 60 * 1 / 5, about 0.033: the animation
    // lasts half a second, or 30 application frames.
    return static_cast<float>(animationModel->FramesPerSecond(name)) / static_cast<float>(rate) *
           (1.0f / static_cast<float>(animationModel->CellCount(name)));
}

void ULSpriteAnimController::StartAnim() {
    elapsed = 0.0f;
    // Must come before UpdateSprite, which maps the cell through the atlas frame found here.
    SetupSprite();
    UpdateSprite();
}

void ULSpriteAnimController::OnUpdate(float deltaTime) {
    // Time is added even while the animation is switched off, so enabling it again goes on from
    // the time passed and not from where it stopped.
    elapsed += deltaTime;
    if (animate && currentAnimationSetting.cellCount > 1) UpdateSprite();
}

void ULSpriteAnimController::SetupSprite() {
    const ULSpriteAnimationSetting& s = currentAnimationSetting;
    // Cleared first, so that a sheet without an atlas entry isn't mapped through the frame of the
    // one before.
    sheetAtlas_.reset();
    sheetFrame_.reset();
    if (s.texture) {
        std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(*s.texture);
        if (found && found->atlas && found->atlasCoords) {
            sheetAtlas_ = found->atlas;
            sheetFrame_ = found->atlasCoords;
            if (s.maskName) {
                // The masked sheet is a texture of its own: its cells map against the whole
                // atlas, in a frame of this controller's, and the shared entry stays intact
                // for every other sprite and GUI image drawing that frame.
                sheetFrame_ = std::make_shared<Quen::AtlasCoords>(*found->atlasCoords);
                sheetFrame_->frame = platform::Rect(0.0f, 0.0f, sheetAtlas_->meta.size.width,
                                                    sheetAtlas_->meta.size.height);
            }
        }
    }
    std::optional<std::string> materialName =
        animationModel ? animationModel->GetMaterialName(s.animName.value_or("")) : std::nullopt;
    // Without a material name the renderer keeps the material it has, but the atlas frame above is
    // already in place for UpdateSprite.
    if (!materialName) return;
    material = TextureLibrarian::LookUp(*materialName);
    std::shared_ptr<platform::MeshRenderer> renderer = RendererOf(quad);
    // A masked sheet needs the looked-up material too: if that is missing, no masked one is made
    // either.
    if (!material || !renderer) return;
    if (!s.texture || !s.maskName) {
        renderer->SetSharedMaterial(material);
        return;
    }
    CreateMaterial(*renderer, s);
}

void ULSpriteAnimController::CreateMaterial(platform::MeshRenderer& renderer,
                                            const ULSpriteAnimationSetting& setting) {
    // A new material for each setup, so its tint and textures belong to this quad's renderer and
    // leave the looked-up material alone.
    auto masked = std::make_shared<platform::Material>(platform::Shader::Find(kMaskedSheetShader));
    masked->SetTexture(platform::Material::kMainTex, MaskTexture(setting.texture.value_or("")));
    masked->SetTexture("_AlphaTex", MaskTexture(setting.maskName.value_or("")));
    const platform::Color32& c = setting.mainColor;
    // Colour bytes from 0 to 255 become fractions from 0 to 1, so 51 turns into 0.2.
    masked->SetColor(platform::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
    renderer.SetSharedMaterial(std::move(masked));
}

// Works in three steps: bring elapsed into the animation's length, find the frame, then turn its
// grid cell into corners. The shortened elapsed is stored back, so a looping time doesn't keep
// growing.
void ULSpriteAnimController::UpdateSprite() {
    const ULSpriteAnimationSetting& s = currentAnimationSetting;
    seconds_per_frame = s.framesPerSecond != 0 ? 1.0f / static_cast<float>(s.framesPerSecond) : 0;
    const bool loop = s.loopMode == ULSpriteAnimationSetting::LoopMode::Loop;
    if (s.timingTotal != 0.0f) {
        elapsed = loop ? std::fmod(elapsed, s.timingTotal) : std::min(elapsed, s.timingTotal);
        // std::fmod keeps the sign of its first operand, so a negative time is moved up by one
        // full length.
        if (elapsed < 0.0f) elapsed += s.timingTotal;
        // Counts the frames that have already ended. With end times 0.1, 0.3 and 0.6, an elapsed
        // time of 0.35 has passed two of them and shows frame 2.
        frame = static_cast<float>(std::count_if(s.timingList.begin(), s.timingList.end(),
                                                 [this](float end) { return end < elapsed; }));
    } else if (!loop) {
        // Holds at the end: 8 cells at 4 frames per second stop at 2 seconds, which gives frame 8,
        // and the clamp below makes that 7, the last cell.
        elapsed = std::min(elapsed, static_cast<float>(s.cellCount) * seconds_per_frame);
        frame = seconds_per_frame > 0.0f ? elapsed / seconds_per_frame : 0.0f;
    } else if (seconds_per_frame > 0.0f) {
        // The same 8 cells looping at 2.5 seconds wrap to 0.5 and show frame 2.
        elapsed = std::fmod(elapsed, static_cast<float>(s.cellCount) * seconds_per_frame);
        frame = elapsed / seconds_per_frame;
    } else {
        elapsed = 0.0f;
        frame = 0.0f;
    }
    // The inner maximum keeps the upper bound from falling below 0 when there are no cells, as
    // std::clamp requires.
    frame = std::clamp(frame, 0.0f, static_cast<float>(std::max(0, s.cellCount - 1)));

    // Cells are counted along the rows from the start column. Frame 5 with start column 2 is cell
    // 7, which in a grid of 4 columns lies in column 3 of row 1. The frame may have a fraction,
    // which the two floors drop.
    const float cell = frame + static_cast<float>(s.cellStartColumn);
    const float columns = static_cast<float>(std::max(1, s.cellColumns));
    const float column = std::floor(std::fmod(cell, columns));
    const float row = std::floor(cell / columns);
    const float left = column * s.cellWidth + s.cellLeft;
    const float right = left + s.cellWidth;
    // Cell offsets run down from the top while v runs up, hence the subtraction. With cellTop 0
    // and cellHeight 0.25, row 1 reaches from v 0.75 down to 0.5.
    const float top = 1.0f - (s.cellTop + s.cellHeight * row);
    const float bottom = top - s.cellHeight;
    float u1 = s.flipH ? right : left;
    float u2 = s.flipH ? left : right;
    float v1 = s.flipV ? bottom : top;
    float v2 = s.flipV ? top : bottom;
    // The cell is a fraction of the sheet up to here. This fits it into the sheet's place in the
    // atlas, after the flips have swapped the edges.
    if (sheetAtlas_ && sheetFrame_) sheetAtlas_->AdjustUVsToFrame(*sheetFrame_, u1, u2, v1, v2);
    uvOrder = {platform::Vector2(u1, v1), platform::Vector2(u2, v1), platform::Vector2(u1, v2),
               platform::Vector2(u2, v2)};
    // Entries of a four-element map index the corners directly and must lie between 0 and 3. A map
    // of 2, 3, 0, 1 gives the first vertex the corner (u1, v2).
    for (size_t i = 0; i < uvs.size(); ++i)
        uvs[i] =
            uvToVertMap.size() == 4 ? uvOrder[static_cast<size_t>(uvToVertMap[i])] : uvOrder[i];
    if (!quad) return;
    std::shared_ptr<platform::Mesh> mesh = quad->sharedMesh();
    // Only a mesh that already has four coordinates is written, one for each corner.
    if (mesh && mesh->uv().size() == 4) mesh->SetUV(uvs);
}

}  // namespace town
