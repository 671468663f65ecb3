// Easing curves over (start, end, t) with t = elapsed / duration, not clamped: the HUD's slides,
// the quest column and the world bars ease their motion with them.
#pragma once

namespace town {

class Easing {
  public:
    using Method = float (*)(float start, float end, float t);

    static float Linear(float start, float end, float t);
    // Overshoots backwards first, with the constant 1.70158.
    static float EaseInBack(float start, float end, float t);
    // Overshoots past the end, with the constant 1.4.
    static float EaseOutBack(float start, float end, float t);
    static float EaseOutElastic(float start, float end, float t);
    static float EaseInCirc(float start, float end, float t);
};

}  // namespace town
