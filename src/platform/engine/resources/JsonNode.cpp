// JSON text to a JsonNode tree through simdjson.
#include "platform/engine/resources/JsonNode.h"

#include <simdjson.h>

namespace town::platform {

// Turns JSON text into a JsonNode tree that owns all its data. Parse lets simdjson read the text,
// then the builder walks the result recursively and copies each value into a node's private
// fields. The copying matters because simdjson's elements refer to memory of the parser, which is
// gone when Parse returns. The finished tree is then searched by key with Get, and KindName words
// its kinds for messages.
class JsonNodeBuilder {
  public:
    static JsonNode Build(simdjson::dom::element element) {
        JsonNode node;
        switch (element.type()) {
            // A new node is already of kind Null.
            case simdjson::dom::element_type::NULL_VALUE:
                break;
            case simdjson::dom::element_type::BOOL:
                node.kind_ = JsonNode::Kind::Bool;
                // value_unsafe skips the error check; the case label has already established the
                // type. The same holds for the cases below.
                node.bool_ = element.get_bool().value_unsafe();
                break;
            case simdjson::dom::element_type::INT64:
                node.kind_ = JsonNode::Kind::Number;
                node.integer_ = true;
                node.int_ = element.get_int64().value_unsafe();
                // Both forms are filled, so AsDouble also works for integers. Beyond 2^53 the
                // double may be rounded while int_ stays exact.
                node.number_ = static_cast<double>(node.int_);
                break;
            case simdjson::dom::element_type::UINT64:
                // Above the int64 range: kept as a real number only.
                node.kind_ = JsonNode::Kind::Number;
                // integer_ stays false, so 9223372036854775808 counts as a number but not as an
                // integer.
                node.number_ = static_cast<double>(element.get_uint64().value_unsafe());
                break;
            case simdjson::dom::element_type::DOUBLE:
                node.kind_ = JsonNode::Kind::Number;
                node.number_ = element.get_double().value_unsafe();
                break;
            case simdjson::dom::element_type::STRING:
                node.kind_ = JsonNode::Kind::String;
                node.text_ = std::string(element.get_string().value_unsafe());
                break;
            case simdjson::dom::element_type::ARRAY:
                node.kind_ = JsonNode::Kind::Array;
                {
                    simdjson::dom::array array = element.get_array().value_unsafe();
                    for (simdjson::dom::element item : array) {
                        node.items_.push_back(Build(item));
                    }
                    break;
                }
            case simdjson::dom::element_type::OBJECT:
                node.kind_ = JsonNode::Kind::Object;
                {
                    simdjson::dom::object object = element.get_object().value_unsafe();
                    for (auto field : object) {
                        // Repeated keys are all kept, in file order.
                        node.members_.emplace_back(std::string(field.key), Build(field.value));
                    }
                    break;
                }
        }
        return node;
    }
};

std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string& error) {
    // `parser` owns what `root` refers to, so it must live until Build has returned. The padded
    // copy is needed because simdjson may read past the end of the text.
    simdjson::dom::parser parser;
    simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (auto code = parser.parse(padded).get(root); code != simdjson::SUCCESS) {
        error = simdjson::error_message(code);
        return std::nullopt;
    }
    return JsonNodeBuilder::Build(root);
}

// A linear search that returns the first match: {"a": 1, "a": 2} gives 1 for "a". Nodes of other
// kinds have no members and so give null. The pointer is into this node and lasts no longer than
// it.
const JsonNode* JsonNode::Get(std::string_view key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

const char* JsonNode::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace town::platform
