// The bridge's conversions between engine and library dictionaries, one value kind a row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTSetEventValueModule.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;
using Kind = CirrantObjectBase::IsType;
using ObjectArray = CirrantArray<CirrantObjectBase>;

// An empty type whose one use is to give a Value the object kind, for which the conversion has no
// library counterpart.
struct Blob {};

// Every kind of engine value, into the library: the kind it becomes and the converted
// container's JSON, or the log line of a value that is skipped.
struct ToLibraryCase {
    const char* name;
    Value value;
    const char* json;  // the one-entry dictionary {"k": value}; "{}" when skipped
    const char* log;   // the error line of a skipped value, "" otherwise
};

// Built by a function because the nested dictionary and list have to be filled before the rows can
// hold them.
std::vector<ToLibraryCase> ToLibraryCases() {
    auto nested = Dictionary::Create();
    nested->Set("x", 1);
    auto list = List::Create();
    list->Add(2);
    list->Add("b");
    // The expected texts follow the library's own layout, with line breaks inside the braces, so a
    // dictionary left empty by a skipped value prints as "{\n\n}". Width matters for unsigned
    // numbers: a 64-bit 9 is converted, while a 32-bit 3 is skipped with an error line.
    return {
        {"text", Value("abc"), "{\n\"k\" : \"abc\"\n}", ""},
        {"32-bit int", Value(int32_t{7}), "{\n\"k\" : 7\n}", ""},
        {"float", Value(0.5f), "{\n\"k\" : 0.5\n}", ""},
        {"double", Value(0.25), "{\n\"k\" : 0.25\n}", ""},
        {"64-bit int", Value(int64_t{5'000'000'000}), "{\n\"k\" : 5000000000\n}", ""},
        {"unsigned 64-bit int", Value(uint64_t{9}), "{\n\"k\" : 9\n}", ""},
        {"boolean", Value(true), "{\n\"k\" : true\n}", ""},
        {"null", Value(), "{\n\"k\" : null\n}", ""},
        {"dictionary", Value(nested), "{\n\"k\" : {\n\"x\" : 1\n}\n}", ""},
        {"list", Value(list), "{\n\"k\" : [\n2,\n\"b\"\n]\n}", ""},
        {"unsigned 32-bit int", Value(uint32_t{3}), "{\n\n}",
         "ConvertDictionary: Unknown Type: k : UInt32"},
        {"object", Value::FromObject(std::make_shared<Blob>()), "{\n\n}",
         "ConvertDictionary: Unknown Type: k : Object"},
    };
}

// A value that cannot be converted is dropped and logged; the conversion still returns a
// dictionary, so both the result and the log are compared.
TEST(KXJTCirrantConversionsTest, EngineValuesBecomeLibraryValuesByKind) {
    LogCapture logs;
    for (const ToLibraryCase& c : ToLibraryCases()) {
        SCOPED_TRACE(c.name);
        // One capture serves all rows, so lines from an earlier row must go before the next is
        // judged.
        logs.ClearLines();
        auto dict = Dictionary::Create();
        dict->Set("k", c.value);
        EXPECT_EQ(KXJTCirrant::ConvertDictionary(dict)->ToJsonString(), c.json);
        // A row without a log text expects no error line whatever, so an unexpected complaint
        // about a converted value fails too.
        EXPECT_EQ(logs.Texts(Level::Error), std::string(c.log).empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.log});
    }
}

// Lists follow the same rules by kind, but an element has no key to name. The error line shows the
// element's text instead: "3 : UInt32" here, where a dictionary entry gives "k : UInt32".
TEST(KXJTCirrantConversionsTest, ListElementsBecomeArrayElementsByKind) {
    auto dict = Dictionary::Create();
    dict->Set("x", 1);
    auto inner = List::Create();
    inner->Add(false);
    struct Case {
        const char* name;
        Value value;
        const char* json;
        const char* log;
    };
    const Case cases[] = {
        {"text", Value("abc"), "[\n\"abc\"\n]", ""},
        {"32-bit int", Value(int32_t{7}), "[\n7\n]", ""},
        {"double", Value(1.5), "[\n1.5\n]", ""},
        {"64-bit int", Value(int64_t{-5'000'000'000}), "[\n-5000000000\n]", ""},
        {"null", Value(), "[\nnull\n]", ""},
        {"dictionary", Value(dict), "[\n{\n\"x\" : 1\n}\n]", ""},
        {"list", Value(inner), "[\n[\nfalse\n]\n]", ""},
        {"unsigned 32-bit int", Value(uint32_t{3}), "[\n\n]",
         "ConvertArray: Unknown Type: 3 : UInt32"},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.ClearLines();
        auto list = List::Create();
        list->Add(c.value);
        EXPECT_EQ(KXJTCirrant::ConvertArray(list)->ToJsonString(), c.json);
        EXPECT_EQ(logs.Texts(Level::Error), std::string(c.log).empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.log});
    }
    // A null input gives an empty container and not a null pointer, so callers can use the result
    // without a check. The results are dereferenced here on the strength of that.
    EXPECT_EQ(KXJTCirrant::ConvertDictionary(nullptr)->count(), 0);
    EXPECT_EQ(KXJTCirrant::ConvertArray(nullptr)->count(), 0);
}

// The way back does not restore the exact engine kind. A library int comes out as Int64 even when
// it was made from a 32-bit number, and a library float comes out as Double.
TEST(KXJTCirrantConversionsTest, LibraryValuesBecomeEngineValuesByKind) {
    auto array = std::make_shared<ObjectArray>();
    // A null sits between two convertible elements, so the result [1,"z"] shows that dropping it
    // neither ends the conversion nor leaves a gap.
    array->addObject(std::make_shared<CirrantValue>(int32_t{1}));
    array->addObject(std::make_shared<CirrantNullValue>());
    array->addObject(std::make_shared<CirrantValue>("z"));
    auto nested = std::make_shared<CirrantDictionary>();
    nested->addValue(std::make_shared<CirrantValue>(int32_t{4}), "y");
    struct Case {
        const char* name;
        std::shared_ptr<CirrantObjectBase> node;
        ValueKind kind;    // of the engine value under "k"; Null also when skipped
        const char* json;  // the engine dictionary {"k": value}
        const char* log;
    };
    // Null is treated differently by container: under a dictionary key it is kept as {"k":null},
    // in an array it is dropped with an error line. Objects, modules and management nodes have no
    // engine counterpart, so their key disappears and the log names their kind.
    const Case cases[] = {
        {"int", std::make_shared<CirrantValue>(int32_t{5}), ValueKind::Int64, R"({"k":5})", ""},
        {"float", std::make_shared<CirrantValue>(0.75), ValueKind::Double, R"({"k":0.75})", ""},
        {"text", std::make_shared<CirrantValue>("q"), ValueKind::String, R"({"k":"q"})", ""},
        {"boolean", std::make_shared<CirrantValue>(true), ValueKind::Bool, R"({"k":true})", ""},
        {"null", std::make_shared<CirrantNullValue>(), ValueKind::Null, R"({"k":null})", ""},
        // The array's null element is dropped.
        {"array", array, ValueKind::List, R"({"k":[1,"z"]})",
         "ConvertArray: Unknown Type: null : Null"},
        {"dictionary", nested, ValueKind::Dictionary, R"({"k":{"y":4}})", ""},
        {"object", std::make_shared<CirrantError>("e", 3), ValueKind::Null, "{}",
         "ConvertDictionary: Unknown Type: k : Object"},
        {"module", std::make_shared<KXJTSetEventValueModule>(), ValueKind::Null, "{}",
         "ConvertDictionary: Unknown Type: k : Module"},
        {"management", std::make_shared<CirrantObjectBase>(Kind::Management), ValueKind::Null, "{}",
         "ConvertDictionary: Unknown Type: k : Management"},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.ClearLines();
        auto dict = std::make_shared<CirrantDictionary>();
        dict->addValue(c.node, "k");
        DictPtr generic = KXJTCirrant::ConvertDictionaryToGeneric(dict);
        // Find gives a null pointer for a key that was skipped, and the next line counts that as
        // kind Null. A kept null has the same kind, so it is the JSON comparison that tells
        // {"k":null} from {}.
        const Value* value = generic->Find("k");
        EXPECT_EQ(value ? value->Kind() : ValueKind::Null, c.kind);
        EXPECT_EQ(Json::Write(Value(generic)), c.json);
        EXPECT_EQ(logs.Texts(Level::Error), std::string(c.log).empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.log});
    }
    // The null rule holds in this direction as well: both functions return an empty container that
    // can be used at once.
    EXPECT_EQ(KXJTCirrant::ConvertDictionaryToGeneric(nullptr)->Count(), 0u);
    EXPECT_EQ(KXJTCirrant::ConvertArrayToGeneric(nullptr)->Count(), 0u);
}

}  // namespace
}  // namespace town::test
