/*
 * Walks a game-state dictionary and gives each value a backend node, with the conversions that a
 * trip through JSON text would have made. FromDictionary starts a TreeBuilder at the root;
 * Dictionary and List call Node for their items, and Node calls them back for nested containers,
 * passing the depth along. A null pointer from any step means the build failed and is handed
 * straight up, so the caller gets a whole tree or none.
 */
#include "backend/data/CirrantValueTree.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantNodeArena.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/Value.h"

namespace town {

namespace {

// This is 2^63, exact as a double. The largest int64_t, 2^63 - 1, has no exact double, so range
// checks use this value as an excluded upper bound.
constexpr double kTwoPow63 = 9223372036854775808.0;

class TreeBuilder {
  public:
    // Null when the nesting goes deeper than the reader allows.
    std::shared_ptr<CirrantDictionary> Dictionary(const town::Dictionary& dictionary, int depth) {
        // The root is at depth 1, so kMaxDepth containers inside one another still pass and one
        // more fails the whole build.
        if (depth > CirrantJSON::kMaxDepth) return nullptr;
        auto node = arena_.Make<CirrantDictionary>(
            static_cast<int32_t>(std::max<size_t>(dictionary.Count(), 1)));
        for (const auto& [key, item] : dictionary) {
            std::shared_ptr<CirrantObjectBase> value = Node(item, depth);
            if (!value) return nullptr;
            node->addValue_unsafe(std::move(value), key);
        }
        return node;
    }

  private:
    // The depth is that of the container holding the value; only a nested container adds one. A
    // JSON null comes back as a CirrantNullValue node, so it cannot be mistaken for the null
    // pointer that means failure.
    std::shared_ptr<CirrantObjectBase> Node(const Value& value, int depth) {
        switch (value.Kind()) {
            case ValueKind::Null:
                return arena_.Make<CirrantNullValue>();
            case ValueKind::Bool:
                return arena_.Make<CirrantValue>(value.AsBool());
            case ValueKind::Int32:
                return Whole(value.AsInt32());
            case ValueKind::UInt32:
                return Whole(value.AsUInt32());
            case ValueKind::Int64:
                return Whole(value.AsInt64());
            case ValueKind::UInt64: {
                const uint64_t number = value.AsUInt64();
                if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                    return Whole(static_cast<int64_t>(number));
                // Past the 64-bit integers the reader takes the digits as a double.
                return arena_.Make<CirrantValue>(static_cast<double>(number));
            }
            case ValueKind::Float:
                // The writer's shortest float text, read back as a double.
                return Floating(FloatAsWritten(value.AsFloat()));
            case ValueKind::Double:
                // The writer's text of a double reads back as the same double.
                return Floating(value.AsDouble());
            case ValueKind::String:
                return Text(value);
            case ValueKind::Dictionary:
                return Dictionary(*value.AsDictionary(), depth + 1);
            case ValueKind::List:
                return List(*value.AsList(), depth + 1);
            case ValueKind::Object:
                throw InvalidOperationException("An object handle cannot be written as JSON");
        }
        return nullptr;
    }

    std::shared_ptr<CirrantObjectBase> List(const town::List& list, int depth) {
        if (depth > CirrantJSON::kMaxDepth) return nullptr;
        auto node =
            arena_.Make<CirrantArray<>>(static_cast<int32_t>(std::max<size_t>(list.Count(), 1)));
        for (const Value& item : list) {
            std::shared_ptr<CirrantObjectBase> value = Node(item, depth);
            if (!value) return nullptr;
            node->addObject(std::move(value));
        }
        return node;
    }

    std::shared_ptr<CirrantObjectBase> Whole(int64_t number) {
        return arena_.Make<CirrantValue>(number);
    }

    // Non-finite numbers are written as null; whole ones in range are read as integers.
    std::shared_ptr<CirrantObjectBase> Floating(double number) {
        if (!std::isfinite(number)) return arena_.Make<CirrantNullValue>();
        // The range test comes before the cast, which is undefined for a double outside int64_t.
        // 3.0 becomes the integer 3, while 2.5 and 2^63 itself stay doubles.
        if (number >= -kTwoPow63 && number < kTwoPow63 && std::trunc(number) == number)
            return Whole(static_cast<int64_t>(number));
        return arena_.Make<CirrantValue>(number);
    }

    // Widening 0.1f directly would give 0.10000000149011612. Going through the shortest text,
    // "0.1", gives the double 0.1 that a reader of the text would see.
    static double FloatAsWritten(float number) {
        if (!std::isfinite(number)) return static_cast<double>(number);
        char text[48];
        const char* end = std::to_chars(text, text + sizeof text, number).ptr;
        double read = 0;
        std::from_chars(text, end, read);
        return read;
    }

    // Plain ASCII comes back from the text as it is (escapes included); other text is written
    // and read as the round trip would do it.
    std::shared_ptr<CirrantObjectBase> Text(const Value& value) {
        const std::string& text = value.AsString();
        bool ascii = true;
        // Without the cast a byte such as 0xC3 would be negative where char is signed and would
        // pass as ASCII.
        for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) return arena_.Make<CirrantValue>(std::optional<std::string>(text));
        // jsonDecode hands back a dictionary, so the lone string is wrapped as the value of one
        // key and taken out again.
        const std::string wrapped = "{\"v\":" + Json::Write(value) + "}";
        const std::shared_ptr<CirrantDictionary> read =
            CirrantJSON::jsonDecode(std::optional<std::string_view>(wrapped), nullptr);
        return read ? read->objectWithKey("v") : nullptr;
    }

    CirrantNodeArena arena_;
};

}  // namespace

std::shared_ptr<CirrantDictionary> CirrantValueTree::FromDictionary(const Dictionary& dictionary) {
    return TreeBuilder().Dictionary(dictionary, 1);
}

}  // namespace town
