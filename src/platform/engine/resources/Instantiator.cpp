// Building copies of templates and of live objects.
#include "platform/engine/resources/Instantiator.h"

#include <vector>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ReferenceMap.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// A new object below `parent` (none: the root of a copy, made inactive until the end).
SceneObjectPtr MakeObject(const std::string& name, SceneObject* parent) {
    SceneObjectPtr object = SceneObject::Create(name);
    // With a parent, the object joins a tree whose root is still inactive. A root has its real
    // parent applied only in Finish.
    if (parent) {
        object->SetParent(parent, false);
    } else {
        object->SetActive(false);
    }
    return object;
}

// Attaches before activating, so by the time the root becomes active the copy already sits in its
// final place. SetParent gets false to keep the local pose set on the root. The original's own
// active flag is passed on, so a copy of an inactive original stays inactive.
void Finish(const SceneObjectPtr& root, SceneObject* parent, bool active) {
    if (parent) root->SetParent(parent, false);
    root->SetActive(active);
}

// Runs one field's assignment; a throw is logged with what `describe` names.
template <class F, class D>
void Guarded(F&& call, D&& describe) {
    // A field that throws costs only its own value, and the caller's loop goes on with the next
    // field. `describe` runs only on failure, so the message is not built for fields that succeed.
    try {
        call();
    } catch (const std::exception& e) {
        LogSink::Error(describe() + ": " + e.what());
    }
}

}  // namespace

SceneObjectPtr Instantiator::Instantiate(const std::shared_ptr<ObjectTemplate>& original,
                                         SceneObject* parent) {
    if (!original) {
        LogSink::Error("Instantiate: the template is none");
        return nullptr;
    }
    return Instantiate(*original, parent);
}

// Works in passes: all objects and components first, then the reference table, then the field
// values. A field may refer to a node that comes later in the template, so no value is applied
// until every object exists.
SceneObjectPtr Instantiator::Instantiate(const ObjectTemplate& original, SceneObject* parent) {
    if (SceneGraph::Current() == nullptr) {
        LogSink::Error("Instantiate " + original.path() + ": there is no scene");
        return nullptr;
    }
    const auto& nodes = original.nodes();
    std::vector<SceneObjectPtr> objects;
    objects.reserve(nodes.size());
    // `entry` points into the template's own node list, which the caller's reference keeps in
    // place during the call.
    struct Made {
        const ObjectTemplate::ComponentEntry* entry;
        std::shared_ptr<Component> component;
    };
    std::vector<Made> made;
    for (const auto& node : nodes) {
        // `parent` is an index into the objects made so far, so a parent must precede its children
        // in the node list. A negative index marks the root: "Lamp" with -1 becomes "Lamp
        // (Clone)", and a node with 0 goes below objects[0] under its plain name.
        SceneObject* above =
            node.parent < 0 ? nullptr : objects[static_cast<size_t>(node.parent)].get();
        SceneObjectPtr object =
            MakeObject(node.parent < 0 ? node.name + kCloneSuffix : node.name, above);
        // The root's flag waits for Finish, as an active root here would wake components whose
        // fields are not yet set.
        if (above) object->SetActive(node.active);
        object->SetLayer(node.layer);
        Transform& t = object->transform();
        t.SetLocalPosition(node.localPosition);
        t.SetLocalRotation(node.localRotation);
        t.SetLocalScale(node.localScale);
        for (const auto& entry : node.components) {
            std::shared_ptr<Component> component = entry.type->Create();
            component->SetEnabled(entry.enabled);
            // A component the object refuses is not listed, so no fields are applied to it later.
            if (object->AddComponent(component)) made.push_back({&entry, std::move(component)});
        }
        objects.push_back(std::move(object));
    }
    ReferenceMap map;
    // Position i in the table stands for referenceNodes()[i]: node indices 2, 0 give objects[2],
    // objects[0]. The order must match, as references are looked up by position.
    map.byReference.reserve(original.referenceNodes().size());
    for (int32_t node : original.referenceNodes()) {
        map.byReference.push_back(objects[static_cast<size_t>(node)]);
    }
    for (const auto& m : made) {
        const auto& fields = m.entry->type->fields();
        for (const auto& value : m.entry->values) {
            // The first half of a stored value is the field's index within its component type, the
            // second the value to apply.
            const ComponentField& field = fields[value.first];
            Guarded(
                [&] { field.apply(*m.component, value.second, map); },
                [&] { return original.path() + ": " + m.entry->type->name() + "." + field.name; });
        }
    }
    // The first node is the root, so the template must hold at least one node.
    Finish(objects.front(), parent, nodes.front().active);
    return objects.front();
}

