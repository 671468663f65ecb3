#include "foundation/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/ParseArena.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Utf8.h"

namespace town {

using simdjson::error_code;
namespace dom = simdjson::dom;

// A file's text is read in place only when its room covers what simdjson reads past the end.
static_assert(platform::FileSystem::kReadRoom >= simdjson::SIMDJSON_PADDING);

// ---- Reading ----

// Builds the Value tree from simdjson's tape (the flat record of a checked document: a word per
// scalar or bracket, a number's bits in the word after it, texts in a side buffer), so each
// container is allocated once at its final size, in the parse's arena, and every value is made
// in its place. A friend of Dictionary and List: it appends an object's keys without looking
// each up and places items in counted room.
class JsonTreeBuilder {
  public:
    explicit JsonTreeBuilder(const dom::document& document)
        : tape_(document.tape.get()), strings_(document.string_buf.get()) {}

    // Set when a container lies deeper than MaxDepth; the tree is then incomplete.
    bool tooDeep = false;

    // Reads the value at tape word at into out and gives the word after it. Depth counts the
    // arrays and objects around it.
    size_t Read(size_t at, Value& out, int depth) {
        switch (Type(tape_[at])) {
            case '{':
                if (depth >= Json::MaxDepth) return TooDeep(at);
                return ReadObject(at, out, depth + 1);
            case '[':
                if (depth >= Json::MaxDepth) return TooDeep(at);
                return ReadArray(at, out, depth + 1);
            default:
                return ReadScalar(at, out);
        }
    }

  private:
    // A container's count of items or keys saturates here; the count is then unknown.
    static constexpr uint32_t kCountUnknown = 0xFFFFFF;

    // Finds a repeated key in an object of at most the walked count of keys: a key's length
    // and first and last bytes pick one of 64 bits, and only a key whose bit is taken is
    // compared with the keys before it. Bigger objects are checked when their index is made.
    struct KeyFilter {
        bool on;
        uint64_t seen = 0;
        bool repeated = false;
        void Note(const Dictionary& entries, std::string_view key) {
            if (!on) return;
            const size_t n = key.size();
            uint64_t print = n;
            if (n > 0)
                print |= (uint64_t{static_cast<unsigned char>(key[0])} << 32) |
                         (uint64_t{static_cast<unsigned char>(key[n - 1])} << 48);
            const uint64_t bit = uint64_t{1} << ((print * 0x9E3779B97F4A7C15ull) >> 58);
            if (seen & bit) {
                for (uint32_t i = 0; i < entries.count_; ++i)
                    if (entries.entries_[i].first == key) repeated = true;
            }
            seen |= bit;
        }
    };

    static char Type(uint64_t word) { return static_cast<char>(word >> 56); }
    static uint32_t Count(uint64_t word) { return static_cast<uint32_t>(word >> 32) & 0xFFFFFF; }
    static bool IsContainer(char type) { return type == '{' || type == '['; }

    std::string_view Text(uint64_t word) const {
        const uint8_t* at = strings_ + (word & 0x00FFFFFFFFFFFFFFull);
        uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }

    size_t TooDeep(size_t at) {
        tooDeep = true;
        return at;
    }

    size_t ReadObject(size_t at, Value& out, int depth) {
        const uint32_t count = Count(tape_[at]);
        ++at;
        if (count == kCountUnknown) {
            // Too many keys to place unchecked: each is set as it comes.
            auto dict = Dictionary::Create();
            while (Type(tape_[at]) != '}' && !tooDeep) {
                Value item;
                const std::string_view key = Text(tape_[at]);
                at = Read(at + 1, item, depth);
                dict->Set(key, std::move(item));
            }
            out = Value(std::move(dict));
            return at + 1;
        }
        DictPtr dict = Dictionary::CreateIn(arena_, count);
        Dictionary& entries = *dict;
        KeyFilter keys{count <= Dictionary::kWalkedCount};
        // The tape has exactly count keys, so each lands in the room made for it.
        while ((at = PlaceScalars(entries, keys, at)), Type(tape_[at]) != '}') {
            Dictionary::Entry* entry = entries.entries_ + entries.count_;
            const std::string_view key = Text(tape_[at]);
            keys.Note(entries, key);
            new (entry) Dictionary::Entry(std::piecewise_construct, std::forward_as_tuple(key),
                                          std::forward_as_tuple());
            ++entries.count_;
            at = Read(at + 1, entry->second, depth);
            if (tooDeep) break;
        }
        if (!keys.on || keys.repeated) entries.FinishAppends();
        out = Value(std::move(dict));
        return at + 1;
    }

