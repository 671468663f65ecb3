// Stand-in for full-screen video playback: records each video it is asked to play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace town::platform {

class FullScreenVideo {
  public:
    enum class ControlMode { Full, Minimal, CancelOnInput, Hidden };

    struct Playback {
        std::string path;
        uint32_t backgroundRgba;  // 0x000000ff is opaque black
        ControlMode mode;
        bool operator==(const Playback&) const = default;
    };

    // Plays at once and returns when done (headless: immediately). True when the video could be
    // played (the configured answer, true by default).
    static bool Play(const std::string& path, uint32_t backgroundRgba = 0x000000ff,
                     ControlMode mode = ControlMode::CancelOnInput);
    static std::vector<Playback> Requests();
    static void SetAnswer(bool answer);
    static void Reset();
};

}  // namespace town::platform
