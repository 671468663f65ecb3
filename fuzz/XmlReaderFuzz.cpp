// The XML reader: a document is either refused with a reason or read to an element tree; a tree
// written out again as XML (texts and attributes escaped) reads back to the same tree.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/XmlReader.h"
#include "support/FuzzSupport.h"

namespace {

using town::platform::XmlElement;
using town::platform::XmlReader;

// Escapes what the reader would otherwise decode or normalise: markup characters, and the
// white space that line-end and attribute normalisation would change.
std::string Escaped(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\n':
                out += attribute ? "&#10;" : "\n";
                break;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The element's own text first, then its children: the tree keeps no more order than that.
void Write(const XmlElement& element, std::string& out) {
    out += '<';
    out += element.name;
    for (const auto& [name, value] : element.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        out += Escaped(value, true);
        out += '"';
    }
    out += '>';
    out += Escaped(element.text, false);
    for (const auto& child : element.children) Write(*child, out);
    out += "</";
    out += element.name;
    out += '>';
}

bool Same(const XmlElement& a, const XmlElement& b) {
    if (a.name != b.name || a.attributes != b.attributes || a.text != b.text) return false;
    if (a.children.size() != b.children.size()) return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (!Same(*a.children[i], *b.children[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    const std::string_view text = town::fuzz::Text(data, size);
    XmlReader::Result read = XmlReader::Parse(text, "fuzz.xml");
    if (read.root == nullptr) {
        Check(!read.error.empty(), "a refused document gives no reason");
        return 0;
    }
    Check(read.error.empty(), "a read document carries an error");
    std::string written;
    Write(*read.root, written);
    XmlReader::Result again = XmlReader::Parse(written, "written.xml");
    if (again.root == nullptr) town::fuzz::Fail("the written document is refused: " + again.error);
    Check(Same(*read.root, *again.root), "the written document reads to another tree");
    return 0;
}
