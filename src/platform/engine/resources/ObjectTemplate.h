// An object template: a tree of scene-object descriptions that Instantiate turns into objects.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/resources/AssetFormats.h"
#include "platform/engine/resources/ComponentType.h"

namespace town::platform {

// The file (".template", JSON) describes one object and its children:
//   {"name": "Dialog", "active": true, "layer": "__GUI__",
//    "transform": {"position": [0, 0, 1], "euler": [0, 0, 90], "scale": [1, 1, 1]},
//    "components": [{"type": "MeshRenderer", "enabled": true,
//                    "fields": {"materials": [{"asset": "Materials/panel"}]}}],
//    "children": [{"name": "close", ...}]}
// Every key is optional except a child's "name"; the root's name defaults to the file's.
// "rotation" [x, y, z, w] may stand for "euler". Field values follow their field's type:
// numbers, strings, booleans, [x, y(, z, w)] vectors, [r, g, b(, a)] colours, [x, y, w, h]
// rectangles, {"asset": path} resources, {"ref": path} objects or components of this template
// (names from the root, "a/b"; "" is the root) and arrays of these; null is none.
// A file that breaks these rules is refused with the place of the fault, e.g.
// "children[2].components[0].fields.icon: unknown field type 'sprite'".
class ObjectTemplate {
  public:
    struct ComponentEntry {
        std::shared_ptr<const ComponentType> type;
        bool enabled = true;
        // Field index in the type -> the value read for it.
        std::vector<std::pair<size_t, std::any>> values;
    };
    struct Node {
        std::string name;
        bool active = true;
        int layer = 0;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale = Vector3::one;
        // Index of the parent in nodes(); -1 for the root.
        int32_t parent = -1;
        std::vector<ComponentEntry> components;
    };

    // The template, or none with `error` naming the place and the fault.
    static std::shared_ptr<ObjectTemplate> Parse(std::string_view text,
                                                 const AssetFormats::Context& context,
                                                 std::string& error);

    // The resource path it was read from.
    const std::string& path() const { return path_; }
    // The root object's name.
    const std::string& name() const { return nodes_.front().name; }
    // Every object, parents before children, children in order; the root first.
    const std::vector<Node>& nodes() const { return nodes_; }
    // Reference number -> index in nodes().
    const std::vector<int32_t>& referenceNodes() const { return referenceNodes_; }

  private:
    std::string path_;
    std::vector<Node> nodes_;
    std::vector<int32_t> referenceNodes_;
};

}  // namespace town::platform
