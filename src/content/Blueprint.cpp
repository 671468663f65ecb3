#include "content/Blueprint.h"

namespace town {

Blueprint::Blueprint()
    : iproperties(Dictionary::Create()),
      iindexer(iproperties),
      vproperties(Dictionary::Create()),
      vindexer(vproperties) {}

DictPtr Blueprint::VariableProperties() const {
    auto copy = std::make_shared<Dictionary>(vproperties->Count());
    for (const auto& [key, value] : *vproperties) copy->Set(key, value);
    return copy;
}

EntityType Blueprint::PrimaryType() const {
    const Value& type = iindexer.Item("type");
    if (type.Kind() != ValueKind::Int32)
        throw InvalidCastException(std::string("Property 'type' holds ") + type.KindName() +
                                   ", not Int32.");
    return static_cast<EntityType>(type.AsInt32());
}

}  // namespace town
