// Reading object templates.
#include "platform/engine/resources/ObjectTemplate.h"

#include "platform/engine/LayerMask.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/JsonReading.h"

namespace town::platform {

namespace {

// Child paths join their parent's with a dot; the root's place is "".
std::string Join(const std::string& outer, const std::string& inner) {
    // An empty side adds no dot, so Join("", "name") is "name", while Join("children[2]", "name")
    // is "children[2].name".
    if (outer.empty() || inner.empty()) return outer + inner;
    return outer + (inner[0] == '[' ? "" : ".") + inner;
}

// Walks the JSON tree depth first and appends one node for each object to the caller's vector. It
// keeps references to the vector and the context, so both must outlive it.
class TemplateReader {
  public:
    TemplateReader(std::vector<ObjectTemplate::Node>& nodes, TemplateReadContext& context,
                   std::string rootName)
        : nodes_(nodes), context_(context), rootName_(std::move(rootName)) {}

    // Appends the object itself before it recurses into the children, so a parent's index is
    // always lower than its children's. Resolve relies on that order. `place` is the full path
    // from the top of the file, and `parent` is -1 for the root.
    void ReadObject(const JsonNode& json, int32_t parent, const std::string& place) {
        JsonReading::At(place, [&] {
            JsonReading::Object(json);
            JsonReading::CheckKeys(
                json, {"name", "active", "layer", "transform", "components", "children"});
        });
        ObjectTemplate::Node node;
        node.parent = parent;
        if (const JsonNode* name = json.Get("name")) {
            node.name =
                JsonReading::At(Join(place, "name"), [&] { return JsonReading::String(*name); });
        } else if (parent < 0) {
            // Only the root may go unnamed. A child needs a name because reference paths find
            // children by it.
            node.name = rootName_;
        } else {
            throw ResourceFormatError("missing key 'name'", place);
        }
        if (const JsonNode* active = json.Get("active")) {
            node.active =
                JsonReading::At(Join(place, "active"), [&] { return JsonReading::Bool(*active); });
        }
        if (const JsonNode* layer = json.Get("layer")) {
            node.layer = JsonReading::At(Join(place, "layer"), [&] { return ReadLayer(*layer); });
        }
        if (const JsonNode* transform = json.Get("transform")) {
            JsonReading::At(Join(place, "transform"), [&] { ReadTransform(*transform, node); });
        }
        // The index is kept rather than a reference to the node, because the recursion below grows
        // the vector and may move its elements. `node` is moved from after the push, so later
        // parts are written through nodes_.
        int32_t index = static_cast<int32_t>(nodes_.size());
        nodes_.push_back(std::move(node));
        // Components come before children, so the references of an object's own fields get lower
        // numbers than those of its descendants.
        if (const JsonNode* components = json.Get("components")) {
            std::string at = Join(place, "components");
            const auto& items = JsonReading::At(at, [&]() -> const std::vector<JsonNode>& {
                return JsonReading::Array(*components).items();
            });
            for (size_t i = 0; i < items.size(); ++i) {
                std::string itemPlace = at + JsonReading::Index(i);
                auto entry = ReadComponent(items[i], itemPlace);
                nodes_[static_cast<size_t>(index)].components.push_back(std::move(entry));
            }
        }
        if (const JsonNode* children = json.Get("children")) {
            std::string at = Join(place, "children");
            const auto& items = JsonReading::At(at, [&]() -> const std::vector<JsonNode>& {
                return JsonReading::Array(*children).items();
            });
            for (size_t i = 0; i < items.size(); ++i) {
                // The parent's index and a place such as "children[2]" go down with each call, so
                // a fault deep in the tree can still be located from the top.
                ReadObject(items[i], index, at + JsonReading::Index(i));
            }
        }
    }

  private:
    // Takes a layer's name or its number. A name that gives a negative number is unknown and
    // fails; a number must lie in 0 to kLayerCount - 1.
    static int ReadLayer(const JsonNode& layer) {
        if (layer.IsString()) {
            int number = LayerMask::NameToLayer(layer.AsString());
            if (number < 0) throw ResourceFormatError("unknown layer '" + layer.AsString() + "'");
            return number;
        }
        return static_cast<int>(JsonReading::Integer(layer, 0, LayerMask::kLayerCount - 1));
    }

    // A key that is absent leaves the node's default, so an object without "scale" keeps a scale
    // of one. Places here are relative to the transform, since the caller adds the outer part.
    static void ReadTransform(const JsonNode& json, ObjectTemplate::Node& node) {
        JsonReading::Object(json);
        JsonReading::CheckKeys(json, {"position", "rotation", "euler", "scale"});
        if (const JsonNode* p = json.Get("position")) {
            node.localPosition =
                JsonReading::At("position", [&] { return JsonReading::ReadVector3(*p); });
        }
        const JsonNode* rotation = json.Get("rotation");
        const JsonNode* euler = json.Get("euler");
        // Both keys set the same localRotation, so a file that gives both is refused rather than
        // letting the later one win silently.
        if (rotation && euler) throw ResourceFormatError("both 'rotation' and 'euler' given");
        if (rotation) {
            node.localRotation = JsonReading::At("rotation", [&] {
                // Normalised so that a hand-written value need not have unit length: [0, 0, 0, 2]
                // gives the same rotation as [0, 0, 0, 1].
                return Quaternion::Normalize(JsonReading::ReadQuaternion(*rotation));
            });
        }
        if (euler) {
            node.localRotation = JsonReading::At(
                "euler", [&] { return Quaternion::Euler(JsonReading::ReadVector3(*euler)); });
        }
        if (const JsonNode* s = json.Get("scale")) {
            node.localScale =
                JsonReading::At("scale", [&] { return JsonReading::ReadVector3(*s); });
        }
    }

