// Building the frame grid and stepping through it with routines, for both animated sprites.
#include "gui/toolkit/atlas/FlipbookSprite.h"

#include <string>

#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

using platform::Routine;
using platform::WaitForSeconds;
using platform::WrapMode;

template <class Base>
void FlipbookSprite<Base>::StartAnimation() {
    if (FrameCount() < 1) return;  // an empty layout would loop within one frame for ever
    switch (static_cast<int32_t>(wrapMode)) {
        case static_cast<int32_t>(WrapMode::Default):
            // animFunc holds a maker of routines, not a running one: each call creates a fresh
            // routine that begins at its first frame, which is why a stored choice can be started
            // again later.
            animFunc = [this] { return AnimateDefault(); };
            break;
        case static_cast<int32_t>(WrapMode::Once):
        case static_cast<int32_t>(WrapMode::ClampForever):
            animFunc = [this] { return AnimateClamp(); };
            break;
        case static_cast<int32_t>(WrapMode::Loop):
            animFunc = [this] { return AnimateLoop(); };
            break;
        case static_cast<int32_t>(WrapMode::PingPong):
            animFunc = [this] { return AnimatePingPong(); };
            break;
        default:
            if (!animFunc) {
                MVUtils::ErrorLog(
                    Value("Unknown wrap mode " + std::to_string(static_cast<int32_t>(wrapMode))));
                return;
            }
            break;
    }
    // Reached with animFunc set in every case, since the default branch returns when nothing was
    // chosen before.
    this->StartRoutine(animFunc());
}

template <class Base>
void FlipbookSprite<Base>::StopAnimation() {
    this->StopAllRoutines();
}

template <class Base>
void FlipbookSprite<Base>::SetFrame(int32_t frame) {
    // For a frame without uvs the mesh is left alone and goes on showing what it showed before.
    UVArray frameUVs = FrameUVs(frame);
    if (!frameUVs) return;
    ZNSprite::MeshUpdate uvsOnly;
    uvsOnly.SetUVs(frameUVs);
    this->UpdateMesh(uvsOnly);
}

template <class Base>
bool FlipbookSprite<Base>::FrameExists(int32_t frame) const {
    // The test of frames comes first, so a sprite that has not been loaded gets the warning too.
    if (frames && frame >= 0 && frame < FrameCount()) return true;
    MVUtils::WarningLog(Value("frame " + std::to_string(frame) + " out of range"));
    return false;
}

// Shows the frames from start to the last, each followed by a wait, the last one included: 12
// frames at 0.1 s take about 1.2 s. FrameCount and IsPlaying are read again after each wait, so a
// cleared flag or a shorter frame list ends the pass there.
template <class Base>
Routine FlipbookSprite<Base>::PlayForward(int32_t start) {
    for (int32_t i = start; i < FrameCount() && IsPlaying; ++i) {
        currentFrame = i;
        SetFrame(i);
        co_await WaitForSeconds{sleep};
    }
}

// Stops above frame 0, because the forward pass that follows in AnimatePingPong shows it. A start
// of 0 or less shows nothing and does not wait.
template <class Base>
Routine FlipbookSprite<Base>::PlayBackward(int32_t start) {
    for (int32_t i = start; i > 0 && IsPlaying; --i) {
        currentFrame = i;
        SetFrame(i);
        co_await WaitForSeconds{sleep};
    }
}

template <class Base>
Routine FlipbookSprite<Base>::AnimateDefault() {
    IsPlaying = true;
    co_await PlayForward(0);
    // Puts the first frame back once the pass is over, also when the pass ended early through
    // IsPlaying.
    SetFrame(0);
    IsPlaying = false;
}

// Leaves the mesh untouched after the pass, so the last frame shown stays visible.
template <class Base>
Routine FlipbookSprite<Base>::AnimateClamp() {
    IsPlaying = true;
    co_await PlayForward(0);
    IsPlaying = false;
}

