// How a serialized field's value is read from a template, made for a copy, and copied from a
// live component. Specialise FieldCodec for a value type of your own to use it in fields.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/resources/JsonReading.h"
#include "platform/engine/resources/ReferenceMap.h"
#include "platform/engine/resources/TemplateReadContext.h"

namespace town::platform {

// A codec gives `Stored` (what the template keeps), `Parse(json, context) -> Stored`,
// `Make(stored, references) -> V`, `Copy(value, references) -> V` and `kHoldsObjects` (whether
// the value owns scene objects or components, which are let go when the component is destroyed).
template <class V, class Enable = void>
struct FieldCodec;

// Tagged template values: {"asset": "Textures/a"} and {"ref": "child/grandchild"}; null is none.
class FieldTags {
  public:
    static std::optional<std::string> AssetPath(const JsonNode& node);
    static std::optional<std::string> ReferencePath(const JsonNode& node);
};

// Values that are the same in the template and in every copy.
template <class V>
struct PlainFieldCodec {
    static constexpr bool kHoldsObjects = false;
    using Stored = V;
    static V Make(const Stored& stored, const ReferenceMap&) { return stored; }
    static V Copy(const V& value, const ReferenceMap&) { return value; }
};

#define TOWN_PLAIN_FIELD(Type, read)                                                   \
    template <>                                                                        \
    struct FieldCodec<Type> : PlainFieldCodec<Type> {                                  \
        static Type Parse(const JsonNode& node, TemplateReadContext&) { return read; } \
    };

TOWN_PLAIN_FIELD(bool, JsonReading::Bool(node))
TOWN_PLAIN_FIELD(int32_t,
                 static_cast<int32_t>(JsonReading::Integer(node,
                                                           std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max())))
TOWN_PLAIN_FIELD(uint32_t,
                 static_cast<uint32_t>(JsonReading::Integer(node, 0,
                                                            std::numeric_limits<uint32_t>::max())))
TOWN_PLAIN_FIELD(int64_t, JsonReading::Integer(node, std::numeric_limits<int64_t>::min(),
                                               std::numeric_limits<int64_t>::max()))
TOWN_PLAIN_FIELD(float, JsonReading::Float(node))
TOWN_PLAIN_FIELD(double, JsonReading::Double(node))
TOWN_PLAIN_FIELD(std::string, JsonReading::String(node))
TOWN_PLAIN_FIELD(std::optional<std::string>,
                 node.IsNull() ? std::optional<std::string>() : JsonReading::String(node))
TOWN_PLAIN_FIELD(Vector2, JsonReading::ReadVector2(node))
TOWN_PLAIN_FIELD(Vector3, JsonReading::ReadVector3(node))
TOWN_PLAIN_FIELD(Vector4, JsonReading::ReadVector4(node))
TOWN_PLAIN_FIELD(Color, JsonReading::ReadColor(node))
TOWN_PLAIN_FIELD(Quaternion, JsonReading::ReadQuaternion(node))
TOWN_PLAIN_FIELD(Rect, JsonReading::ReadRect(node))

#undef TOWN_PLAIN_FIELD

// Enumerations by their number.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> : PlainFieldCodec<V> {
    static V Parse(const JsonNode& node, TemplateReadContext&) {
        using U = std::underlying_type_t<V>;
        return static_cast<V>(JsonReading::Integer(node, std::numeric_limits<U>::min(),
                                                   std::numeric_limits<U>::max()));
    }
};

// Any resource, whatever its kind.
template <>
struct FieldCodec<Asset> : PlainFieldCodec<Asset> {
    static Asset Parse(const JsonNode& node, TemplateReadContext& context) {
        auto path = FieldTags::AssetPath(node);
        return path && context.assets().load ? context.assets().load(*path, nullptr) : Asset();
    }
};

// A resource of one type (texture, material, mesh, template, ...), shared by every copy.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<!std::is_base_of_v<Component, T> &&
                                                       !std::is_same_v<T, SceneObject>>>
    : PlainFieldCodec<std::shared_ptr<T>> {
    static std::shared_ptr<T> Parse(const JsonNode& node, TemplateReadContext& context) {
        auto path = FieldTags::AssetPath(node);
        return path ? context.assets().template Load<T>(*path) : nullptr;
    }
};

