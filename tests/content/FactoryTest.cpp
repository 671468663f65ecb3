// The constructor registry: registration, creation with and without an identity, and reset.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/Factory.h"
#include "foundation/Exception.h"

namespace town::test {
namespace {

// Records which constructor made it and the identity it was given, so a test can tell the two
// Create overloads apart by whether id is set.
struct Product {
    std::string madeBy;
    std::optional<Identity> id;
};

// Stamps its own name on what it makes. Two of these under different names show which registration
// the factory really used.
class NamedCtor : public Ctor<Product> {
  public:
    explicit NamedCtor(std::string name) : name_(std::move(name)) {}
    std::shared_ptr<Product> Create() override {
        return std::make_shared<Product>(Product{name_, std::nullopt});
    }
    std::shared_ptr<Product> Create(const Identity& id) override {
        return std::make_shared<Product>(Product{name_, id});
    }

  private:
    std::string name_;
};

std::shared_ptr<Ctor<Product>> Named(const char* name) { return std::make_shared<NamedCtor>(name); }

TEST(FactoryTest, CreatesThroughTheRegisteredConstructor) {
    Factory<std::string, Product> factory;
    factory.Register("building_7", Named("first"));
    factory.Register("unit_-1", Named("unit"));

    // The overload without an identity must leave id empty, while the one with an identity has to
    // hand it through to the constructor unchanged.
    EXPECT_EQ(factory.Create("building_7")->madeBy, "first");
    EXPECT_FALSE(factory.Create("building_7")->id.has_value());
    std::shared_ptr<Product> withId = factory.Create("unit_-1", Identity("abc"));
    EXPECT_EQ(withId->madeBy, "unit");
    EXPECT_EQ(withId->id, Identity("abc"));
    // Each call makes a new product.
    EXPECT_NE(factory.Create("unit_-1"), factory.Create("unit_-1"));
}

TEST(FactoryTest, RepeatedAndUnknownKeysFailAndLeaveTheContents) {
    Factory<std::string, Product> factory;
    factory.Register("building_7", Named("first"));
    // A try block is used instead of EXPECT_THROW because the message is compared too. FAIL marks
    // the test and returns if Register does not throw.
    try {
        factory.Register("building_7", Named("second"));
        FAIL() << "a repeated key was registered";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "An item with the same key has already been added. Key: building_7");
    }
    // The refused registration must not replace the earlier constructor: the product still says
    // "first", and the registry still holds one entry.
    EXPECT_EQ(factory.Create("building_7")->madeBy, "first");
    EXPECT_EQ(factory.ctors.size(), 1u);

    try {
        factory.Create("debris_1");
        FAIL() << "an unknown key created something";
    } catch (const KeyNotFoundException& e) {
        EXPECT_EQ(e.Message(), "The given key 'debris_1' was not present in the dictionary.");
    }
    // The overload with an identity looks the key up separately as far as callers can tell, so its
    // failure is checked as well.
    EXPECT_THROW(factory.Create("debris_1", Identity("abc")), KeyNotFoundException);
    // A null constructor would fail only later, at Create; it is refused at once.
    EXPECT_THROW(factory.Register("debris_1", nullptr), ArgumentException);
    EXPECT_EQ(factory.ctors.size(), 1u);
}

TEST(FactoryTest, ResetUnregistersEveryKey) {
    Factory<std::string, Product> factory;
    factory.Register("building_7", Named("first"));
    factory.Register("annex_8", Named("annex"));
    factory.Reset();
    // After Reset a former key fails like one that was never registered, through both Create
    // overloads.
    EXPECT_THROW(factory.Create("building_7"), KeyNotFoundException);
    EXPECT_THROW(factory.Create("annex_8", Identity("abc")), KeyNotFoundException);
    // The keys are free again.
    factory.Register("building_7", Named("again"));
    // Registering building_7 a second time would throw without the Reset, and the product shows
    // that the new constructor is in use.
    EXPECT_EQ(factory.Create("building_7")->madeBy, "again");
}

}  // namespace
}  // namespace town::test
