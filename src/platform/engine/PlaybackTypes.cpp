// Clip decoders and the template fields of the playback components.
#include "platform/engine/PlaybackTypes.h"

#include <memory>
#include <string>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioClipReader.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/FieldCodec.h"

namespace town::platform {

namespace {

// One entry of an animation's clip list: the clip and the name it plays under.
struct AnimationClipSlot {
    // Parse fills this from the "name" key, or from the clip's own name when that is missing or
    // empty.
    std::string name;
    std::shared_ptr<AnimationClip> clip;
};

}  // namespace

// Has to stand before RegisterComponents, whose "clips" property uses the slot type: a
// specialisation must be declared before the first use that would instantiate the general
// template.
template <>
struct FieldCodec<AnimationClipSlot> : PlainFieldCodec<AnimationClipSlot> {
    // Accepts two forms: an object with a "clip" key and an optional "name", or a bare clip value.
    static AnimationClipSlot Parse(const JsonNode& node, TemplateReadContext& context) {
        using ClipCodec = FieldCodec<std::shared_ptr<AnimationClip>>;
        AnimationClipSlot slot;
        // An object without "clip" is not taken as a slot. It goes whole to the clip codec below,
        // even if it has a "name".
        if (node.IsObject() && node.Get("clip")) {
            JsonReading::CheckKeys(node, {"name", "clip"});
            if (const JsonNode* name = node.Get("name")) {
                slot.name = JsonReading::At("name", [&] { return JsonReading::String(*name); });
            }
            slot.clip = JsonReading::At(
                "clip", [&] { return ClipCodec::Parse(*node.Get("clip"), context); });
        } else {
            slot.clip = ClipCodec::Parse(node, context);
        }
        // Runs for both forms, so a bare clip plays under its own name. With no clip and no name
        // the slot's name stays empty.
        if (slot.name.empty() && slot.clip) slot.name = slot.clip->name;
        return slot;
    }
};

std::vector<AssetFormats::Format> PlaybackTypes::Formats() {
    std::vector<AssetFormats::Format> formats;
    // Ties the reader's extension to the AudioClip type. The callback passes the caller's error
    // string on to the reader and wraps the result with the path from the context.
    formats.push_back({AudioClipReader::kExtension, typeid(AudioClip),
                       [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                          std::string& error) -> Asset {
                           return Asset(AudioClipReader::Read(bytes, context, error), context.path);
                       }});
    return formats;
}

// Maps template keys to component members. Field binds a data member directly, while Property goes
// through a getter and a setter, for values that the component exposes only by methods.
void PlaybackTypes::RegisterComponents() {
    ComponentRegistry::Register<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Field("cullingType", &Animation::cullingType)
        .Property<std::vector<AnimationClipSlot>>(
            "clips",
            [](const Animation& a) {
                // Rebuilds the list from the animation's states, using each state's name and not
                // the clip's, so a clip added under another name keeps it.
                std::vector<AnimationClipSlot> slots;
                for (const auto& state : a.states())
                    slots.push_back({state->name(), state->clip()});
                return slots;
            },
            [](Animation& a, std::vector<AnimationClipSlot> slots) {
                for (auto& slot : slots) {
                    // A slot whose clip is null is skipped. The others are added in list order,
                    // and nothing here removes clips the animation already has. Moving the clip
                    // pointer out leaves slot.name intact, since Parse has already settled the
                    // name.
                    if (slot.clip) a.AddClip(std::move(slot.clip), slot.name);
                }
            });
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Property<bool>(
            "emissionEnabled", [](const ParticleSystem& p) { return p.emissionEnabled(); },
            [](ParticleSystem& p, bool on) { p.SetEmissionEnabled(on); });
    // Its one key goes through SetEmit, as "emissionEnabled" above goes through
    // SetEmissionEnabled.
    ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter")
        .Property<bool>(
            "emit", [](const ParticleEmitter& p) { return p.emit(); },
            [](ParticleEmitter& p, bool on) { p.SetEmit(on); });
    // Volume and pitch are applied by SetVolume and SetPitch, so whatever those setters do also
    // happens when a template is read; clip, loop and playOnAwake are written straight to their
    // members.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, float v) { s.SetVolume(v); })
        .Property<float>(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, float v) { s.SetPitch(v); });
}

}  // namespace town::platform
