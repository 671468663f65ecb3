// Animation clip descriptions to AnimationClip objects.
#include "platform/engine/resources/AnimationClipReader.h"

#include <cmath>
#include <limits>

#include "platform/engine/resources/JsonReading.h"

namespace town::platform {

namespace {

// Builds an AnimationClip from a JSON clip description through small readers, one per piece, that
// throw ResourceFormatError on bad input. Read reads the length first, because ReadCurve and
// ReadKeys need it as the upper bound for key times. Control then goes down from curve to channel
// to key, with JsonReading::At given the key or index at each level. The helpers share no state:
// the length is passed along as an argument and results come back by value, so the clip is changed
// only in Read.
WrapMode ReadWrapMode(const JsonNode& node) {
    if (node.IsString()) {
        auto mode = WrapModes::FromName(node.AsString());
        if (!mode) throw ResourceFormatError("unknown wrap mode '" + node.AsString() + "'");
        return *mode;
    }
    // Being within 0 to 8 is not enough: the number must also equal one of the five enumerators
    // listed below. Casting it straight to WrapMode could produce a value that matches none of
    // them.
    int64_t number = JsonReading::Integer(node, 0, 8);
    for (WrapMode mode : {WrapMode::Default, WrapMode::Once, WrapMode::Loop, WrapMode::PingPong,
                          WrapMode::ClampForever}) {
        if (static_cast<int64_t>(mode) == number) return mode;
    }
    throw ResourceFormatError("unknown wrap mode " + std::to_string(number));
}

// Both required keys are looked up before anything is read, so a missing one is reported ahead of
// a badly typed one. An optional parameter that is absent leaves the field as AnimationEvent
// initialises it.
AnimationEvent ReadEvent(const JsonNode& node) {
    JsonReading::Object(node);
    JsonReading::CheckKeys(
        node, {"time", "functionName", "stringParameter", "floatParameter", "intParameter"});
    const JsonNode* time = node.Get("time");
    const JsonNode* function = node.Get("functionName");
    if (!time) throw ResourceFormatError("missing key 'time'");
    if (!function) throw ResourceFormatError("missing key 'functionName'");
    AnimationEvent event;
    event.time = JsonReading::At("time", [&] { return JsonReading::Float(*time); });
    event.functionName =
        JsonReading::At("functionName", [&] { return JsonReading::String(*function); });
    if (const JsonNode* s = node.Get("stringParameter")) {
        event.stringParameter =
            JsonReading::At("stringParameter", [&] { return JsonReading::String(*s); });
    }
    if (const JsonNode* f = node.Get("floatParameter")) {
        event.floatParameter =
            JsonReading::At("floatParameter", [&] { return JsonReading::Float(*f); });
    }
    if (const JsonNode* i = node.Get("intParameter")) {
        // The bounds are exactly those of int32_t, so narrowing the accepted number cannot change
        // its value.
        event.intParameter = static_cast<int32_t>(JsonReading::At("intParameter", [&] {
            return JsonReading::Integer(*i, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max());
        }));
    }
    return event;
}

// Shared by the three channels: T is the key's value type and value is the callable that turns a
// JSON node into it. Keys are appended in file order, never sorted, and an empty array gives an
// empty channel.
template <typename T, typename F>
std::vector<BoneCurve::Key<T>> ReadKeys(const JsonNode& node, float length, F&& value) {
    std::vector<BoneCurve::Key<T>> keys;
    const auto& items = JsonReading::Array(node).items();
    for (size_t i = 0; i < items.size(); ++i) {
        JsonReading::At(JsonReading::Index(i), [&] {
            const JsonNode& key = JsonReading::Object(items[i]);
            JsonReading::CheckKeys(key, {"time", "value"});
            const JsonNode* time = key.Get("time");
            const JsonNode* v = key.Get("value");
            if (!time) throw ResourceFormatError("missing key 'time'");
            if (!v) throw ResourceFormatError("missing key 'value'");
            BoneCurve::Key<T> read;
            read.time = JsonReading::At("time", [&] { return JsonReading::Float(*time); });
            // Both ends are allowed: with a length of 1.5, keys at 0 and 1.5 pass and one at 1.6
            // throws. A clip of length 0 can therefore hold just one key per channel, at time 0.
            if (read.time < 0.0f || read.time > length) {
                throw ResourceFormatError("outside the clip's length", "time");
            }
            // Since keys holds only accepted entries, comparing with the last one is enough to
            // keep the whole list rising. Times 0, 0.5, 0.5 fail at the third key, so neighbouring
            // keys always have a gap above zero between them.
            if (!keys.empty() && read.time <= keys.back().time) {
                throw ResourceFormatError("not after the previous key", "time");
            }
            read.value = JsonReading::At("value", [&] { return value(*v); });
            keys.push_back(read);
        });
    }
    return keys;
}

Quaternion ReadRotation(const JsonNode& node) {
    // The number of components decides the meaning: [0, 90, 0] is taken as Euler angles, while an
    // array of another size goes to ReadQuaternion.
    if (JsonReading::Array(node).items().size() == 3) {
        return Quaternion::Euler(JsonReading::ReadVector3(node));
    }
    Quaternion q = JsonReading::ReadQuaternion(node);
    const float norm = Quaternion::Dot(q, q);
    // norm is the squared length, so the limit of 1e-12 refuses quaternions no longer than about
    // 1e-6, which have no usable direction to normalise. [0, 0, 0, 2] gives 4 and becomes [0, 0,
    // 0, 1]. The negated comparison also catches NaN, and isfinite catches squares that overflow a
    // float, such as those of 1e20.
    if (!(norm > 1e-12f) || !std::isfinite(norm)) throw ResourceFormatError("not a rotation");
    return Quaternion::Normalize(q);
}

// A channel missing from the JSON is left as BoneCurve initialises it, and a curve with a path
// alone is accepted. The path may be empty, but its key must be present.
BoneCurve ReadCurve(const JsonNode& node, float length) {
    JsonReading::Object(node);
    JsonReading::CheckKeys(node, {"path", "position", "rotation", "scale"});
    const JsonNode* path = node.Get("path");
    if (!path) throw ResourceFormatError("missing key 'path'");
    BoneCurve curve;
    curve.path = JsonReading::At("path", [&] { return JsonReading::String(*path); });
    auto vector = [](const JsonNode& v) { return JsonReading::ReadVector3(v); };
    if (const JsonNode* p = node.Get("position")) {
        curve.position =
            JsonReading::At("position", [&] { return ReadKeys<Vector3>(*p, length, vector); });
    }
    if (const JsonNode* r = node.Get("rotation")) {
        curve.rotation = JsonReading::At(
            "rotation", [&] { return ReadKeys<Quaternion>(*r, length, ReadRotation); });
    }
    if (const JsonNode* sc = node.Get("scale")) {
        curve.scale =
            JsonReading::At("scale", [&] { return ReadKeys<Vector3>(*sc, length, vector); });
    }
    return curve;
}

}  // namespace

// The clip is created inside the callback and returned only at its end, so an exception on the way
// drops it and no half-filled clip reaches the caller.
std::shared_ptr<AnimationClip> AnimationClipReader::Read(std::span<const uint8_t> bytes,
                                                         const AssetFormats::Context& context,
                                                         std::string& error) {
    return JsonReading::Document(
        bytes, {"length", "frameRate", "wrapMode", "curves", "events"}, error,
        [&](const JsonNode& root) {
            const JsonNode* length = root.Get("length");
            if (!length) throw ResourceFormatError("missing key 'length'");
            auto clip = std::make_shared<AnimationClip>();
            clip->name = AssetFormats::NameOf(context.path);
            clip->length = JsonReading::At("length", [&] { return JsonReading::Float(*length); });
            // Zero is a valid length, whereas the frame rate below must be above zero. This check
            // has to come before the curves, whose key times are measured against the length.
            if (clip->length < 0.0f) throw ResourceFormatError("negative length", "length");
            if (const JsonNode* rate = root.Get("frameRate")) {
                clip->frameRate =
                    JsonReading::At("frameRate", [&] { return JsonReading::Float(*rate); });
                if (clip->frameRate <= 0.0f) throw ResourceFormatError("not above 0", "frameRate");
            }
            if (const JsonNode* wrap = root.Get("wrapMode")) {
                clip->wrapMode = JsonReading::At("wrapMode", [&] { return ReadWrapMode(*wrap); });
            }
            if (const JsonNode* curves = root.Get("curves")) {
                JsonReading::At("curves", [&] {
                    const auto& items = JsonReading::Array(*curves).items();
                    for (size_t i = 0; i < items.size(); ++i) {
                        JsonReading::At(JsonReading::Index(i), [&] {
                            BoneCurve curve = ReadCurve(items[i], clip->length);
                            // The search must run before SetCurve, while the clip holds only the
                            // earlier curves. If two entries both name "hips/leg_l", the second
                            // throws instead of being handed to SetCurve. It scans the list for
                            // each new curve, so the cost grows with the square of the curve
                            // count.
                            for (const BoneCurve& seen : clip->curves()) {
                                if (seen.path == curve.path) {
                                    throw ResourceFormatError("a second curve of '" + curve.path +
                                                              "'");
                                }
                            }
                            clip->SetCurve(std::move(curve));
                        });
                    }
                });
            }
            if (const JsonNode* events = root.Get("events")) {
                JsonReading::At("events", [&] {
                    const auto& items = JsonReading::Array(*events).items();
                    for (size_t i = 0; i < items.size(); ++i) {
                        // ReadEvent finishes before AddEvent is called, so an event that fails to
                        // read is never added. Events are added in file order.
                        clip->AddEvent(JsonReading::At(JsonReading::Index(i),
                                                       [&] { return ReadEvent(items[i]); }));
                    }
                });
            }
            return clip;
        });
}

}  // namespace town::platform