    size_t ReadArray(size_t at, Value& out, int depth) {
        const uint32_t count = Count(tape_[at]);
        ++at;
        if (count == kCountUnknown) {
            // Too many items to place in counted room: each is added as it comes.
            auto list = List::Create();
            while (Type(tape_[at]) != ']' && !tooDeep) {
                Value item;
                at = Read(at, item, depth);
                list->Add(std::move(item));
            }
            out = Value(std::move(list));
            return at + 1;
        }
        ListPtr list = List::CreateIn(arena_, count);
        List& items = *list;
        // The tape has exactly count items, so each lands in the room made for it.
        while ((at = AddScalars(items, at)), Type(tape_[at]) != ']') {
            Value* item = new (items.items_ + items.count_) Value();
            ++items.count_;
            at = Read(at, *item, depth);
            if (tooDeep) break;
        }
        out = Value(std::move(list));
        return at + 1;
    }

    // Hands make the scalar at tape word at and gives the word after it. Integers that fit 64
    // bits arrive as such (an Int64 unless only UInt64 holds them); anything with a fraction or
    // exponent is a double.
    template <class Make>
    [[gnu::always_inline]] size_t WithScalar(size_t at, Make&& make) const {
        const uint64_t word = tape_[at];
        switch (Type(word)) {
            case 'l':
                make(static_cast<int64_t>(tape_[at + 1]));
                return at + 2;
            case 'u':
                make(tape_[at + 1]);
                return at + 2;
            case 'd':
                make(std::bit_cast<double>(tape_[at + 1]));
                return at + 2;
            case '"':
                make(Text(word));
                return at + 1;
            case 't':
                make(true);
                return at + 1;
            case 'f':
                make(false);
                return at + 1;
            default:
                make(nullptr);
                return at + 1;
        }
    }

    // The helpers below make runs of scalars in their place, out of the recursion so each
    // nesting level's frame stays small. Each stops at the end of its container or at a
    // container inside it.
    [[gnu::noinline]] size_t ReadScalar(size_t at, Value& out) const {
        return WithScalar(at, [&](auto&& value) { out = Value(value); });
    }

    [[gnu::noinline]] size_t PlaceScalars(Dictionary& entries, KeyFilter& keys, size_t at) const {
        for (uint64_t word; (word = tape_[at]), Type(word) != '}';) {
            if (IsContainer(Type(tape_[at + 1]))) break;
            const std::string_view key = Text(word);
            keys.Note(entries, key);
            Dictionary::Entry* entry = entries.entries_ + entries.count_;
            at = WithScalar(at + 1, [&](auto&& value) {
                new (entry) Dictionary::Entry(std::piecewise_construct, std::forward_as_tuple(key),
                                              std::forward_as_tuple(value));
            });
            ++entries.count_;
        }
        return at;
    }

    [[gnu::noinline]] size_t AddScalars(List& items, size_t at) const {
        for (char type; (type = Type(tape_[at])) != ']' && !IsContainer(type);) {
            at = WithScalar(at,
                            [&](auto&& value) { new (items.items_ + items.count_) Value(value); });
            ++items.count_;
        }
        return at;
    }

    const uint64_t* tape_;
    const uint8_t* strings_;
    ParseArena arena_;
};

namespace {

// One parser and input buffer per thread, reused so their memory is allocated once.
struct ParseState {
    dom::parser parser;
    std::string buffer;
};

ParseState& State() {
    thread_local ParseState state;
    return state;
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// room: bytes allocated after the text's end, which simdjson may read (their content does not
// matter to it); with enough of them the text is read in place.
error_code ParseText(std::string_view text, size_t room, Value& out) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    // A document that is one scalar is read as the only element of an array, so it follows
    // exactly the rules of a scalar anywhere else in a document.
    const auto first = std::find_if_not(text.begin(), text.end(), IsJsonSpace);
    const bool scalar = first == text.end() || (*first != '{' && *first != '[');
    const size_t size = text.size() + (scalar ? 2 : 0);
    ParseState& state = State();
    const char* input = text.data();
    if (scalar || room < simdjson::SIMDJSON_PADDING) {
        // simdjson reads a little past the end of the text.
        state.buffer.resize(size + simdjson::SIMDJSON_PADDING);
        char* at = state.buffer.data();
        if (scalar) *at++ = '[';
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        if (scalar) *at++ = ']';
        std::memset(at, 0, simdjson::SIMDJSON_PADDING);
        input = state.buffer.data();
    }
    // Room for our own limit: simdjson counts the document itself as a level.
    constexpr size_t parserDepth = Json::MaxDepth + 2;
    if (state.parser.capacity() < size || state.parser.max_depth() != parserDepth) {
        const size_t capacity = std::max(size, state.parser.capacity());
        if (auto e = state.parser.allocate(capacity, parserDepth)) return e;
    }
    dom::element root;
    if (auto e = state.parser.parse(input, size, false).get(root)) return e;
    // The tape starts with the root word; the document's value follows it.
    size_t start = 1;
    if (scalar) {
        const size_t count = root.get_array().value_unsafe().size();
        if (count == 0) return simdjson::EMPTY;
        if (count > 1) return simdjson::TRAILING_CONTENT;
        start = 2;  // inside the wrapping array
    }
    JsonTreeBuilder builder(state.parser.doc);
    Value tree;
    builder.Read(start, tree, 0);
    if (builder.tooDeep) return simdjson::DEPTH_ERROR;
    out = std::move(tree);
    return simdjson::SUCCESS;
}

// ---- Writing ----

// 0: copied as is; 1: escaped; 2: first byte of a multi-byte sequence, checked.
constexpr std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 1;
    table['"'] = 1;
    table['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c) table[c] = 2;
    return table;
}();

// Compact JSON text of a Value, written into one growing buffer.
class JsonTextWriter {
  public:
    // Writes into the thread's reused scratch buffer, so a large text faults in its pages once.
    JsonTextWriter() : out_(Scratch()) {}
    ~JsonTextWriter() {
        // A huge buffer is not kept for the thread's life.
        if (out_.size() > kKeptScratch) std::string().swap(out_);
    }

