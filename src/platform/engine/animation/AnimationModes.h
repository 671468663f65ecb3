// How animation clips mix, what starting one stops, when a queued one starts, and culling.
#pragma once

#include <cstdint>

namespace town::platform {

// How a playing clip mixes with the others of its layer.
enum class AnimationBlendMode : int32_t { Blend = 0, Additive = 1 };

// What starting a clip stops: the other clips of its layer, or every other clip.
enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };

// When a queued clip starts: once the clips of its layer have completed, or at once.
enum class QueueMode : int32_t { CompleteOthers = 0, PlayNow = 2 };

// Whether an animation advances while none of its renderers is seen by a camera.
enum class AnimationCullingType : int32_t { AlwaysAnimate = 0, BasedOnRenderers = 1 };

}  // namespace town::platform
