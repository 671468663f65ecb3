// Typed reads of JsonNode values.
#include "platform/engine/resources/JsonReading.h"

#include <cmath>
#include <limits>

namespace town::platform {

namespace {

// Checks the kind and range of JsonNode values and converts them to engine types. Each reader
// either returns a value or throws ResourceFormatError, so callers need no result checks. The
// vector, colour and rectangle readers share Floats, which checks the array's length and adds the
// failing element's index to the error. Expected words the errors for a wrong kind.
[[noreturn]] void Expected(const char* what, const JsonNode& node) {
    throw ResourceFormatError(std::string("expected ") + what + ", found " + node.kindName());
}

}  // namespace

bool JsonReading::Bool(const JsonNode& node) {
    if (!node.IsBool()) Expected("true or false", node);
    return node.AsBool();
}

int64_t JsonReading::Integer(const JsonNode& node, int64_t low, int64_t high) {
    // The kind is tested first because AsInt64 means something only for integers. A value written
    // as 3.0 is refused, since it was parsed as a real number. Both bounds are included.
    if (!node.IsInteger()) Expected("an integer", node);
    int64_t value = node.AsInt64();
    if (value < low || value > high) {
        throw ResourceFormatError("integer " + std::to_string(value) + " out of range [" +
                                  std::to_string(low) + ", " + std::to_string(high) + "]");
    }
    return value;
}

double JsonReading::Double(const JsonNode& node) {
    if (!node.IsNumber()) Expected("a number", node);
    return node.AsDouble();
}

float JsonReading::Float(const JsonNode& node) {
    double value = Double(node);
    // Tested before the cast, as converting a double beyond the float range is undefined. 1e39 is
    // refused, while a value too small for a float just loses precision or becomes 0.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        throw ResourceFormatError("number out of the float range");
    }
    return static_cast<float>(value);
}

const std::string& JsonReading::String(const JsonNode& node) {
    if (!node.IsString()) Expected("a string", node);
    return node.AsString();
}

void JsonReading::Floats(const JsonNode& node, size_t low, size_t count, float* out,
                         const char* what) {
    if (!node.IsArray()) Expected(what, node);
    const auto& items = node.items();
    // A wrong length is reported through the same message as a wrong kind, so `what` should state
    // the length too.
    if (items.size() < low || items.size() > count) Expected(what, node);
    // Writes only as many entries as the array has; the rest of `out` keeps the caller's values.
    for (size_t i = 0; i < items.size(); ++i) {
        out[i] = At(Index(i), [&] { return Float(items[i]); });
    }
}

Vector2 JsonReading::ReadVector2(const JsonNode& node) {
    float v[2];
    // Equal bounds mean that both entries of `v` are written before they are used, so it needs no
    // initial values.
    Floats(node, 2, 2, v, "an array of 2 numbers");
    return Vector2(v[0], v[1]);
}

Vector3 JsonReading::ReadVector3(const JsonNode& node) {
    float v[3];
    Floats(node, 3, 3, v, "an array of 3 numbers");
    return Vector3(v[0], v[1], v[2]);
}

Vector4 JsonReading::ReadVector4(const JsonNode& node) {
    float v[4];
    Floats(node, 4, 4, v, "an array of 4 numbers");
    return Vector4(v[0], v[1], v[2], v[3]);
}

Color JsonReading::ReadColor(const JsonNode& node) {
    // The alpha is preset for the three-number form: [1, 0, 0] becomes (1, 0, 0, 1). Components
    // are not limited to [0, 1] here.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Floats(node, 3, 4, v, "a colour [r, g, b] or [r, g, b, a]");
    return Color(v[0], v[1], v[2], v[3]);
}

Quaternion JsonReading::ReadQuaternion(const JsonNode& node) {
    // The four numbers are taken as written, without normalising them here.
    Vector4 v = ReadVector4(node);
    return Quaternion(v.x, v.y, v.z, v.w);
}

Rect JsonReading::ReadRect(const JsonNode& node) {
    float v[4];
    Floats(node, 4, 4, v, "a rectangle [x, y, width, height]");
    return Rect(v[0], v[1], v[2], v[3]);
}

const JsonNode& JsonReading::Object(const JsonNode& node) {
    if (!node.IsObject()) Expected("an object", node);
    // Returns the same node, so a check can be chained, as in Array(node).items().
    return node;
}

const JsonNode& JsonReading::Array(const JsonNode& node) {
    if (!node.IsArray()) Expected("an array", node);
    return node;
}

void JsonReading::CheckKeys(const JsonNode& object,
                            std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.members()) {
        bool known = false;
        // The comparison is exact, including case. An object without members passes.
        for (std::string_view name : allowed) known = known || key == name;
        if (!known) throw ResourceFormatError("unknown key '" + key + "'");
    }
}

}  // namespace town::platform
