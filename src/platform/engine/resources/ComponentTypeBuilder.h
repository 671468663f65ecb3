// Declares the serialized fields of a registered component type T.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/resources/ComponentType.h"
#include "platform/engine/resources/FieldCodec.h"

namespace town::platform {

// ComponentRegistry::Register<Sprite>("Sprite")
//     .Field("width", &Sprite::width)
//     .Property<std::shared_ptr<Material>>("material", &Sprite::material, &Sprite::SetMaterial);
// Field value types are those FieldCodec knows (numbers, text, vectors, colours, enumerations,
// resources, object and component references, and lists of them).
template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    // A data member (of T or of a base of T).
    template <class V, class Owner>
    ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member belongs to the registered type");
        using Codec = FieldCodec<V>;
        ComponentField field;
        field.name = std::move(name);
        field.parse = [](const JsonNode& value, TemplateReadContext& context) -> std::any {
            return Codec::Parse(value, context);
        };
        field.apply = [member](Component& target, const std::any& stored, const ReferenceMap& map) {
            static_cast<T&>(target).*member =
                Codec::Make(std::any_cast<const typename Codec::Stored&>(stored), map);
        };
        field.copy = [member](const Component& source, Component& target, const ReferenceMap& map) {
            static_cast<T&>(target).*member =
                Codec::Copy(static_cast<const T&>(source).*member, map);
        };
        if constexpr (Codec::kHoldsObjects) {
            field.release = [member](Component& target) { static_cast<T&>(target).*member = V(); };
        }
        type_->AddField(std::move(field));
        return *this;
    }

    // A value read and written through functions (getters may return by value or reference).
    template <class V>
    ComponentTypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                                   std::function<void(T&, V)> set) {
        using Codec = FieldCodec<V>;
        ComponentField field;
        field.name = std::move(name);
        field.parse = [](const JsonNode& value, TemplateReadContext& context) -> std::any {
            return Codec::Parse(value, context);
        };
        field.apply = [set](Component& target, const std::any& stored, const ReferenceMap& map) {
            set(static_cast<T&>(target),
                Codec::Make(std::any_cast<const typename Codec::Stored&>(stored), map));
        };
        field.copy = [get, set](const Component& source, Component& target,
                                const ReferenceMap& map) {
            set(static_cast<T&>(target), Codec::Copy(get(static_cast<const T&>(source)), map));
        };
        if constexpr (Codec::kHoldsObjects) {
            field.release = [set](Component& target) { set(static_cast<T&>(target), V()); };
        }
        type_->AddField(std::move(field));
        return *this;
    }

    // Takes the fields already declared for a base type (registered before).
    template <class Base>
    ComponentTypeBuilder& Inherit();

  private:
    ComponentType* type_;
};

}  // namespace town::platform