template <class Base>
Routine FlipbookSprite<Base>::AnimateLoop() {
    IsPlaying = true;
    // Frames dropped while running would make the pass end without a wait: stop instead.
    while (IsPlaying && FrameCount() > 0) co_await PlayForward(0);
}

template <class Base>
Routine FlipbookSprite<Base>::AnimatePingPong() {
    IsPlaying = true;
    while (IsPlaying && FrameCount() > 0) {
        co_await PlayForward(0);
        // Begins one before the last frame, which the forward pass has just shown. Four frames run
        // 0 1 2 3 2 1 and then 0 again, so neither end is shown twice in a row. A single frame
        // gives start -1 and only the forward pass waits.
        co_await PlayBackward(FrameCount() - 2);
    }
}

template <class Base>
void FlipbookSprite<Base>::BuildFrames() {
    const auto columns = static_cast<int32_t>(frameLayout.layout.x);
    const auto rows = static_cast<int32_t>(frameLayout.layout.y);
    if (frameLayout.count < 1) {
        // The derived count is stored in the layout itself: 4 x 3 gives 12, and a later build
        // finds 12 as if it had been set by hand.
        frameLayout.count = static_cast<int32_t>(frameLayout.layout.x * frameLayout.layout.y);
    }
    if (frameLayout.count < 1) {
        MVUtils::ErrorLog(Value("frame layout gives no frames: " + this->name()));
        // An empty list rather than none: Start then does not load again, and StartAnimation sees
        // zero frames and plays nothing.
        frames = std::make_shared<std::vector<platform::Rect>>();
        return;
    }
    frames = std::make_shared<std::vector<platform::Rect>>(static_cast<size_t>(frameLayout.count));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            // Row by row from the first cell: with 4 columns, row 1 and column 2 give index 6.
            const int32_t index = r * columns + c;
            // A count below the grid size leaves the last cells unused; with 10 frames in 4 x 3
            // the filling stops at row 2, column 2.
            if (index >= frameLayout.count) return;
            (*frames)[static_cast<size_t>(index)] = FrameRect(r, c);
        }
    }
}

// The grid has to exist before AssembleMesh, which asks for the uvs of currentFrame.
template <class Base>
void FlipbookSprite<Base>::Load() {
    BuildFrames();
    this->loaded = true;
    AssembleMesh();
}

template <class Base>
void FlipbookSprite<Base>::AssembleMesh() {
    ZNSprite::MeshUpdate assembly;
    // Vertices and colours are computed into the sprite's own arrays first; the update below is
    // then given those same arrays.
    ZNSprite::BuildVerts(this->size, this->scale, *this->verts);
    ZNSprite::BuildColors(this->color, *this->colors);
    assembly.SetVerts(this->verts);
    assembly.SetNormals(this->normals);
    assembly.SetColors(this->colors);
    assembly.SetTris(ZNSprite::BuildTris());
    // Without the frame's uvs the rest is pushed all the same.
    if (UVArray frameUVs = FrameUVs(currentFrame)) assembly.SetUVs(frameUVs);
    this->UpdateMesh(assembly);
}

// IsPlaying is reset here because OnDisable stops the routines without clearing it. The wait is
// computed only here, so a new framesPerSecond counts from the next enabling; 10 gives 0.1 s.
template <class Base>
void FlipbookSprite<Base>::OnEnable() {
    IsPlaying = false;
    Base::OnEnable();
    sleep = 1.0f / static_cast<float>(framesPerSecond);
}

template <class Base>
void FlipbookSprite<Base>::Start() {
    // Loading comes before the start, since StartAnimation returns at once without frames. A
    // sprite loaded earlier keeps its grid.
    if (!frames) Load();
    if (startAutomatically) StartAnimation();
}

template <class Base>
void FlipbookSprite<Base>::OnDisable() {
    this->StopAllRoutines();
    Base::OnDisable();
}

// The member bodies are visible only in this file, so a further base class needs its own line here
// to link.
template class FlipbookSprite<ZNSprite>;
template class FlipbookSprite<ZNAtlasSprite>;

}  // namespace town
