#include "backend/data/CirrantJSON.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

// Objects with more entries than this check new keys against a hash of the keys so far, so a
// large object reads in linear time; smaller ones search their keys as addValue does.
constexpr int32_t kKeyIndexThreshold = 16;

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

class Parser {
  public:
    explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // The whole read: false when the top object fails or the read was aborted.
    bool ReadTop(CirrantDictionary& target) {
        depth_ = 1;
        bool done = ParseObject(target);
        return done && !aborted_;
    }

  private:
    enum class Outcome { Value, LeftOut, Failed };

    void SkipWhiteSpace() {
        while (p_ < end_ && IsWhiteSpace(*p_)) ++p_;
    }

    bool Remains(std::string_view word) const {
        return static_cast<size_t>(end_ - p_) >= word.size() &&
               std::memcmp(p_, word.data(), word.size()) == 0;
    }

    int LookAhead() {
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
    int NextToken() {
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

    // Reads entries into target; false when the object fails.
    bool ParseObject(CirrantDictionary& target) {
        NextToken();  // the opening brace, taken unchecked
        std::unordered_map<std::string_view, int32_t> keyIndex;
        std::string key;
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
            key.clear();
            if (!ParseString(key) || aborted_) return false;
            if (NextToken() != CirrantJSON::TOKEN_COLON) return false;
            std::shared_ptr<CirrantObjectBase> value;
            switch (ParseValue(value)) {
                case Outcome::Failed:
                    return false;
                case Outcome::LeftOut:
                    continue;
                case Outcome::Value:
                    break;
            }
            Add(target, keyIndex, std::move(value), key);
        }
    }

    // addValue, with a hash of the keys once the object is large.
    static void Add(CirrantDictionary& target,
                    std::unordered_map<std::string_view, int32_t>& keyIndex,
                    std::shared_ptr<CirrantObjectBase> value, const std::string& key) {
        if (target.count() < kKeyIndexThreshold) {
            target.addValue(std::move(value), key);
            return;
        }
        // The index views the key storage, so it is dropped when the storage grows and
        // rebuilt at the next entry.
        if (keyIndex.empty()) {
            const std::vector<std::string>& keys = target.allKeys();
            keyIndex.reserve(keys.size() * 2);
            for (int32_t i = 0; i < target.count(); ++i)
                keyIndex.emplace(keys[static_cast<size_t>(i)], i);
        }
        if (keyIndex.count(key) != 0) return;
        const std::string* before = target.allKeys().data();
        target.addValue_unsafe(std::move(value), key);
        int32_t at = target.count() - 1;
        if (target.allKeys().data() != before)
            keyIndex.clear();
        else
            keyIndex.emplace(target.allKeys()[static_cast<size_t>(at)], at);
    }

    bool ParseArray(CirrantArray<>& target) {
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
                    target.addObject(std::move(value));
                    break;
            }
        }
    }

    Outcome ParseValue(std::shared_ptr<CirrantObjectBase>& value) {
        switch (LookAhead()) {
            case CirrantJSON::TOKEN_CURLY_OPEN: {
                if (!Enter()) return Outcome::Failed;
                auto nested = std::make_shared<CirrantDictionary>();
                bool done = ParseObject(*nested);
                --depth_;
                if (aborted_) return Outcome::Failed;
                if (!done) return Outcome::LeftOut;
                value = std::move(nested);
                return Outcome::Value;
            }
            case CirrantJSON::TOKEN_SQUARED_OPEN: {
                if (!Enter()) return Outcome::Failed;
                auto nested = std::make_shared<CirrantArray<>>();
                bool done = ParseArray(*nested);
                --depth_;
                if (aborted_) return Outcome::Failed;
                if (!done) return Outcome::LeftOut;
                value = std::move(nested);
                return Outcome::Value;
            }
            case CirrantJSON::TOKEN_STRING: {
                std::string text;
                bool ended = ParseString(text);
                if (aborted_) return Outcome::Failed;
                // A string that does not end gives a value without text; its object then
                // fails at the end of the text.
                value = ended ? std::make_shared<CirrantValue>(
                                    std::optional<std::string>(std::move(text)))
                              : std::make_shared<CirrantValue>(std::optional<std::string>());
                return Outcome::Value;
            }
            case CirrantJSON::TOKEN_NUMBER:
                value = ParseNumber();
                return value ? Outcome::Value : Outcome::Failed;
            case CirrantJSON::TOKEN_TRUE:
                p_ += 4;
                value = std::make_shared<CirrantValue>(true);
                return Outcome::Value;
            case CirrantJSON::TOKEN_FALSE:
                p_ += 5;
                value = std::make_shared<CirrantValue>(false);
                return Outcome::Value;
            case CirrantJSON::TOKEN_NULL:
                p_ += 4;
                value = std::make_shared<CirrantNullValue>();
                return Outcome::Value;
            default:
                return Outcome::Failed;
        }
    }

    // One level deeper; too deep aborts the read.
    bool Enter() {
        if (++depth_ > CirrantJSON::kMaxDepth) {
            aborted_ = true;
            return false;
        }
        return true;
    }

    // Copies the string's characters into out; false when it does not end. A \u without four
    // hex digits aborts the read.
    bool ParseString(std::string& out) {
        SkipWhiteSpace();
        if (p_ < end_) ++p_;  // the opening quote, skipped unchecked
        while (true) {
            const char* run = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_) return false;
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
    bool ParseUnicodeEscape(std::string& out) {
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
    std::shared_ptr<CirrantValue> ParseNumber() {
        SkipWhiteSpace();
        const char* start = p_;
        while (p_ < end_ && IsNumberChar(*p_)) ++p_;
        std::string_view run(start, static_cast<size_t>(p_ - start));

        // Digit runs are read exactly, not through a double.
        int64_t whole = 0;
        auto [intEnd, intError] = std::from_chars(run.data(), run.data() + run.size(), whole);
        if (intError == std::errc() && intEnd == run.data() + run.size())
            return std::make_shared<CirrantValue>(whole);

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
            return std::make_shared<CirrantValue>(static_cast<int64_t>(number));
        return std::make_shared<CirrantValue>(number);
    }

    const char* p_;
    const char* end_;
    int depth_ = 0;
    bool aborted_ = false;
};

}  // namespace

std::shared_ptr<CirrantDictionary> CirrantJSON::jsonDecode(
    std::optional<std::string_view> text, std::shared_ptr<CirrantDictionary> target) {
    if (!text) return nullptr;
    if (!target) target = std::make_shared<CirrantDictionary>();
    return DecodeInto(*text, *target) ? target : nullptr;
}

std::shared_ptr<CirrantDictionary> CirrantJSON::jsonDecode(
    std::optional<std::span<const uint8_t>> bytes, std::shared_ptr<CirrantDictionary> target) {
    if (!bytes) return nullptr;
    return jsonDecode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      std::move(target));
}

bool CirrantJSON::DecodeInto(std::string_view text, CirrantDictionary& target) {
    return Parser(text).ReadTop(target);
}

void CirrantJSON::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\') ++p;
        out.append(run, static_cast<size_t>(p - run));
        if (p == end) break;
        char c = *p++;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                char escape[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
                out.append(escape, sizeof escape);
                break;
            }
        }
    }
    out += '"';
}

void CirrantJSON::AppendFloat(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    (void)error;  // 15 significant digits always fit
    for (char* p = buffer; p < end; ++p)
        if (*p == 'e') *p = 'E';
    out.append(buffer, static_cast<size_t>(end - buffer));
}

std::string CirrantJSON::FloatText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string out;
    AppendFloat(out, value);
    return out;
}

}  // namespace town
