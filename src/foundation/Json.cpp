#include "foundation/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "platform/services/Utf8.h"

namespace town {
namespace {

namespace ondemand = simdjson::ondemand;
using simdjson::error_code;

// ---- Reading ----

// One parser and input buffer per thread, reused so their memory is allocated once.
struct ParseState {
    ondemand::parser parser;
    std::string buffer;
};

ParseState& State() {
    thread_local ParseState state;
    return state;
}

// simdjson classifies some integers written as such ("-0") as doubles, so the kind comes from
// the token itself.
bool HasFractionOrExponent(std::string_view token) {
    for (char c : token) {
        if (c == '.' || c == 'e' || c == 'E') return true;
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) break;
    }
    return false;
}

std::string_view Token(ondemand::value& v) { return v.raw_json_token(); }
std::string_view Token(ondemand::document& d) {
    std::string_view token;
    if (d.raw_json_token().get(token)) return {};
    return token;
}

template <class V>
error_code ReadNumber(V& v, Value& out) {
    if (HasFractionOrExponent(Token(v))) {
        double d;
        if (auto e = v.get_double().get(d)) return e;
        out = Value(d);
        return simdjson::SUCCESS;
    }
    int64_t i;
    auto signedError = v.get_int64().get(i);
    if (!signedError) {
        out = Value(i);
        return simdjson::SUCCESS;
    }
    uint64_t u;
    auto unsignedError = v.get_uint64().get(u);
    if (!unsignedError) {
        out = Value(u);
        return simdjson::SUCCESS;
    }
    // A negative number keeps the signed reading's reason.
    return v.is_negative() ? signedError : unsignedError;
}

template <class V>
error_code ReadValue(V& v, Value& out, int depth);

error_code ReadObject(ondemand::object object, Value& out, int depth) {
    auto dict = std::make_shared<Dictionary>();
    for (auto field : object) {
        std::string_view key;
        if (auto e = field.unescaped_key().get(key)) return e;
        ondemand::value child;
        if (auto e = field.value().get(child)) return e;
        Value item;
        if (auto e = ReadValue(child, item, depth)) return e;
        dict->Set(key, std::move(item));
    }
    out = Value(std::move(dict));
    return simdjson::SUCCESS;
}

error_code ReadArray(ondemand::array array, Value& out, int depth) {
    auto list = std::make_shared<List>(ListKind::Any);
    for (auto element : array) {
        ondemand::value child;
        if (auto e = element.get(child)) return e;
        Value item;
        if (auto e = ReadValue(child, item, depth)) return e;
        list->Add(std::move(item));
    }
    out = Value(std::move(list));
    return simdjson::SUCCESS;
}

// Depth counts the arrays and objects around v.
template <class V>
error_code ReadValue(V& v, Value& out, int depth) {
    ondemand::json_type type;
    if (auto e = v.type().get(type)) return e;
    switch (type) {
        case ondemand::json_type::object: {
            if (depth >= Json::MaxDepth) return simdjson::DEPTH_ERROR;
            ondemand::object object;
            if (auto e = v.get_object().get(object)) return e;
            return ReadObject(object, out, depth + 1);
        }
        case ondemand::json_type::array: {
            if (depth >= Json::MaxDepth) return simdjson::DEPTH_ERROR;
            ondemand::array array;
            if (auto e = v.get_array().get(array)) return e;
            return ReadArray(array, out, depth + 1);
        }
        case ondemand::json_type::number:
            return ReadNumber(v, out);
        case ondemand::json_type::string: {
            std::string_view text;
            if (auto e = v.get_string().get(text)) return e;
            out = Value(std::string(text));
            return simdjson::SUCCESS;
        }
        case ondemand::json_type::boolean: {
            bool b;
            if (auto e = v.get_bool().get(b)) return e;
            out = Value(b);
            return simdjson::SUCCESS;
        }
        case ondemand::json_type::null: {
            bool isNull;
            if (auto e = v.is_null().get(isNull)) return e;
            if (!isNull) return simdjson::N_ATOM_ERROR;
            out = Value();
            return simdjson::SUCCESS;
        }
    }
    return simdjson::TAPE_ERROR;
}

error_code ParseText(std::string_view text, Value& out) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    ParseState& state = State();
    // simdjson reads a little past the end of the text.
    state.buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(state.buffer.data(), text.data(), text.size());
    std::memset(state.buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    // Room for our own limit: simdjson counts the document itself as a level.
    constexpr size_t parserDepth = Json::MaxDepth + 2;
    if (state.parser.capacity() < text.size() || state.parser.max_depth() != parserDepth) {
        const size_t capacity = std::max(text.size(), state.parser.capacity());
        if (auto e = state.parser.allocate(capacity, parserDepth)) return e;
    }
    ondemand::document doc;
    if (auto e =
            state.parser.iterate(state.buffer.data(), text.size(), state.buffer.size()).get(doc)) {
        return e;
    }
    if (auto e = ReadValue(doc, out, 0)) return e;
    if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        return simdjson::TRAILING_CONTENT;
    }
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

class Writer {
  public:
    // Writes into the thread's reused scratch buffer, so a large text faults in its pages once.
    Writer() : out_(Scratch()) {}
    ~Writer() {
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
        char* end = std::to_chars(at, at + 46, number).ptr;
        // A whole number keeps a fraction so it reads back as floating point.
        if (std::find_if(at, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
            *end++ = '.';
            *end++ = '0';
        }
        used_ = static_cast<size_t>(end - out_.data());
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

    void WriteText(std::string_view text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const size_t size = text.size();
        Put('"');
        size_t runStart = 0;
        size_t i = 0;
        while (i < size) {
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

Value Json::Parse(std::string_view text) {
    Value out;
    if (auto e = ParseText(text, out)) throw FormatException(simdjson::error_message(e));
    return out;
}

bool Json::TryParse(std::string_view text, Value& out) {
    if (ParseText(text, out)) {
        out = Value();
        return false;
    }
    return true;
}

std::string Json::Write(const Value& value) {
    Writer writer;
    writer.WriteValue(value, 0);
    return writer.Take();
}

}  // namespace town
