// The base of the guidance visuals that point at something: offset, rotation, alpha and scale
// read from a step's data, written back, and the push of the offset to a target box's edge.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "foundation/Dictionary.h"
#include "guidance/SessionActionSpawn.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

// A step's definition owns one instance as its template, filled by Parse and never registered;
// each run spawns a fresh instance and hands it the template's settings through Initialize.
class VisualSpawn : public SessionActionSpawn {
  public:
    static constexpr const char* OFFSET = "offset";
    static constexpr const char* ROTATION = "rotation";
    static constexpr const char* ALPHA = "alpha";
    static constexpr const char* SCALE = "scale";

    // "rotation", "offset" ({"x", "y", "z"} times offsetConversionScale; a written vector value
    // is the stored offset and is taken as it stands), "alpha" and "scale". Without "offset"
    // the default stays, unscaled, whether or not the offset is required.
    void Parse(const DictPtr& data, bool isOffsetRequired, platform::Vector3 defaultOffset,
               float offsetConversionScale);
    // "rotation", "alpha", "offset" (the stored one, a vector value) and "scale".
    void AddToDict(const DictPtr& dict) const;
    // Registers the instance (a requested parent starts), then takes the settings.
    virtual void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
                            platform::Vector3 offset, float rotationCwDeg, float alpha,
                            platform::Vector2 scale);

    float Rotation() const { return rotationCwDeg; }
    // Also recomputes the direction.
    void SetRotation(float degrees);
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    platform::Vector2 Scale() const { return scale; }
    void SetScale(platform::Vector2 value) { scale = value; }
    platform::Vector3 Direction() const { return direction; }
    platform::Vector3 Offset() const { return offset; }

    // Brings the rotation into [0, 360) and moves the offset onto the edge of the box (half
    // width, half height) on the side the rotation points to, slid along it by its sine or
    // cosine. A box of zero size leaves the offset as it was.
    void NormalizeRotationAndPushToEdge(float widthOver2, float heightOver2);

    // The frame time the visuals bounce on: the engine's (fake in tests), 0 without one.
    static float FrameTime();

  protected:
    VisualSpawn() = default;

    platform::Vector3 offset;
    float rotationCwDeg = 0.0f;
    platform::Vector3 direction{0.0f, 1.0f, 0.0f};
    float alpha = 1.0f;
    platform::Vector2 scale{1.0f, 1.0f};
};

// A vector as a value: a list of its floats, which reads back as the same vector.
Value VectorValue(platform::Vector3 vector);
Value VectorValue(platform::Vector2 vector);
// The vector of a written vector value (a list of floats); none for any other value.
std::optional<platform::Vector3> ReadVectorValue(const Value& value);
// An offset as guidance data gives it: a dictionary of "x", "y", "z" (missing ones 0) times the
// conversion scale, or a written vector value, which is already the stored offset.
platform::Vector3 ReadOffsetValue(const DictPtr& data, std::string_view key, float conversionScale);

}  // namespace town
