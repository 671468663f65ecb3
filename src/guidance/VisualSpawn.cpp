/*
 * Holds the placement settings of a guidance visual and converts them between step data and
 * vectors. Parse fills a template, AddToDict writes it back in a form Parse reads unchanged, and
 * Initialize copies given settings into a registered instance. Rotation and direction are kept in
 * step by going through SetRotation. The edge push then works from the rotation and adds to the
 * offset already there.
 */
#include "guidance/VisualSpawn.h"

#include <cmath>

#include "foundation/List.h"
#include "foundation/MVMath.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Engine.h"

namespace town {

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

Value VectorValue(platform::Vector3 vector) {
    ListPtr list = List::Create(ListKind::Float);
    list->Add(Value(vector.x));
    list->Add(Value(vector.y));
    list->Add(Value(vector.z));
    return Value(list);
}

Value VectorValue(platform::Vector2 vector) {
    ListPtr list = List::Create(ListKind::Float);
    list->Add(Value(vector.x));
    list->Add(Value(vector.y));
    return Value(list);
}

// Accepts two or three numbers and leaves a missing third at 0, so the list 3, 4 reads as (3, 4,
// 0). A single entry that is not a number rejects the whole list.
std::optional<platform::Vector3> ReadVectorValue(const Value& value) {
    if (!value.IsList()) return std::nullopt;
    const ListPtr list = value.AsList();
    if (!list || list->Count() < 2 || list->Count() > 3) return std::nullopt;
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < list->Count(); ++i) {
        if (!list->Get(i).IsNumber()) return std::nullopt;
        parts[i] = static_cast<float>(list->Get(i).NumberAsDouble());
    }
    return platform::Vector3(parts[0], parts[1], parts[2]);
}

platform::Vector3 ReadOffsetValue(const DictPtr& data, std::string_view key,
                                  float conversionScale) {
    // The stored form skips the conversion, or each write and read would scale the offset again.
    // With a scale of 0.5, an "x" of 10 is stored as 5, written as 5 and read back as 5, not 2.5.
    if (std::optional<platform::Vector3> stored = ReadVectorValue(data->Get(key))) return *stored;
    platform::Vector3 read;
    MVUtils::LoadVector3(read, MVUtils::LoadDict(data, key));
    return read * conversionScale;
}

void VisualSpawn::Parse(const DictPtr& data, bool /*isOffsetRequired*/,
                        platform::Vector3 defaultOffset, float offsetConversionScale) {
    SetRotation(data->ContainsKey(ROTATION) ? MVUtils::LoadFloat(data, ROTATION) : 0.0f);
    offset = defaultOffset;
    if (data->ContainsKey(OFFSET)) offset = ReadOffsetValue(data, OFFSET, offsetConversionScale);
    alpha = data->ContainsKey(ALPHA) ? MVUtils::LoadFloat(data, ALPHA) : 1.0f;
    scale = platform::Vector2(1.0f, 1.0f);
    if (const Value* given = data->Find(SCALE)) {
        // Both forms are accepted here too: the list that AddToDict writes, or a dictionary.
        if (std::optional<platform::Vector3> stored = ReadVectorValue(*given)) {
            scale = platform::Vector2(stored->x, stored->y);
        } else {
            MVUtils::LoadVector2(scale, MVUtils::LoadDict(data, SCALE));
        }
    }
}

void VisualSpawn::AddToDict(const DictPtr& dict) const {
    dict->Set(ROTATION, Value(rotationCwDeg));
    dict->Set(ALPHA, Value(alpha));
    dict->Set(OFFSET, VectorValue(offset));
    dict->Set(SCALE, VectorValue(scale));
}

void VisualSpawn::Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
                             platform::Vector3 offsetGiven, float rotationGiven, float alphaGiven,
                             platform::Vector2 scaleGiven) {
    RegisterNewInstance(game, parentAction);
    offset = offsetGiven;
    SetRotation(rotationGiven);
    alpha = alphaGiven;
    scale = scaleGiven;
}

void VisualSpawn::SetRotation(float degrees) {
    rotationCwDeg = degrees;
    // The angle runs clockwise from straight up, so sine gives x and cosine gives y: 0 degrees
    // points to (0, 1, 0) and 90 degrees to about (1, 0, 0).
    direction =
        platform::Vector3(std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad), 0.0f);
}

void VisualSpawn::NormalizeRotationAndPushToEdge(float widthOver2, float heightOver2) {
    float r = MVMath::Modulo(rotationCwDeg, 360.0f);
    // A negative remainder is lifted by one turn, so -90 ends as 270; the quadrant tests below
    // rely on the range from 0 to 360.
    if (r < 0.0f) r += 360.0f;
    SetRotation(r);
    const float radians = r * kDegToRad;
    float dx = 0.0f;
    float dy = 0.0f;
    // The top side spans the wrap at 0, hence the two tests. For a box with half sizes 20 and 10,
    // 30 degrees gives dx 10 and dy 10. Exactly 45 falls to the right side and exactly 315 to the
    // left.
    if (r < 45.0f || r > 315.0f) {
        dx = std::sin(radians) * widthOver2;
        dy = heightOver2;
    } else if (r < 135.0f) {
        dx = widthOver2;
        dy = std::cos(radians) * heightOver2;
    } else if (r < 225.0f) {
        dx = std::sin(radians) * widthOver2;
        dy = -heightOver2;
    } else {
        dx = -widthOver2;
        dy = std::cos(radians) * heightOver2;
    }
    // The push is added to the current offset, so a second call moves it again. The depth is left
    // alone.
    offset = platform::Vector3(offset.x + dx, offset.y + dy, offset.z);
}

float VisualSpawn::FrameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->time()) : 0.0f;
}

}  // namespace town
