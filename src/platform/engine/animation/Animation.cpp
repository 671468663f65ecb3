// Playing, fading, queueing and sampling clips, and delivering their events.
#include "platform/engine/animation/Animation.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// Keeps a list of named clip states, starts, fades and stops them on request, and moves them
// through time. Play and CrossFade only set up a state; Step then advances the enabled ones, poses
// the bones, sends the events passed and finally starts queued clips whose layer is free. States
// are found by name and names stay unique, and the queue holds names rather than states, so each
// entry is looked up again when its turn comes. The enabled flag of a state is what counts as
// playing throughout.
std::string Weight(float weight) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", weight);
    return buffer;
}

}  // namespace

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& newName) {
    if (!newClip) {
        Warn("Animation: no clip given to add as '" + newName + "'");
        return;
    }
    auto state = std::make_shared<AnimationState>(newName, std::move(newClip));
    // Replacing in place keeps names unique and the order of the list. A pointer a caller still
    // holds to the old state no longer affects this component, while a queued entry of that name
    // will play the new clip.
    for (auto& existing : states_) {
        if (existing->name() == newName) {
            existing = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
    std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
}

void Animation::RemoveClip(const std::shared_ptr<AnimationClip>& removed) {
    // The names are collected first because RemoveClip erases from states_, which would invalidate
    // a loop running over it.
    std::vector<std::string> names;
    for (const auto& s : states_) {
        if (s->clip() == removed) names.push_back(s->name());
    }
    for (const auto& name : names) RemoveClip(name);
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    auto state = GetState(name);
    return state ? state->clip() : nullptr;
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

bool Animation::Play(PlayMode mode) {
    if (!clip) {
        Warn("Animation: no default clip to play");
        return false;
    }
    // The default clip is added only when its name is free; a state already registered under that
    // name is played as it is.
    if (!GetState(clip->name)) AddClip(clip, clip->name);
    return Play(clip->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    auto state = GetState(name);
    if (!state) {
        Warn("Animation: no clip named '" + std::string(name) + "' to play");
        return false;
    }
    StopOthers(*state, mode);
    // Only a stopped state goes back to 0, so calling Play for the same clip every frame does not
    // restart it.
    if (!state->enabled) state->SetTime(0.0);
    state->enabled = true;
    state->weight = 1.0f;
    // Without this, a state that an earlier CrossFade is fading out would go on fading and be
    // stopped by Step despite this Play.
    state->CancelFade();
    log_.Add("play " + state->name());
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    // Written as a negation so that NaN, like zero and negative lengths, also switches at once
    // through Play.
    if (!(fadeLength > 0.0f)) {
        Play(name, mode);
        return;
    }
    auto state = GetState(name);
    if (!state) {
        Warn("Animation: no clip named '" + std::string(name) + "' to cross-fade to");
        return;
    }
    for (const auto& other : states_) {
        if (other == state || !other->enabled) continue;
        if (mode == PlayMode::StopAll || other->layer == state->layer) {
            // The final true asks for a stop when the fade ends: StepFade then reports it and Step
            // resets the state.
            other->FadeTo(0.0f, fadeLength, true);
        }
    }
    // A stopped clip enters at weight 0 so that it blends in from nothing. One already playing,
    // perhaps half faded out, keeps its time and weight here and so does not jump.
    if (!state->enabled) {
        state->SetTime(0.0);
        state->weight = 0.0f;
        state->enabled = true;
    }
    state->FadeTo(1.0f, fadeLength, false);
    log_.Add("crossfade " + state->name() + " " + PlaybackLog::Seconds(fadeLength));
}

std::shared_ptr<AnimationState> Animation::PlayQueued(std::string_view name, QueueMode queue,
                                                      PlayMode mode) {
    // A fade length of 0 makes CrossFade hand over to Play when the clip's turn comes.
    return Enqueue(name, 0.0f, queue, mode);
}

std::shared_ptr<AnimationState> Animation::CrossFadeQueued(std::string_view name, float fadeLength,
                                                           QueueMode queue, PlayMode mode) {
    return Enqueue(name, fadeLength, queue, mode);
}

std::shared_ptr<AnimationState> Animation::Enqueue(std::string_view name, float fadeLength,
                                                   QueueMode queue, PlayMode mode) {
    auto state = GetState(name);
    if (!state) {
        Warn("Animation: no clip named '" + std::string(name) + "' to queue");
        return nullptr;
    }
    // The clip's own state counts as well, so queueing a clip that is playing makes it run again
    // after it ends.
    if (queue == QueueMode::PlayNow || !LayerBusy(state->layer)) {
        CrossFade(name, fadeLength, mode);
        return state;
    }
    queue_.push_back({state->name(), fadeLength, mode});
    log_.Add("queue " + state->name());
    return state;
}

void Animation::Stop() {
    for (const auto& s : states_) s->Reset();
    // Left in place, the queue would start its clips in the next Step, as every layer is now free.
    queue_.clear();
    log_.Add("stop");
}

void Animation::Stop(std::string_view name) {
    auto state = GetState(name);
    if (!state) return;
    state->Reset();
    std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
    log_.Add("stop " + state->name());
}

void Animation::Rewind() {
    // Nothing is stopped and the queue is kept; playing clips go on from the start.
    for (const auto& s : states_) s->SetTime(0.0);
}

void Animation::Rewind(std::string_view name) {
    if (auto state = GetState(name)) state->SetTime(0.0);
}

void Animation::Sample() {
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        log_.Add("sample " + s->name() + " " +
                 PlaybackLog::Seconds(s->PoseTime(EffectiveWrapMode(*s))) + " weight " +
                 Weight(s->weight));
    }
    Pose();
}

void Animation::Pose() {
    SceneObject* owner = sceneObject();
    if (owner == nullptr) return;
    // poseTimes_ runs parallel to states_, so a disabled state still takes a slot, filled with 0,
    // to keep the indexes matching.
    poseTimes_.resize(states_.size());
    bool curves = false;
    for (size_t i = 0; i < states_.size(); ++i) {
        const AnimationState& s = *states_[i];
        poseTimes_[i] = s.enabled ? s.PoseTime(EffectiveWrapMode(s)) : 0.0;
        curves = curves || (s.enabled && !s.clip()->curves().empty());
    }
    // With no curves in any enabled state the poser is not called, and the bones are left as they
    // are.
    if (curves) poser_.Pose(*owner, states_, poseTimes_);
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    auto state = GetState(name);
    return state && state->enabled;
}

WrapMode Animation::EffectiveWrapMode(const AnimationState& state) const {
    // The state's own mode wins, then the component's; if both are Default the clip plays once.
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

void Animation::OnEnable() {
    // Testing the clip here avoids the warning Play would log for a component that has none.
    if (playAutomatically && clip) Play();
}

void Animation::LateUpdate() {
    if (Engine* engine = Engine::Current()) Step(engine->deltaTime());
}

void Animation::Step(double seconds) {
    // Culling pauses the whole step: fades, events and queued clips wait along with the clip
    // times.
    if (cullingType == AnimationCullingType::BasedOnRenderers && !AnyRendererVisible()) return;
    // Kept between frames so a frame without events or endings allocates nothing; a copy of
    // the states, as receivers may add or remove clips while events are sent.
    std::vector<AnimationEvent>& fired = fired_;
    std::vector<std::string>& endings = endings_;
    std::vector<std::shared_ptr<AnimationState>>& states = stepping_;
    fired.clear();
    endings.clear();
    states.assign(states_.begin(), states_.end());
    for (const auto& state : states) {
        if (!state->enabled) continue;
        // Advance appends to the shared list, so only entries from this index on belong to this
        // state. If the first state adds two events, the second begins at 2 and tags fired[2]
        // onwards.
        size_t before = fired.size();
        bool ended = state->Advance(seconds, EffectiveWrapMode(*state), fired);
        for (size_t i = before; i < fired.size(); ++i) fired[i].animationState = state;
        if (ended) {
            // The reset comes before the events are sent, so a receiver of the clip's last event
            // already finds it stopped and may play it again.
            state->Reset();
            endings.push_back("end " + state->name());
        } else if (state->StepFade(seconds)) {
            state->Reset();
            endings.push_back("stop " + state->name() + " (faded)");
        }
    }
    // Bones are posed before the events go out, so receivers see this step's pose.
    Pose();
    for (const auto& event : fired) {
        log_.Add("event " + event.animationState->name() + " " + PlaybackLog::Seconds(event.time) +
                 " " + event.functionName + " \"" + event.stringParameter + "\"");
        SceneObject* owner = sceneObject();
        if (owner == nullptr) return;
        owner->SendMessage(event.functionName, std::any(event), true);
    }
    // Endings are logged after the events, so a clip's "event" lines come before its "end" line.
    for (auto& line : endings) log_.Add(std::move(line));
    // No state is kept alive by the copies past the step.
    states.clear();
    fired.clear();
    // Runs last so that layers freed by endings or by event receivers are seen as free in the same
    // step. A clip started here first advances in the next one.
    StartQueued();
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode) {
    for (const auto& other : states_) {
        if (other.get() == &keep) continue;
        if (mode == PlayMode::StopAll || other->layer == keep.layer) other->Reset();
    }
}

// A clip that is fading out is still enabled and keeps its layer busy until the fade stops it.
bool Animation::LayerBusy(int32_t layer) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& s) { return s->enabled && s->layer == layer; });
}

void Animation::StartQueued() {
    // The index moves on only past an entry that must wait, because erasing one brings the next to
    // the same place. With two clips queued for a free layer, the first starts and makes the layer
    // busy, so the second stays.
    for (size_t i = 0; i < queue_.size();) {
        auto state = GetState(queue_[i].name);
        if (!state) {
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (LayerBusy(state->layer)) {
            ++i;
            continue;
        }
        // The entry is copied out before it is erased, since CrossFade still needs its name, fade
        // length and mode.
        Queued next = queue_[i];
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        CrossFade(next.name, next.fadeLength, next.mode);
    }
}

bool Animation::AnyRendererVisible() const {
    SceneObject* owner = sceneObject();
    if (owner == nullptr) return false;
    // The walk over the children is repeated only when the owner's version has changed; otherwise
    // the stored answer is used.
    if (drawnVersion_ != owner->drawnBelowVersion()) {
        drawn_ = AnyVisibleBelow(*owner);
        drawnVersion_ = owner->drawnBelowVersion();
    }
    return drawn_;
}

bool Animation::AnyVisibleBelow(const SceneObject& object) {
    // An inactive object ends the search for its whole subtree, whatever its children hold.
    if (!object.activeInHierarchy()) return false;
    for (const auto& component : object.components()) {
        const auto* renderer = dynamic_cast<const Renderer*>(component.get());
        if (renderer && renderer->isVisible()) return true;
    }
    for (const auto& child : object.children()) {
        if (AnyVisibleBelow(*child)) return true;
    }
    return false;
}

void Animation::Warn(const std::string& text) const { LogSink::Warning(name() + ": " + text); }

}  // namespace town::platform
