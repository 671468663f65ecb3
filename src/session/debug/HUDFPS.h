// The debug menu's frame-rate readout: frames per second in a corner of the screen.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"

namespace town {

// Counts the frames of each half second of unscaled time and shows their rate until the next
// window ends; the text is written only when a window ends, so the frames allocate nothing.
class HUDFPS : public platform::Component {
  public:
    // The length of a counting window, in seconds.
    static constexpr double kWindow = 0.5;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A frame of this length; Update samples the running engine's unscaled frame time.
    void Sample(double deltaTime);
    // "FPS: " and the last finished window's rate with one decimal; "FPS: --" before one.
    std::string_view Text() const { return {text_.data(), length_}; }

  private:
    void Write(double framesPerSecond);

    double elapsed_ = 0.0;
    int frames_ = 0;
    std::array<char, 32> text_{};
    size_t length_ = 0;
    int drawer_ = -1;
};

}  // namespace town