// Copies the tree first and notes each original with its copy in `map`, then copies the fields
// through that map.
SceneObjectPtr Instantiator::Instantiate(const SceneObjectPtr& original, SceneObject* parent) {
    if (!original || original->IsDestroyed()) {
        LogSink::Error("Instantiate: the original object is none or destroyed");
        return nullptr;
    }
    ReferenceMap map;
    struct Made {
        const ComponentType* type;
        const Component* source;
        std::shared_ptr<Component> copy;
    };
    std::vector<Made> made;
    // Depth first, parents before children, as the template order.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pending{{original.get(), nullptr}};
    SceneObjectPtr root;
    while (!pending.empty()) {
        auto [source, above] = pending.back();
        pending.pop_back();
        SceneObjectPtr object =
            MakeObject(above ? source->name() : source->name() + kCloneSuffix, above);
        if (above) object->SetActive(source->activeSelf());
        object->SetLayer(source->layer());
        Transform& t = object->transform();
        const Transform& from = source->transform();
        // Under a parent the local pose is kept; without one the world pose is. An original at
        // local (1, 0, 0) below an unrotated, unscaled parent at (5, 0, 0) is copied to (6, 0, 0)
        // at the top of the scene.
        if (above || parent) {
            t.SetLocalPosition(from.localPosition());
            t.SetLocalRotation(from.localRotation());
        } else {
            t.SetPosition(from.position());
            t.SetRotation(from.rotation());
        }
        t.SetLocalScale(from.localScale());
        for (const auto& component : source->components()) {
            if (component->IsDestroyed()) continue;
            // typeid on a reference gives the run-time type, so the lookup is by the component's
            // actual class and not by Component.
            const Component& kind = *component;
            const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(kind)));
            if (!type) {
                LogSink::Warning("Instantiate " + original->name() + ": " + component->TypeName() +
                                 " on " + source->name() + " is not a registered type; not copied");
                continue;
            }
            std::shared_ptr<Component> copy = type->Create();
            copy->SetEnabled(component->enabled());
            if (!object->AddComponent(copy)) continue;
            map.components[component.get()] = copy;
            made.push_back({type, component.get(), std::move(copy)});
        }
        map.objects[source] = object;
        const auto& children = source->children();
        // Pushed in reverse because the last entry is taken first: children A, B are pushed as B,
        // A, so A and its subtree are copied before B and siblings keep their order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!(*it)->IsDestroyed()) pending.emplace_back(it->get(), object.get());
        }
        // The first object taken is the root. The move empties `object`, so it has to follow the
        // uses above.
        if (!root) root = std::move(object);
    }
    // Starts only when the map is complete, so a field can refer to a component anywhere in the
    // tree, even one copied after its own.
    for (const auto& m : made) {
        for (const auto& field : m.type->fields()) {
            Guarded([&] { field.copy(*m.source, *m.copy, map); },
                    [&] {
                        return "Instantiate " + original->name() + ": " + m.type->name() + "." +
                               field.name;
                    });
        }
    }
    Finish(root, parent, original->activeSelf());
    return root;
}

}  // namespace town::platform
