#include "backend/data/CirrantJSON.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSONReader.h"
#include "backend/data/CirrantObjectBase.h"
#include "platform/services/JsonText.h"

namespace town {

namespace {

// The largest write buffer kept between writes.
constexpr size_t kKeptBufferBytes = 4 * 1024 * 1024;
// Texts from this size on may be handed the buffer instead of a copy of it.
constexpr size_t kHandOverBytes = 64 * 1024;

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
    return CirrantJSONReader(text).Read(target);
}

std::string CirrantJSON::Write(const CirrantObjectBase& node) {
    thread_local std::string buffer;
    thread_local bool busy = false;
    // A class's own ToJsonString may write another node while the buffer is in use.
    if (busy) {
        std::string out;
        node.AppendJson(out);
        return out;
    }
    busy = true;
    buffer.clear();
    try {
        node.AppendJson(buffer);
    } catch (...) {
        busy = false;
        throw;
    }
    busy = false;
    size_t capacity = buffer.capacity();
    // A large text that fills most of the buffer takes the buffer itself rather than a copy;
    // the next write gets fresh room of the same size.
    if (buffer.size() >= kHandOverBytes && buffer.size() >= capacity / 2) {
        std::string out = std::move(buffer);
        buffer = std::string();
        if (capacity <= kKeptBufferBytes) buffer.reserve(capacity);
        return out;
    }
    std::string out(buffer);
    // A huge text does not keep its memory for the rest of the thread's life.
    if (capacity > kKeptBufferBytes) std::string().swap(buffer);
    return out;
}

void CirrantJSON::AppendString(std::string& out, std::string_view text) {
    platform::JsonText::AppendQuoted(out, text);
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
    // A value that is not whole but rounds to a whole number at 15 digits (2.9999999999999996)
    // would read back as an Int: it is written with the fewest digits that give it back exactly.
    if (std::trunc(value) != value) {
        double read = 0;
        std::from_chars(buffer, end, read);
        if (std::trunc(read) == read) {
            auto exact =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
            end = exact.ptr;
        }
    }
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