    std::string Take() const { return std::string(out_.data(), used_); }

    void WriteValue(const Value& value, int depth) {
        switch (value.Kind()) {
            case ValueKind::Null:
                return Append("null", 4);
            case ValueKind::Bool:
                return value.AsBool() ? Append("true", 4) : Append("false", 5);
            case ValueKind::Int32:
                return WriteInteger(value.AsInt32());
            case ValueKind::UInt32:
                return WriteInteger(value.AsUInt32());
            case ValueKind::Int64:
                return WriteInteger(value.AsInt64());
            case ValueKind::UInt64:
                return WriteInteger(value.AsUInt64());
            case ValueKind::Float:
                return WriteFloatingPoint(value.AsFloat());
            case ValueKind::Double:
                return WriteFloatingPoint(value.AsDouble());
            case ValueKind::String:
                return WriteText(value.AsString());
            case ValueKind::Dictionary:
                return WriteDictionary(*value.AsDictionary(), depth + 1);
            case ValueKind::List:
                return WriteList(*value.AsList(), depth + 1);
            case ValueKind::Object:
                throw InvalidOperationException("An object handle cannot be written as JSON");
        }
    }

  private:
    // Room for n more bytes; the text grows geometrically in one buffer.
    char* Reserve(size_t n) {
        if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 256));
        return out_.data() + used_;
    }
    void Append(const char* bytes, size_t n) {
        std::memcpy(Reserve(n), bytes, n);
        used_ += n;
    }
    void Put(char c) {
        *Reserve(1) = c;
        ++used_;
    }

    static void CheckDepth(int depth) {
        if (depth > Json::MaxDepth) {
            throw InvalidOperationException(
                "JSON nesting deeper than 1024 levels cannot be written");
        }
    }

    void WriteDictionary(const Dictionary& dict, int depth) {
        CheckDepth(depth);
        Put('{');
        bool first = true;
        for (const auto& [key, item] : dict) {
            if (!first) Put(',');
            first = false;
            WriteText(key);
            Put(':');
            WriteValue(item, depth);
        }
        Put('}');
    }

    void WriteList(const List& list, int depth) {
        CheckDepth(depth);
        Put('[');
        bool first = true;
        for (const Value& item : list) {
            if (!first) Put(',');
            first = false;
            WriteValue(item, depth);
        }
        Put(']');
    }

    template <class T>
    void WriteInteger(T number) {
        char* at = Reserve(24);
        used_ = static_cast<size_t>(std::to_chars(at, at + 24, number).ptr - out_.data());
    }

