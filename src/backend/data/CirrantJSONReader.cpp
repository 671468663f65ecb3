#include "backend/data/CirrantJSONReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

// Objects with more entries than this find repeated keys through a hash table of their keys,
// so a large object reads in linear time; smaller ones search their keys as addValue does.
constexpr size_t kKeyIndexThreshold = 16;

// 2^63 as a double: a whole double d converts to int64 only when -2^63 <= d < 2^63.
constexpr double kTwoPow63 = 9223372036854775808.0;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of four hex digits at p, or -1 when one of them is not a hex digit.
int32_t HexUnit(const char* p) {
    int32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = HexDigit(p[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p, or 0 when the byte there starts none: a
// stray continuation byte, a byte that leads no sequence, or a cut, overlong or surrogate form
// or one past U+10FFFF. Each byte of such a form then stands alone, as in Utf16::FromUtf8.
size_t Utf8SequenceLength(const char* p, const char* end) {
    auto byte = [p](size_t k) { return static_cast<unsigned char>(p[k]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    // The range of the second byte, narrower after the leads that could form those codes.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return length;
}

// Whether a decimal number text that a double cannot hold is too large (rather than too close
// to zero): the decimal exponent of its first significant digit is positive.
bool IsBeyondDoubleRange(std::string_view run) {
    size_t i = 0;
    if (i < run.size() && (run[i] == '-' || run[i] == '+')) ++i;
    int64_t exponent = 0;
    bool seenDigit = false;
    bool afterPoint = false;
    for (; i < run.size() && run[i] != 'e' && run[i] != 'E'; ++i) {
        if (run[i] == '.') {
            afterPoint = true;
        } else if (!seenDigit && run[i] == '0') {
            if (afterPoint) --exponent;
        } else {
            if (!seenDigit && afterPoint) --exponent;
            if (!afterPoint && exponent < 100000) ++exponent;
            seenDigit = true;
        }
    }
    if (!seenDigit) return false;
    int64_t written = 0;
    bool negative = false;
    if (i < run.size()) {
        ++i;
        if (i < run.size() && (run[i] == '-' || run[i] == '+')) negative = run[i++] == '-';
        for (; i < run.size(); ++i)
            if (written < 100000000) written = written * 10 + (run[i] - '0');
    }
    // With integer digits, exponent counts them; without, it is minus the zeros before the
    // first digit, minus one.
    int64_t leading = exponent > 0 ? exponent - 1 : exponent;
    return leading + (negative ? -written : written) > 0;
}

// The capacity that appending n entries to a new container of capacity 2 reaches.
int32_t GrownCapacity(size_t n) {
    size_t capacity = 2;
    while (capacity < n) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

}  // namespace

CirrantJSONReader::CirrantJSONReader(std::string_view text)
    : p_(text.data()), end_(text.data() + text.size()) {}

bool CirrantJSONReader::Read(CirrantDictionary& target) {
    depth_ = 1;
    bool done = CollectObject(0);
    // Keys are unique among themselves; a given target may hold some of them already, which
    // keep their values. Those are looked up in a table, so a large target and a large text
    // still read in linear time.
    std::unordered_set<std::string> present;
    present.reserve(static_cast<size_t>(target.count()));
    for (int32_t i = 0; i < target.count(); ++i)
        present.insert(target.allKeys()[static_cast<size_t>(i)]);
    for (size_t i = 0; i < values_.size(); ++i) {
        if (!present.empty() && present.count(keys_[i])) continue;
        target.addValue_unsafe(std::move(values_[i]), keys_[i]);
    }
    keys_.clear();
    values_.clear();
    return done && !aborted_;
}

void CirrantJSONReader::SkipWhiteSpace() {
    while (p_ < end_ && IsWhiteSpace(*p_)) ++p_;
}

bool CirrantJSONReader::Remains(std::string_view word) const {
    return static_cast<size_t>(end_ - p_) >= word.size() &&
           std::memcmp(p_, word.data(), word.size()) == 0;
}

int CirrantJSONReader::LookAhead() {
    SkipWhiteSpace();
    if (p_ == end_) return CirrantJSON::TOKEN_NONE;
    switch (*p_) {
        case '{':
            return CirrantJSON::TOKEN_CURLY_OPEN;
        case '}':
            return CirrantJSON::TOKEN_CURLY_CLOSE;
        case '[':
            return CirrantJSON::TOKEN_SQUARED_OPEN;
        case ']':
            return CirrantJSON::TOKEN_SQUARED_CLOSE;
        case ',':
            return CirrantJSON::TOKEN_COMMA;
        case '"':
            return CirrantJSON::TOKEN_STRING;
        case ':':
            return CirrantJSON::TOKEN_COLON;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return CirrantJSON::TOKEN_NUMBER;
        default:
            break;
    }
    if (Remains("false")) return CirrantJSON::TOKEN_FALSE;
    if (Remains("true")) return CirrantJSON::TOKEN_TRUE;
    if (Remains("null")) return CirrantJSON::TOKEN_NULL;
    return CirrantJSON::TOKEN_NONE;
}

// Takes the next token: one character, a whole word, or nothing for TOKEN_NONE.
int CirrantJSONReader::NextToken() {
    int token = LookAhead();
    switch (token) {
        case CirrantJSON::TOKEN_NONE:
            break;
        case CirrantJSON::TOKEN_FALSE:
            p_ += 5;
            break;
        case CirrantJSON::TOKEN_TRUE:
        case CirrantJSON::TOKEN_NULL:
            p_ += 4;
            break;
        default:
            ++p_;
            break;
    }
    return token;
}

bool CirrantJSONReader::CollectObject(size_t keyBase) {
    NextToken();  // the opening brace, taken unchecked
    std::vector<size_t> hashed;
    while (true) {
        switch (LookAhead()) {
            case CirrantJSON::TOKEN_NONE:
                return false;
            case CirrantJSON::TOKEN_COMMA:
                ++p_;
                continue;
            case CirrantJSON::TOKEN_CURLY_CLOSE:
                ++p_;
                return true;
            default:
                break;
        }
        size_t keyAt = keys_.size();
        keys_.emplace_back();
        if (!ParseString(keys_[keyAt]) || aborted_ || NextToken() != CirrantJSON::TOKEN_COLON) {
            keys_.pop_back();
            return false;
        }
        std::shared_ptr<CirrantObjectBase> value;
        Outcome outcome = ParseValue(value);
        if (outcome == Outcome::Failed) {
            keys_.pop_back();
            return false;
        }
        if (outcome == Outcome::LeftOut || IsDuplicateKey(keyBase, hashed)) {
            keys_.pop_back();
            continue;
        }
        values_.push_back(std::move(value));
    }
}

bool CirrantJSONReader::IsDuplicateKey(size_t keyBase, std::vector<size_t>& hashed) {
    size_t top = keys_.size() - 1;
    const std::string& key = keys_[top];
    size_t earlier = top - keyBase;
    if (earlier < kKeyIndexThreshold) {
        // Length and first byte first: most keys differ there, without a call to memcmp.
        for (size_t i = keyBase; i < top; ++i) {
            const std::string& other = keys_[i];
            if (other.size() == key.size() && (key.empty() || other[0] == key[0]) && other == key)
                return true;
        }
        return false;
    }
    // Open addressing over key positions (position + 1; 0 is empty), at most half full.
    std::hash<std::string_view> hash;
    auto insert = [&](size_t at) {
        size_t mask = hashed.size() - 1;
        for (size_t slot = hash(keys_[at]) & mask;; slot = (slot + 1) & mask) {
            if (hashed[slot] == 0) {
                hashed[slot] = at + 1;
                return false;
            }
            if (keys_[hashed[slot] - 1] == keys_[at]) return true;
        }
    };
    if (hashed.size() < 2 * (earlier + 1)) {
        size_t size = 64;
        while (size < 4 * (earlier + 1)) size *= 2;
        hashed.assign(size, 0);
        for (size_t i = keyBase; i < top; ++i) insert(i);
    }
    return insert(top);
}

bool CirrantJSONReader::CollectArray() {
    NextToken();  // the opening bracket
    while (true) {
        switch (LookAhead()) {
            case CirrantJSON::TOKEN_NONE:
                return false;
            case CirrantJSON::TOKEN_COMMA:
                ++p_;
                continue;
            case CirrantJSON::TOKEN_SQUARED_CLOSE:
                ++p_;
                return true;
            default:
                break;
        }
        std::shared_ptr<CirrantObjectBase> value;
        switch (ParseValue(value)) {
            case Outcome::Failed:
                return false;
            case Outcome::LeftOut:
                continue;
            case Outcome::Value:
                values_.push_back(std::move(value));
                break;
        }
    }
}

CirrantJSONReader::Outcome CirrantJSONReader::ParseValue(
    std::shared_ptr<CirrantObjectBase>& value) {
    switch (LookAhead()) {
        case CirrantJSON::TOKEN_CURLY_OPEN: {
            if (!Enter()) return Outcome::Failed;
            size_t keyBase = keys_.size();
            size_t valueBase = values_.size();
            bool done = CollectObject(keyBase);
            --depth_;
            if (done && !aborted_) {
                size_t count = values_.size() - valueBase;
                auto nested = arena_.Make<CirrantDictionary>(GrownCapacity(count));
                for (size_t i = 0; i < count; ++i)
                    nested->addValue_unsafe(std::move(values_[valueBase + i]), keys_[keyBase + i]);
                value = std::move(nested);
            }
            keys_.resize(keyBase);
            values_.resize(valueBase);
            if (aborted_) return Outcome::Failed;
            return done ? Outcome::Value : Outcome::LeftOut;
        }
        case CirrantJSON::TOKEN_SQUARED_OPEN: {
            if (!Enter()) return Outcome::Failed;
            size_t valueBase = values_.size();
            bool done = CollectArray();
            --depth_;
            if (done && !aborted_) {
                size_t count = values_.size() - valueBase;
                auto nested = arena_.Make<CirrantArray<>>(GrownCapacity(count));
                for (size_t i = 0; i < count; ++i)
                    nested->addObject(std::move(values_[valueBase + i]));
                value = std::move(nested);
            }
            values_.resize(valueBase);
            if (aborted_) return Outcome::Failed;
            return done ? Outcome::Value : Outcome::LeftOut;
        }
        case CirrantJSON::TOKEN_STRING: {
            std::string text;
            bool ended = ParseString(text);
            if (aborted_) return Outcome::Failed;
            // A string that does not end gives a value without text; its object then fails at
            // the end of the text.
            value = ended ? arena_.Make<CirrantValue>(std::optional<std::string>(std::move(text)))
                          : arena_.Make<CirrantValue>(std::optional<std::string>());
            return Outcome::Value;
        }
        case CirrantJSON::TOKEN_NUMBER:
            value = ParseNumber();
            return value ? Outcome::Value : Outcome::Failed;
        case CirrantJSON::TOKEN_TRUE:
            p_ += 4;
            value = arena_.Make<CirrantValue>(true);
            return Outcome::Value;
        case CirrantJSON::TOKEN_FALSE:
            p_ += 5;
            value = arena_.Make<CirrantValue>(false);
            return Outcome::Value;
        case CirrantJSON::TOKEN_NULL:
            p_ += 4;
            value = arena_.Make<CirrantNullValue>();
            return Outcome::Value;
        default:
            return Outcome::Failed;
    }
}

// One level deeper; too deep aborts the read.
bool CirrantJSONReader::Enter() {
    if (++depth_ > CirrantJSON::kMaxDepth) {
        aborted_ = true;
        return false;
    }
    return true;
}

// Copies the string's characters into out; false when it does not end. A \u without four
// hex digits aborts the read. A byte that is not part of well-formed UTF-8 becomes U+FFFD, so
// every text read is UTF-8 that any writer can pass on unchanged.
bool CirrantJSONReader::ParseString(std::string& out) {
    SkipWhiteSpace();
    if (p_ < end_) ++p_;  // the opening quote, skipped unchecked
    while (true) {
        const char* run = p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
            if (static_cast<unsigned char>(*p_) < 0x80) {
                ++p_;
                continue;
            }
            const size_t length = Utf8SequenceLength(p_, end_);
            if (length == 0) break;
            p_ += length;
        }
        out.append(run, static_cast<size_t>(p_ - run));
        if (p_ == end_) return false;
        if (*p_ != '"' && *p_ != '\\') {
            AppendUtf8(out, 0xFFFD);
            ++p_;
            continue;
        }
        if (*p_++ == '"') return true;
        if (p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!ParseUnicodeEscape(out)) return false;
                break;
            default:
                break;  // an unknown escape is dropped with its backslash
        }
    }
}

// The four hex digits after \u; a high surrogate followed by an escaped low one combines
// with it, any other surrogate becomes U+FFFD.
bool CirrantJSONReader::ParseUnicodeEscape(std::string& out) {
    if (end_ - p_ < 4) return false;
    int32_t unit = HexUnit(p_);
    if (unit < 0) {
        aborted_ = true;
        return false;
    }
    p_ += 4;
    if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
        int32_t low = HexUnit(p_ + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            p_ += 6;
            AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                (static_cast<uint32_t>(low) - 0xDC00));
            return true;
        }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
    AppendUtf8(out, static_cast<uint32_t>(unit));
    return true;
}

// An Int when the number is whole and fits 64 bits, else a Float; null (and the read
// aborted) for a run that is not a number or lies beyond the range of a double.
std::shared_ptr<CirrantValue> CirrantJSONReader::ParseNumber() {
    SkipWhiteSpace();
    const char* start = p_;
    while (p_ < end_ && IsNumberChar(*p_)) ++p_;
    std::string_view run(start, static_cast<size_t>(p_ - start));

    // Digit runs are read exactly, not through a double.
    int64_t whole = 0;
    auto [intEnd, intError] = std::from_chars(run.data(), run.data() + run.size(), whole);
    if (intError == std::errc() && intEnd == run.data() + run.size())
        return arena_.Make<CirrantValue>(whole);

    double number = 0;
    auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), number);
    if (end != run.data() + run.size() || error == std::errc::invalid_argument) {
        aborted_ = true;
        return nullptr;
    }
    if (error == std::errc::result_out_of_range) {
        if (IsBeyondDoubleRange(run)) {
            aborted_ = true;
            return nullptr;
        }
        number = run.front() == '-' ? -0.0 : 0.0;
    }
    if (number >= -kTwoPow63 && number < kTwoPow63 && std::trunc(number) == number)
        return arena_.Make<CirrantValue>(static_cast<int64_t>(number));
    return arena_.Make<CirrantValue>(number);
}

}  // namespace town
