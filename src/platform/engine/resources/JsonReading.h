// Typed reads of JsonNode values for resource descriptions; a wrong value throws
// ResourceFormatError naming what was expected.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"
#include "platform/engine/resources/JsonNode.h"
#include "platform/engine/resources/ResourceFormatError.h"

namespace town::platform {

class JsonReading {
  public:
    static bool Bool(const JsonNode& node);
    // An integer within [low, high].
    static int64_t Integer(const JsonNode& node, int64_t low, int64_t high);
    static double Double(const JsonNode& node);
    // A number within the float range.
    static float Float(const JsonNode& node);
    static const std::string& String(const JsonNode& node);
    // Arrays of numbers: [x, y], [x, y, z], [x, y, z, w].
    static Vector2 ReadVector2(const JsonNode& node);
    static Vector3 ReadVector3(const JsonNode& node);
    static Vector4 ReadVector4(const JsonNode& node);
    // [r, g, b] (opaque) or [r, g, b, a].
    static Color ReadColor(const JsonNode& node);
    // [x, y, z, w].
    static Quaternion ReadQuaternion(const JsonNode& node);
    // [x, y, width, height].
    static Rect ReadRect(const JsonNode& node);

    // Throws unless the node is an object (or an array).
    static const JsonNode& Object(const JsonNode& node);
    static const JsonNode& Array(const JsonNode& node);
    // Throws for the first member whose key is not listed, naming it.
    static void CheckKeys(const JsonNode& object, std::initializer_list<std::string_view> allowed);
    // Runs `read` and places a failure under `place` (a key, or "[i]").
    template <class F>
    static auto At(const std::string& place, F&& read) -> decltype(read()) {
        try {
            return read();
        } catch (const ResourceFormatError& e) {
            throw e.Within(place);
        }
    }
    static std::string Index(size_t index) { return "[" + std::to_string(index) + "]"; }

    // Parses a resource description whose root must be an object with only the allowed keys and
    // hands it to `read`. A syntax error ("invalid JSON: ...") or a ResourceFormatError is put
    // into `error` and gives null.
    template <class F>
    static auto Document(std::span<const uint8_t> bytes,
                         std::initializer_list<std::string_view> allowed, std::string& error,
                         F&& read) -> decltype(read(std::declval<const JsonNode&>())) {
        std::string parseError;
        auto root = JsonNode::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            parseError);
        if (!root) {
            error = "invalid JSON: " + parseError;
            return nullptr;
        }
        try {
            Object(*root);
            CheckKeys(*root, allowed);
            return read(*root);
        } catch (const ResourceFormatError& e) {
            error = e.what();
            return nullptr;
        }
    }

  private:
    // Reads `count` numbers (or between `low` and `count` when low < count).
    static void Floats(const JsonNode& node, size_t low, size_t count, float* out,
                       const char* what);
};

}  // namespace town::platform