    // Reads the type first, because the names and parsers of the fields come from it. The fields
    // are handled outside the first block and build their full places themselves, since the
    // context needs the whole path too.
    ObjectTemplate::ComponentEntry ReadComponent(const JsonNode& json, const std::string& place) {
        ObjectTemplate::ComponentEntry entry;
        JsonReading::At(place, [&] {
            JsonReading::Object(json);
            JsonReading::CheckKeys(json, {"type", "enabled", "fields"});
            const JsonNode* type = json.Get("type");
            if (!type) throw ResourceFormatError("missing key 'type'");
            const std::string& typeName = JsonReading::At(
                "type", [&]() -> const std::string& { return JsonReading::String(*type); });
            entry.type = ComponentRegistry::Share(typeName);
            if (!entry.type) {
                throw ResourceFormatError("unknown component type '" + typeName + "'", "type");
            }
            if (const JsonNode* enabled = json.Get("enabled")) {
                entry.enabled =
                    JsonReading::At("enabled", [&] { return JsonReading::Bool(*enabled); });
            }
        });
        const JsonNode* fields = json.Get("fields");
        // Without "fields" the entry has no values at all. A field that the file leaves out
        // likewise gets no entry in `values`, so a missing field differs from one that was read.
        if (!fields) return entry;
        std::string at = Join(place, "fields");
        JsonReading::At(at, [&] { JsonReading::Object(*fields); });
        for (const auto& member : fields->members()) {
            const std::string& name = member.first;
            const JsonNode& value = member.second;
            std::string fieldPlace = Join(at, name);
            const auto& declared = entry.type->fields();
            // A linear search by name. Reaching the end means the type declares no such field:
            // with three declared fields an unknown name leaves index 3, which is refused.
            size_t index = 0;
            while (index < declared.size() && declared[index].name != name) ++index;
            if (index == declared.size()) {
                throw ResourceFormatError("unknown field '" + name + "' of " + entry.type->name(),
                                          fieldPlace);
            }
            // Set before the parser runs, so a reference recorded by the field can carry this
            // place. Parse needs it later, when the path turns out to name nothing and the JSON is
            // no longer being walked.
            context_.place = fieldPlace;
            entry.values.emplace_back(index, JsonReading::At(fieldPlace, [&] {
                                          return declared[index].parse(value, context_);
                                      }));
        }
        return entry;
    }

    std::vector<ObjectTemplate::Node>& nodes_;
    TemplateReadContext& context_;
    std::string rootName_;
};

// The node a reference path names; -1 when none.
int32_t Resolve(const std::vector<ObjectTemplate::Node>& nodes, std::string_view path) {
    // Starts at the root, so an empty path gives 0 without a search. For "a/b" it first finds the
    // child of node 0 named "a", say node 1, then looks from node 2 on for a child of node 1 named
    // "b".
    int32_t current = 0;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        int32_t found = -1;
        // Children always sit after their parent in the vector, so earlier nodes need no look. Of
        // several siblings with the same name the first one wins.
        for (size_t i = static_cast<size_t>(current) + 1; i < nodes.size(); ++i) {
            if (nodes[i].parent == current && nodes[i].name == name) {
                found = static_cast<int32_t>(i);
                break;
            }
        }
        if (found < 0) return -1;
        current = found;
        // After the last name the rest is empty and the loop ends. A trailing slash also leaves
        // nothing, so "a/" names the same node as "a".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

}  // namespace

// Works in two passes: the whole tree is read first, then the recorded references are resolved,
// because a field may name an object that is written further down. Format errors end up in `error`
// with a null result; other exceptions pass through to the caller.
std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(std::string_view text,
                                                      const AssetFormats::Context& context,
                                                      std::string& error) {
    std::string parseError;
    auto root = JsonNode::Parse(text, parseError);
    if (!root) {
        error = "invalid JSON: " + parseError;
        return nullptr;
    }
    auto result = std::make_shared<ObjectTemplate>();
    result->path_ = context.path;
    TemplateReadContext reading(context);
    try {
        TemplateReader(result->nodes_, reading, AssetFormats::NameOf(context.path))
            .ReadObject(*root, -1, "");
        // Resolved in the order they were recorded, so the position in referenceNodes_ equals the
        // number in ReferenceId: the reference with id 2 is answered by element 2.
        for (const auto& reference : reading.references()) {
            int32_t node = Resolve(result->nodes_, reference.path);
            if (node < 0) {
                throw ResourceFormatError("reference '" + reference.path + "' names no object",
                                          reference.place);
            }
            result->referenceNodes_.push_back(node);
        }
    } catch (const ResourceFormatError& e) {
        error = e.what();
        return nullptr;
    }
    return result;
}

}  // namespace town::platform
