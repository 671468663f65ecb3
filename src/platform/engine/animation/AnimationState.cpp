// Clip time under the wrap modes, the events passed in a step, and weight fades.
#include "platform/engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace town::platform {

namespace {

// Frame times add up in steps such as 0.1, so "at the end" and "at an event" allow for the
// rounding of those sums.
constexpr double kEpsilon = 1e-5;
// A step that spans more repeats than this (a long stall over a short clip) delivers the
// events of the last ones only.
constexpr int64_t kMaxRepeatsPerStep = 64;

}  // namespace

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {
    if (!clip_) clip_ = std::make_shared<AnimationClip>();
    wrapMode = clip_->wrapMode;
}

void AnimationState::SetTime(double time) {
    time_ = std::isfinite(time) && time > 0.0 ? time : 0.0;
    fresh_ = true;
}

double AnimationState::normalizedTime() const {
    double length = clip_->length;
    return length > 0.0 ? time_ / length : 0.0;
}

void AnimationState::SetNormalizedTime(double normalized) {
    SetTime(normalized * std::max(0.0, static_cast<double>(clip_->length)));
}

double AnimationState::PoseTime(WrapMode mode) const {
    double length = std::max(0.0, static_cast<double>(clip_->length));
    if (length <= 0.0) return 0.0;
    switch (mode) {
        case WrapMode::Loop:
            return std::fmod(time_, length);
        case WrapMode::PingPong: {
            double segment = std::floor(time_ / length);
            double within = time_ - segment * length;
            return static_cast<int64_t>(segment) % 2 == 0 ? within : length - within;
        }
        default:
            return std::clamp(time_, 0.0, length);
    }
}

bool AnimationState::Advance(double seconds, WrapMode mode, std::vector<AnimationEvent>& passed) {
    if (mode == WrapMode::Default) mode = WrapMode::Once;
    double length = std::max(0.0, static_cast<double>(clip_->length));
    double from = time_;
    bool inclusive = fresh_;
    fresh_ = false;
    double delta = seconds * speed;
    if (!(delta >= 0.0)) {  // backwards (or not a number): no events
        time_ = std::isfinite(delta) ? std::max(0.0, time_ + delta) : time_;
        return false;
    }
    double to = from + delta;
    time_ = to;

    // Whether a point of the state's time lies in this step's window.
    auto inWindow = [&](double point, double upTo) {
        bool afterStart = inclusive ? point >= from - kEpsilon : point > from + kEpsilon;
        return afterStart && point <= upTo + kEpsilon;
    };
    const auto& events = clip_->events();

    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        double upTo = std::min(to, length);
        for (const auto& e : events) {
            if (e.time <= length + kEpsilon && inWindow(e.time, upTo)) passed.push_back(e);
        }
        return mode == WrapMode::Once && to >= length - kEpsilon;
    }

    if (length <= kEpsilon) {  // nothing to repeat: events at the start only, once
        for (const auto& e : events) {
            if (std::abs(e.time) <= kEpsilon && inclusive) passed.push_back(e);
        }
        return false;
    }
    int64_t first =
        std::max<int64_t>(0, static_cast<int64_t>(std::floor((from - kEpsilon) / length)));
    int64_t last = static_cast<int64_t>(std::floor((to + kEpsilon) / length));
    first = std::max(first, last - kMaxRepeatsPerStep);
    for (int64_t k = first; k <= last; ++k) {
        double start = static_cast<double>(k) * length;
        bool backward = mode == WrapMode::PingPong && k % 2 == 1;
        if (!backward) {
            for (const auto& e : events) {
                if (e.time < -kEpsilon || e.time > length + kEpsilon) continue;
                // In ping-pong the turn at the start belongs to the backward run before it.
                if (mode == WrapMode::PingPong && k > 0 && e.time <= kEpsilon) continue;
                if (inWindow(start + std::clamp<double>(e.time, 0.0, length), to)) {
                    passed.push_back(e);
                }
            }
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                const auto& e = *it;
                if (e.time < -kEpsilon || e.time >= length - kEpsilon) continue;
                if (inWindow(start + length - std::clamp<double>(e.time, 0.0, length), to)) {
                    passed.push_back(e);
                }
            }
        }
    }
    return false;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero) {
    targetWeight_ = target;
    stopAtZero_ = stopAtZero;
    fading_ = true;
    if (seconds > 0.0f) {
        fadeRate_ = std::abs(target - weight) / seconds;
    } else {
        weight = target;
        fadeRate_ = 0.0f;
    }
}

bool AnimationState::StepFade(double seconds) {
    if (!fading_) return false;
    double step = static_cast<double>(fadeRate_) * std::max(0.0, seconds);
    double gap = static_cast<double>(targetWeight_) - weight;
    if (std::abs(gap) <= step + 1e-6) {
        weight = targetWeight_;
        fading_ = false;
        return stopAtZero_ && targetWeight_ <= 0.0f;
    }
    weight += static_cast<float>(gap > 0.0 ? step : -step);
    return false;
}

void AnimationState::Reset() {
    enabled = false;
    weight = 0.0f;
    time_ = 0.0;
    fresh_ = true;
    fading_ = false;
}

}  // namespace town::platform
