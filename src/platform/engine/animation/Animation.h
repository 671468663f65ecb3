// The animation component: clips by name, played, cross-faded, queued and sampled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PlaybackLog.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationModes.h"
#include "platform/engine/animation/AnimationPoser.h"
#include "platform/engine/animation/AnimationState.h"

namespace town::platform {

// Each clip added under a name gets a state (AnimationState). Playing states advance on scaled
// game time in LateUpdate, after every Update and routine of the frame, so a clip started in
// either advances in that same frame. Events a state passes are sent, after all states have
// advanced, by method name to the components of this object; then queued clips whose layer
// has nothing playing start. What the component does is kept in a short log.
class Animation : public Component {
  public:
    // The default clip: Play() without a name plays it (adding it under its name when needed),
    // and with playAutomatically it plays whenever the component is enabled.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    // Used by states whose own wrap mode is Default; Default here means Once.
    WrapMode wrapMode = WrapMode::Default;
    // BasedOnRenderers: nothing advances while no renderer of the object or its children was
    // seen by a camera in the last frame.
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

    // Adds a clip under a name, replacing (and stopping) a state of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& newName);
    void RemoveClip(std::string_view name);
    // Removes every state that plays the clip.
    void RemoveClip(const std::shared_ptr<AnimationClip>& clip);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Null when no clip has the name.
    std::shared_ptr<AnimationState> GetState(std::string_view name) const;
    std::shared_ptr<AnimationState> operator[](std::string_view name) const {
        return GetState(name);
    }
    // In the order the clips were added.
    const std::vector<std::shared_ptr<AnimationState>>& states() const { return states_; }

    // Starts the clip at full weight and stops the others of its layer (or all); a clip that
    // is already playing goes on from its time. False (logged) when no clip has the name.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the clip in and the others of its layer (or all) out over fadeLength seconds; the
    // ones faded out stop. A clip that is not playing starts from 0.
    void CrossFade(std::string_view name, float fadeLength = 0.3f,
                   PlayMode mode = PlayMode::StopSameLayer);
    // Starts the clip once nothing plays on its layer (at once when nothing does, or with
    // PlayNow). Null (logged) when no clip has the name.
    std::shared_ptr<AnimationState> PlayQueued(std::string_view name,
                                               QueueMode queue = QueueMode::CompleteOthers,
                                               PlayMode mode = PlayMode::StopSameLayer);
    std::shared_ptr<AnimationState> CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                                    QueueMode queue = QueueMode::CompleteOthers,
                                                    PlayMode mode = PlayMode::StopSameLayer);
    // Stops and rewinds every clip and forgets the queue.
    void Stop();
    // Stops and rewinds one clip and drops it from the queue.
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Poses the bones below the object from the enabled states at their current times now
    // (and logs each state's pose time and weight); delivers no events. Each frame's advance
    // poses them too.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The wrap mode a state plays with.
    WrapMode EffectiveWrapMode(const AnimationState& state) const;

    // e.g. "play walk", "crossfade run 0.300", "queue wave", "event walk 0.500 Step \"left\"",
    // "end wave", "stop run (faded)", "sample walk 0.250 weight 1.00".
    std::vector<std::string> Log() const { return log_.Lines(); }
    void ClearLog() { log_.Clear(); }

    void OnEnable() override;
    void LateUpdate() override;
    // One advance of every playing state by `seconds` (LateUpdate passes the frame's time).
    void Step(double seconds);

  private:
    struct Queued {
        std::string name;
        float fadeLength = 0.0f;
        PlayMode mode = PlayMode::StopSameLayer;
    };

    void StopOthers(const AnimationState& keep, PlayMode mode);
    bool LayerBusy(int32_t layer) const;
    std::shared_ptr<AnimationState> Enqueue(std::string_view name, float fadeLength,
                                            QueueMode queue, PlayMode mode);
    void StartQueued();
    bool AnyRendererVisible() const;
    static bool AnyVisibleBelow(const SceneObject& object);
    void Warn(const std::string& text) const;
    // The enabled states' curves into the bones.
    void Pose();

    std::vector<std::shared_ptr<AnimationState>> states_;
    std::vector<Queued> queue_;
    PlaybackLog log_;
    AnimationPoser poser_;
    // Per state, the clip time posed; kept to spare a frame's allocation.
    std::vector<double> poseTimes_;
    std::vector<AnimationEvent> fired_;
    std::vector<std::string> endings_;
    std::vector<std::shared_ptr<AnimationState>> stepping_;
    // Whether anything of the object was drawn, as last worked out, under the object's
    // drawn-below version: the walk over a large subtree is done again only when that changes.
    mutable uint64_t drawnVersion_ = 0;
    mutable bool drawn_ = false;
};

}  // namespace town::platform
