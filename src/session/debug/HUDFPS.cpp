/*
 * Measures the frame rate and draws it as a small label on a dark box. Update feeds frame times to
 * Sample, which calls Write when a window is full; the drawer registered in Start reads the
 * finished text on each draw.
 */
#include "session/debug/HUDFPS.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Rect.h"

namespace town {

namespace {

constexpr int kFontSize = 16;
constexpr float kLeft = 8.0f;
constexpr float kTop = 8.0f;
constexpr float kWidth = 120.0f;
constexpr float kHeight = 20.0f;

}  // namespace

void HUDFPS::Start() {
    static constexpr std::string_view kNone = "FPS: --";
    // Written before the drawer is added, so the first draw has text. No terminator is copied;
    // length_ marks the end.
    kNone.copy(text_.data(), kNone.size());
    length_ = kNone.size();
    drawer_ = platform::ImmediateGUI::Add([this] {
        const platform::Rect box(kLeft, kTop, kWidth, kHeight);
        platform::ImmediateGUI::DrawRect(box, platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
        platform::ImmediateGUI::Label(box, Text(), kFontSize,
                                      platform::Color(1.0f, 1.0f, 1.0f, 1.0f),
                                      platform::ImmediateGUI::TextAnchor::MiddleCenter);
    });
}

void HUDFPS::Update() {
    if (const platform::Engine* engine = platform::Engine::Current())
        Sample(engine->unscaledDeltaTime());
}

void HUDFPS::OnDestroy() {
    // The drawer captures this object, so it must be removed before the object goes; -1 means none
    // is registered.
    if (drawer_ >= 0) platform::ImmediateGUI::Remove(drawer_);
    drawer_ = -1;
}

void HUDFPS::Sample(double deltaTime) {
    elapsed_ += deltaTime;
    ++frames_;
    if (elapsed_ < kWindow) return;
    // Divides by the time really elapsed, not by kWindow. Four frames of 0.125 s give 4 / 0.5 =
    // 8.0, and one frame of 2 s gives 0.5.
    Write(frames_ / elapsed_);
    elapsed_ = 0.0;
    frames_ = 0;
}

void HUDFPS::Write(double framesPerSecond) {
    const int written = std::snprintf(text_.data(), text_.size(), "FPS: %.1f", framesPerSecond);
    // snprintf returns the length it wanted, which can exceed the buffer, so it is capped at 31
    // characters.
    length_ = written < 0 ? 0 : std::min(static_cast<size_t>(written), text_.size() - 1);
}

}  // namespace town