    template <class T>
    void WriteFloatingPoint(T number) {
        if (!std::isfinite(number)) return Append("null", 4);
        char* at = Reserve(48);
        if constexpr (std::is_same_v<T, double>) {
            if (char* end = WriteShortDecimal(at, number)) {
                used_ = static_cast<size_t>(end - out_.data());
                return;
            }
        }
        char* end = std::to_chars(at, at + 46, number).ptr;
        // A whole number keeps a fraction so it reads back as floating point.
        if (std::find_if(at, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
            *end++ = '.';
            *end++ = '0';
        }
        used_ = static_cast<size_t>(end - out_.data());
    }

    // A double that is a short decimal: whole below 1e5, or with one to three decimals below 1e9
    // (zero excepted, for its sign). Its shortest form is then the fixed one, and it is written
    // without the general shortest-digits search. Null, writing nothing, for any other number.
    static char* WriteShortDecimal(char* at, double number) {
        const double magnitude = std::fabs(number);
        if (!(magnitude < 1e9) || number == 0.0) return nullptr;
        // Far below 2^53 thousandths, so the scaled number is within a hair of the one integer
        // that can stand for it. A number with fewer decimals has as many thousandths, so one
        // division tells; trailing zeros then give the fewest decimals.
        const double scaled = number * 1000.0;
        auto digits = static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (static_cast<double>(digits) / 1000.0 != number) return nullptr;
        if (digits < 0) {
            *at++ = '-';
            digits = -digits;
        }
        int decimals = 3;
        while (decimals > 0 && digits % 10 == 0) {
            digits /= 10;
            --decimals;
        }
        if (decimals == 0 && magnitude >= 1e5) return nullptr;  // 100000 is shorter as 1e+05
        static constexpr int64_t kScale[] = {1, 10, 100, 1000};
        at = std::to_chars(at, at + 24, digits / kScale[decimals]).ptr;
        *at++ = '.';
        if (decimals == 0) {
            *at++ = '0';
            return at;
        }
        int64_t fraction = digits % kScale[decimals];
        for (int d = decimals - 1; d >= 0; --d) {
            at[d] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        return at + decimals;
    }

    void WriteEscape(unsigned char c) {
        static constexpr char kHex[] = "0123456789abcdef";
        switch (c) {
            case '"':
                return Append("\\\"", 2);
            case '\\':
                return Append("\\\\", 2);
            case '\b':
                return Append("\\b", 2);
            case '\f':
                return Append("\\f", 2);
            case '\n':
                return Append("\\n", 2);
            case '\r':
                return Append("\\r", 2);
            case '\t':
                return Append("\\t", 2);
            default: {
                const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                return Append(escape, 6);
            }
        }
    }

    // Whether any of the eight bytes at p is a control character, '"', '\\' or not ASCII.
    static bool NeedsCare(const unsigned char* p) {
        constexpr uint64_t ones = 0x0101010101010101ull;
        constexpr uint64_t highs = 0x8080808080808080ull;
        uint64_t v;
        std::memcpy(&v, p, 8);
        auto hasZero = [](uint64_t x) { return (x - ones) & ~x & highs; };
        const uint64_t control = (v - 0x20 * ones) & ~v & highs;
        const uint64_t quoteOrBackslash = hasZero(v ^ ('"' * ones)) | hasZero(v ^ ('\\' * ones));
        return ((v & highs) | control | quoteOrBackslash) != 0;
    }

    void WriteText(std::string_view text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const size_t size = text.size();
        Put('"');
        size_t runStart = 0;
        size_t i = 0;
        while (i < size) {
            // Eight plain bytes at a time: the common text needs no escape and no check.
            if (size - i >= 8 && !NeedsCare(bytes + i)) {
                i += 8;
                continue;
            }
            const uint8_t kind = kByteClass[bytes[i]];
            if (kind == 0) {
                ++i;
                continue;
            }
            if (kind == 2) {
                size_t skip = 0;
                if (size_t length = platform::Utf8::SequenceLength(bytes + i, size - i, skip)) {
                    i += length;
                    continue;
                }
                Append(text.data() + runStart, i - runStart);
                Append("\xEF\xBF\xBD", 3);
                i += skip;
            } else {
                Append(text.data() + runStart, i - runStart);
                WriteEscape(bytes[i]);
                ++i;
            }
            runStart = i;
        }
        Append(text.data() + runStart, size - runStart);
        Put('"');
    }

    static constexpr size_t kKeptScratch = 64 * 1024 * 1024;
    static std::string& Scratch() {
        thread_local std::string scratch;
        return scratch;
    }

    std::string& out_;
    size_t used_ = 0;
};

}  // namespace

Value Json::Parse(std::string_view text) { return ParseHeld(text, 0); }

bool Json::TryParse(std::string_view text, Value& out) { return TryParseHeld(text, 0, out); }

Value Json::ParseHeld(std::string_view text, size_t room) {
    Value out;
    if (auto e = ParseText(text, room, out)) throw FormatException(simdjson::error_message(e));
    return out;
}

bool Json::TryParseHeld(std::string_view text, size_t room, Value& out) {
    if (ParseText(text, room, out)) {
        out = Value();
        return false;
    }
    return true;
}

std::string Json::Write(const Value& value) {
    JsonTextWriter writer;
    writer.WriteValue(value, 0);
    return writer.Take();
}

}  // namespace town