// A render texture is described where it is used: {"width": 256, "height": 256, "depth": 24}
// with optional "format" (a RenderTextureFormat number) and "name"; null is none. Every copy of
// the template draws into the one texture, as copies share any resource.
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>>
    : PlainFieldCodec<std::shared_ptr<RenderTexture>> {
    static std::shared_ptr<RenderTexture> Parse(const JsonNode& node, TemplateReadContext&);
};

// An object of the same template; in a copy of a live object, its copy when it lies inside
// the copied tree.
template <>
struct FieldCodec<SceneObjectPtr> {
    static constexpr bool kHoldsObjects = true;
    using Stored = ReferenceId;
    static Stored Parse(const JsonNode& node, TemplateReadContext& context) {
        auto path = FieldTags::ReferencePath(node);
        return path ? context.AddReference(*path, context.place) : ReferenceId{};
    }
    static SceneObjectPtr Make(const Stored& stored, const ReferenceMap& map) {
        return map.Object(stored);
    }
    static SceneObjectPtr Copy(const SceneObjectPtr& value, const ReferenceMap& map) {
        return map.Remap(value);
    }
};

// A component: the first of the field's type on the referenced object.
template <class C>
struct FieldCodec<std::shared_ptr<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr bool kHoldsObjects = true;
    using Stored = ReferenceId;
    static Stored Parse(const JsonNode& node, TemplateReadContext& context) {
        return FieldCodec<SceneObjectPtr>::Parse(node, context);
    }
    static std::shared_ptr<C> Make(const Stored& stored, const ReferenceMap& map) {
        SceneObjectPtr object = map.Object(stored);
        if (!object) return nullptr;
        auto component = object->GetComponent<C>();
        if (!component) ReferenceMap::ReportMissingComponent(*object, typeid(C));
        return component;
    }
    static std::shared_ptr<C> Copy(const std::shared_ptr<C>& value, const ReferenceMap& map) {
        return std::dynamic_pointer_cast<C>(map.Remap(std::shared_ptr<Component>(value)));
    }
};

// Weak references read like strong ones.
template <class T>
struct FieldCodec<std::weak_ptr<T>> {
    static constexpr bool kHoldsObjects = false;
    using Strong = FieldCodec<std::shared_ptr<T>>;
    using Stored = typename Strong::Stored;
    static Stored Parse(const JsonNode& node, TemplateReadContext& context) {
        return Strong::Parse(node, context);
    }
    static std::weak_ptr<T> Make(const Stored& stored, const ReferenceMap& map) {
        return Strong::Make(stored, map);
    }
    static std::weak_ptr<T> Copy(const std::weak_ptr<T>& value, const ReferenceMap& map) {
        return Strong::Copy(value.lock(), map);
    }
};

// Lists of any of these, as JSON arrays.
template <class X>
struct FieldCodec<std::vector<X>> {
    using Item = FieldCodec<X>;
    static constexpr bool kHoldsObjects = Item::kHoldsObjects;
    using Stored = std::vector<typename Item::Stored>;
    static Stored Parse(const JsonNode& node, TemplateReadContext& context) {
        Stored stored;
        const auto& items = JsonReading::Array(node).items();
        stored.reserve(items.size());
        std::string outer = context.place;
        for (size_t i = 0; i < items.size(); ++i) {
            std::string index = JsonReading::Index(i);
            context.place = outer + index;
            stored.push_back(
                JsonReading::At(index, [&] { return Item::Parse(items[i], context); }));
        }
        context.place = outer;
        return stored;
    }
    static std::vector<X> Make(const Stored& stored, const ReferenceMap& map) {
        std::vector<X> values;
        values.reserve(stored.size());
        for (const auto& s : stored) values.push_back(Item::Make(s, map));
        return values;
    }
    static std::vector<X> Copy(const std::vector<X>& source, const ReferenceMap& map) {
        std::vector<X> values;
        values.reserve(source.size());
        for (const auto& v : source) values.push_back(Item::Copy(v, map));
        return values;
    }
};

}  // namespace town::platform
