/*
 * Turns an XML text into a tree of elements by letting expat call back as it reads. Parse sets up
 * a ParseState and hands it to the callbacks as user data. Start tags add an element under the
 * innermost open one, text goes to that same element, and end tags close it. The DOCTYPE and
 * entity callbacks record a refusal and stop the parser, and Parse turns either that or expat's
 * own error into a result without a tree.
 */
#include "platform/services/XmlReader.h"

#include <expat.h>

#include <climits>

namespace town::platform {

std::optional<std::string> XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return value;
    }
    return std::nullopt;
}

namespace {

struct ParseState {
    XML_Parser parser = nullptr;
    std::unique_ptr<XmlElement> root;
    // The path from the root to the innermost open element. The pointers are borrowed: root and
    // the children lists own the elements.
    std::vector<XmlElement*> open;
    std::string refusal;
};

void Refuse(ParseState& state, std::string why) {
    // The first reason is kept, since expat may still deliver some callbacks after being stopped.
    if (state.refusal.empty()) state.refusal = std::move(why);
    XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<ParseState*>(data);
    auto element = std::make_unique<XmlElement>();
    element->name = name;
    // Expat passes names and values in turn, ended by a null pointer, hence the step of two.
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
        element->attributes.emplace_back(a[0], a[1]);
    }
    // Taken before the move. The element stays at this address even when its parent's children
    // list grows.
    XmlElement* raw = element.get();
    if (state.open.empty()) {
        state.root = std::move(element);
    } else {
        state.open.back()->children.push_back(std::move(element));
    }
    state.open.push_back(raw);
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& state = *static_cast<ParseState*>(data);
    if (!state.open.empty()) state.open.pop_back();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(data);
    // Appended because expat may deliver one run of text in pieces; <a>x<b/>y</a> leaves "xy" as
    // the text of a.
    if (!state.open.empty()) state.open.back()->text.append(text, static_cast<size_t>(length));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Refuse(*static_cast<ParseState*>(data), "a DOCTYPE is not allowed");
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
    Refuse(*static_cast<ParseState*>(data), "entity declarations are not allowed");
}

}  // namespace

XmlReader::Result XmlReader::Parse(std::string_view text, std::string_view sourceName) {
    Result result;
    auto fail = [&](unsigned long line, const std::string& why) {
        result.root.reset();
        result.error = std::string(sourceName) + ":" + std::to_string(line) + ": " + why;
        return std::move(result);
    };
    // XML_Parse takes its length as an int, so a longer text would not survive the cast below.
    if (text.size() > static_cast<size_t>(INT_MAX)) return fail(0, "document too large");

    ParseState state;
    state.parser = XML_ParserCreate("UTF-8");
    if (state.parser == nullptr) return fail(0, "out of memory");
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(state.parser, OnText);
    XML_SetStartDoctypeDeclHandler(state.parser, OnDoctype);
    XML_SetEntityDeclHandler(state.parser, OnEntityDecl);
    XML_SetParamEntityParsing(state.parser, XML_PARAM_ENTITY_PARSING_NEVER);

    XML_Status status = XML_Parse(state.parser, text.data(), static_cast<int>(text.size()), 1);
    // The line must be read before the parser is freed.
    unsigned long line = XML_GetCurrentLineNumber(state.parser);
    std::string why;
    // Asked first, because a stopped parse also reports an error, whose text would only say that
    // parsing was aborted.
    if (!state.refusal.empty()) {
        why = state.refusal;
    } else if (status != XML_STATUS_OK) {
        why = XML_ErrorString(XML_GetErrorCode(state.parser));
    }
    XML_ParserFree(state.parser);
    if (!why.empty()) return fail(line, why);
    if (state.root == nullptr) return fail(line, "no element");
    result.root = std::move(state.root);
    return result;
}

}  // namespace town::platform
