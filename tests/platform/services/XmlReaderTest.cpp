/*
 * Checks that the XML reader builds a tree of elements from well-formed text and refuses
 * everything else with a located message. A parse yields either a root or an error: failed parses
 * have a null root. The name passed as second argument is used only as a label in those messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/XmlReader.h"

namespace town::platform {
namespace {

TEST(XmlReaderTest, ReadsElementsAttributesAndDecodedText) {
    XmlReader::Result r = XmlReader::Parse(
        "<?xml version=\"1.0\"?>\n<entries a=\"1\"><entry name=\"k\">x &amp;lt; &#65;</entry>"
        "<entry/></entries>",
        "sheet.xml");
    ASSERT_NE(r.root, nullptr) << r.error;
    EXPECT_EQ(r.root->name, "entries");
    EXPECT_EQ(r.root->Attribute("a"), "1");
    EXPECT_FALSE(r.root->Attribute("b").has_value());
    ASSERT_EQ(r.root->children.size(), 2u);
    // Entities are decoded once: &amp;lt; becomes the text &lt; and is not decoded again into a
    // bracket, while &#65; becomes A.
    EXPECT_EQ(r.root->children[0]->text, "x &lt; A");
}

TEST(XmlReaderTest, RefusesWhatCouldReachBeyondTheDocument) {
    const struct {
        const char* name;
        const char* xml;
        const char* error;
    } cases[] = {
        {"internal entities",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE e [\n<!ENTITY a \"aaaa\">\n]>\n<e>&a;</e>",
         "sheet.xml:2: a DOCTYPE is not allowed"},
        {"external entity", "<!DOCTYPE e SYSTEM \"file:///etc/passwd\"><e/>",
         "sheet.xml:1: a DOCTYPE is not allowed"},
        {"undeclared entity", "<e>\n&nope;</e>", "sheet.xml:2: undefined entity"},
        {"unclosed", "<e>\n<f></e>", "sheet.xml:2: mismatched tag"},
        {"empty", "", "sheet.xml:1: no element found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlReader::Result r = XmlReader::Parse(c.xml, "sheet.xml");
        EXPECT_EQ(r.root, nullptr);
        EXPECT_EQ(r.error, c.error);
    }
}

}  // namespace
}  // namespace town::platform
