// The flip-book part both animated sprites share: a grid of equal frames, shown one at a time by
// resumable routines on the sprite, repeated as the wrap mode says.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/atlas/MeshArrays.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/animation/WrapMode.h"

namespace town {

// Base is ZNSprite or ZNAtlasSprite; the two instantiations live in FlipbookSprite.cpp.
template <class Base>
class FlipbookSprite : public Base {
  public:
    class FrameLayout {
      public:
        // Pixel size of one frame.
        platform::Vector2 size{50.0f, 50.0f};
        // Columns x rows of the grid.
        platform::Vector2 layout{4.0f, 3.0f};
        // Number of frames; below 1 means columns x rows.
        int32_t count = 0;
    };

    FrameLayout frameLayout;
    int32_t framesPerSecond = 10;
    bool startAutomatically = true;
    // The frame last shown by a playing routine.
    int32_t currentFrame = 0;
    // Built by Load; none before.
    std::shared_ptr<std::vector<platform::Rect>> frames;
    platform::WrapMode wrapMode = platform::WrapMode::Loop;
    // True while an animation runs; clearing it ends the running routines at their next step.
    bool IsPlaying = false;
    // Seconds a frame stays: 1 / framesPerSecond, set when the sprite becomes active.
    float sleep = 0.0f;
    // The routine the last StartAnimation chose.
    std::function<platform::Routine()> animFunc;

    int32_t FrameCount() const { return frames ? static_cast<int32_t>(frames->size()) : 0; }

    // Starts the routine of the wrap mode; another value starts the one chosen last. Does not
    // stop a running animation. A layout without frames plays nothing.
    void StartAnimation();
    // Stops every routine the sprite started; IsPlaying stays as it is.
    void StopAnimation();
    // Pushes the frame's uvs alone into the mesh; nothing for a frame without uvs.
    void SetFrame(int32_t frame);
    // The four uvs of the frame in the quad's vertex order; none (warning "frame <n> out of
    // range") for a frame that does not exist.
    virtual UVArray FrameUVs(int32_t frame) = 0;

    platform::Routine PlayForward(int32_t start);
    platform::Routine PlayBackward(int32_t start);
    platform::Routine AnimateDefault();
    platform::Routine AnimateClamp();
    platform::Routine AnimateLoop();
    platform::Routine AnimatePingPong();

    void Load() override;
    void AssembleMesh() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  protected:
    // The frame rectangle of grid cell (row, column), in the subclass's units.
    virtual platform::Rect FrameRect(int32_t row, int32_t column) = 0;
    // The frame grid from frameLayout; an error when it gives no frame.
    void BuildFrames();
    // Logs "frame <n> out of range" and answers false when the frame does not exist.
    bool FrameExists(int32_t frame) const;
};

}  // namespace town
