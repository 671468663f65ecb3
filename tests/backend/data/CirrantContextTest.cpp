/*
 * Pins how a CirrantContext gets its name and responder from each way of constructing it, and how
 * a CirrantObject exposes an arbitrary wrapped object as a pointer, as text and as JSON. The
 * context is also filled like a dictionary, to show that naming it and storing entries in it work
 * side by side. Two small local types, one with a ToString and one without, drive the wrapper's
 * text cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantObject.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegate.h"

namespace town::test {
namespace {

TEST(CirrantContextTest, NameAndResponderComeFromTheConversions) {
    CirrantContext plain;
    EXPECT_EQ(plain.Name(), "_def");
    EXPECT_EQ(plain.Responder(), nullptr);
    EXPECT_FALSE(plain.ContextResponder());
    EXPECT_EQ(plain.count(), 0);

    EXPECT_EQ(CirrantContext("login").Name(), "login");
    // An empty optional counts as no name, so the default applies rather than an empty text.
    EXPECT_EQ(CirrantContext(std::optional<std::string>()).Name(), "_def");
    auto delegate = std::make_shared<CirrantDelegate>();
    CirrantContext answered(delegate);
    EXPECT_EQ(answered.Responder(), delegate);
    EXPECT_EQ(answered.Name(), "_def");

    auto context = std::make_shared<CirrantContext>("save");
    context->SetName("renamed");
    EXPECT_EQ(CirrantContext::ToText(context), "renamed");
    EXPECT_EQ(CirrantContext::ToText(nullptr), std::nullopt);

    // Its entries are a dictionary's.
    context->addValue(std::make_shared<CirrantValue>(true), "flag");
    EXPECT_TRUE(CirrantValue::ToBool(context->cirrantValue("flag")));
}

struct Named {
    std::string ToString() const { return "named \"one\""; }
};
struct Plain {};

TEST(CirrantObjectTest, WrapsAnyObjectAndWritesItsTextAsAString) {
    auto named = std::make_shared<Named>();
    CirrantObject wrapped(named);
    EXPECT_EQ(wrapped.Type(), CirrantObjectBase::IsType::Object);
    EXPECT_EQ(wrapped.Object(), named);
    EXPECT_EQ(wrapped.ObjectAs<Named>(), named);
    // The typed accessor checks the real class: an unrelated type gives null, not a reinterpreted
    // pointer.
    EXPECT_EQ(wrapped.ObjectAs<Plain>(), nullptr);
    EXPECT_EQ(wrapped.ToString(), "named \"one\"");
    EXPECT_EQ(wrapped.ToJsonString(), "\"named \\\"one\\\"\"");

    // A class without ToString can still be wrapped; its text is empty, as is that of a null
    // object.
    EXPECT_EQ(CirrantObject(std::make_shared<Plain>()).ToJsonString(), "\"\"");
    EXPECT_EQ(CirrantObject(std::shared_ptr<Named>()).ToString(), "");
}

}  // namespace
}  // namespace town::test
