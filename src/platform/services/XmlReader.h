// A small XML reader over expat: the element tree of a document, with DTDs refused.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace town::platform {

struct XmlElement {
    std::string name;
    // In document order.
    std::vector<std::pair<std::string, std::string>> attributes;
    // The character data directly inside the element, entity references decoded.
    std::string text;
    std::vector<std::unique_ptr<XmlElement>> children;

    // None when the attribute is absent.
    std::optional<std::string> Attribute(std::string_view attributeName) const;
};

// Outside files (downloaded content) are read with this, so nothing in them may reach beyond
// the document: a DOCTYPE is refused (and with it every entity declaration and external
// reference), so only the five predefined entities and character references are expanded.
class XmlReader {
  public:
    struct Result {
        std::unique_ptr<XmlElement> root;
        // Set when root is null: source name, line and what was wrong.
        std::string error;
    };

    // `sourceName` names the document in the error.
    static Result Parse(std::string_view text, std::string_view sourceName);
};

}  // namespace town::platform
