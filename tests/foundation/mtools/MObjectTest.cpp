/*
 * Checks MObject, a cell with three separate slots: an object, a 64-bit integer and a double. The
 * int, long, unsigned and bool accessors are views of the integer slot, float and double share the
 * real slot, and text is kept in the object slot. Writing one slot leaves the others as they were,
 * so a read through the wrong kind gives that slot's own content, not a conversion.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/mtools/MObject.h"

namespace town {
namespace {

TEST(MObjectTest, NewCellHoldsNullZeroAndZero) {
    MObject cell;
    EXPECT_TRUE(cell.valueAsObject().IsNull());
    EXPECT_EQ(cell.valueAsLong(), 0);
    EXPECT_EQ(cell.valueAsDouble(), 0.0);
    EXPECT_EQ(cell.valueAsString(), std::nullopt);
}

TEST(MObjectTest, EachConstructorFillsItsOwnSlot) {
    MObject integer(5);
    EXPECT_EQ(integer.valueAsInt(), 5);
    EXPECT_TRUE(integer.valueAsBool());
    EXPECT_EQ(integer.valueAsFloat(), 0.0f);
    EXPECT_EQ(integer.valueAsString(), std::nullopt);

    MObject real(2.5f);
    EXPECT_EQ(real.valueAsDouble(), 2.5);
    // The real value is not converted: the integer slot was never written and still reads 0.
    EXPECT_EQ(real.valueAsInt(), 0);

    MObject flag(true);
    EXPECT_EQ(flag.valueAsLong(), 1);

    MObject negative(-3);
    EXPECT_EQ(negative.valueAsLong(), -3);  // sign-extended

    MObject text("abc");  // a literal is text, not a bool
    EXPECT_EQ(text.valueAsString(), "abc");
    EXPECT_EQ(text.valueAsLong(), 0);
}

TEST(MObjectTest, SlotsAreIndependent) {
    MObject cell;
    cell.setValueAsString("x");
    // The value needs more than 32 bits. The int view keeps the low 32, which hold 7, while the
    // long view returns the whole number.
    cell.setValueAsLong((int64_t{1} << 32) + 7);
    cell.setValueAsDouble(1.25);
    EXPECT_EQ(cell.valueAsString(), "x");
    EXPECT_EQ(cell.valueAsInt(), 7);
    EXPECT_EQ(cell.valueAsLong(), (int64_t{1} << 32) + 7);
    EXPECT_EQ(cell.valueAsDouble(), 1.25);
}

TEST(MObjectTest, IntegerSlotKeepsAllSixtyFourBits) {
    MObject cell;
    // All 64 bits are set, which reads as -1 through either signed view.
    cell.setValueAsULong(UINT64_MAX);
    EXPECT_EQ(cell.valueAsULong(), UINT64_MAX);
    EXPECT_EQ(cell.valueAsLong(), -1);
    EXPECT_EQ(cell.valueAsInt(), -1);
    cell.setValueAsBool(false);
    EXPECT_FALSE(cell.valueAsBool());
    cell.setValueAsFloat(0.1f);
    EXPECT_EQ(cell.valueAsDouble(), static_cast<double>(0.1f));  // widened
    EXPECT_EQ(cell.valueAsFloat(), 0.1f);
}

TEST(MObjectTest, ObjectThatIsNotTextIsACastError) {
    MObject cell(Value(42));
    // Reading a non-text object as text throws instead of formatting the number. Only an empty
    // object slot gives nullopt.
    EXPECT_THROW(cell.valueAsString(), InvalidCastException);
    cell.setValueAsString(std::nullopt);
    EXPECT_EQ(cell.valueAsString(), std::nullopt);
}

}  // namespace
}  // namespace town
