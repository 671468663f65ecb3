// The table of component types.
#include "platform/engine/resources/ComponentRegistry.h"

#include <map>

#include "platform/engine/resources/EngineComponentTypes.h"

namespace town::platform {

namespace {

// byName owns the types; byType only points into them, so an entry there must go before its owner
// does. std::less<> lets a string_view be looked up without building a string.
struct Table {
    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

Table& Types() {
    static Table table;
    static bool registered = false;
    if (!registered) {
        // Set before RegisterAll, which comes back here through Add; with the flag still false
        // that would recurse without end.
        registered = true;
        EngineComponentTypes::RegisterAll();
    }
    return table;
}

}  // namespace

ComponentType& ComponentRegistry::Add(std::shared_ptr<ComponentType> type) {
    Table& table = Types();
    ComponentType& added = *type;
    // Clears both maps of the earlier holder of this name, whose C++ type may differ from the new
    // one.
    Remove(added.name());
    table.byType[added.type()] = &added;
    table.byName[added.name()] = std::move(type);
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Table& table = Types();
    auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : it->second.get();
}

std::shared_ptr<const ComponentType> ComponentRegistry::Share(std::string_view name) {
    Table& table = Types();
    auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    Table& table = Types();
    auto it = table.byType.find(type);
    return it == table.byType.end() ? nullptr : it->second;
}

void ComponentRegistry::ReleaseReferences(Component& component) {
    // typeid on the reference gives the object's run-time type, so an unregistered subclass of a
    // registered type is not found and keeps its fields.
    const ComponentType* type = Find(std::type_index(typeid(component)));
    if (!type) return;
    for (const auto& field : type->fields()) {
        if (field.release) field.release(component);
    }
}

void ComponentRegistry::Remove(std::string_view name) {
    Table& table = Types();
    auto it = table.byName.find(name);
    if (it == table.byName.end()) return;
    auto byType = table.byType.find(it->second->type());
    // The same C++ type may be registered under two names, with byType naming the later. Register
    // T as "A", then "B": removing "A" must leave the entry for "B".
    if (byType != table.byType.end() && byType->second == it->second.get()) {
        table.byType.erase(byType);
    }
    table.byName.erase(it);
}

}  // namespace town::platform
