#include "backend/data/CirrantDictionary.h"

#include <algorithm>
#include <utility>

#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"

namespace town {

namespace {

constexpr int32_t kDefaultCapacity = 2;
// How many entries ahead the writer asks for a value's memory.
constexpr size_t kPrefetchAhead = 4;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

}  // namespace

CirrantDictionary::CirrantDictionary() : CirrantDictionary(kDefaultCapacity) {}

CirrantDictionary::CirrantDictionary(int32_t capacity)
    : CirrantObjectBase(IsType::Dictionary),
      mKeys(static_cast<size_t>(std::max(capacity, 1))),
      mCapacity(std::max(capacity, 1)),
      mValues(mCapacity) {}

CirrantDictionary::CirrantDictionary(std::string_view json) : CirrantDictionary() {
    ReadJson(json);
}

CirrantDictionary::CirrantDictionary(std::span<const uint8_t> json) : CirrantDictionary() {
    ReadJson(json);
}

void CirrantDictionary::ReadJson(std::optional<std::string_view> text) {
    if (!text) return;
    clear();
    CirrantJSON::DecodeInto(*text, *this);
}

void CirrantDictionary::ReadJson(std::optional<std::span<const uint8_t>> bytes) {
    if (!bytes) return;
    clear();
    CirrantJSON::DecodeInto(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), *this);
}

void CirrantDictionary::Append(std::shared_ptr<CirrantObjectBase> value, std::string_view key) {
    if (mSize == mCapacity) {
        mCapacity *= 2;
        mKeys.resize(static_cast<size_t>(mCapacity));
    }
    mKeys[static_cast<size_t>(mSize++)].assign(key);
    mValues.addObject(std::move(value));
}

void CirrantDictionary::addValue(std::shared_ptr<CirrantObjectBase> value, Key key) {
    if (!value || !key || indexOfObjectWithKey(key) != -1) return;
    Append(std::move(value), *key);
}

void CirrantDictionary::setValue(std::shared_ptr<CirrantObjectBase> value, Key key) {
    if (!value || !key) return;
    int32_t at = indexOfObjectWithKey(key);
    if (at == -1)
        Append(std::move(value), *key);
    else
        mValues.setObjectAtIndex(std::move(value), at);
}

void CirrantDictionary::addValue_unsafe(std::shared_ptr<CirrantObjectBase> value, Key key) {
    if (!value || !key) return;
    Append(std::move(value), *key);
}

std::shared_ptr<CirrantObjectBase> CirrantDictionary::objectWithKey(Key key) const {
    int32_t at = indexOfObjectWithKey(key);
    return at == -1 ? nullptr : mValues.objectAtIndex(at);
}

std::shared_ptr<CirrantObjectBase> CirrantDictionary::objectWithKey(Key key,
                                                                    bool ignoreCase) const {
    if (!ignoreCase) return objectWithKey(key);
    if (!key) return nullptr;
    for (int32_t i = 0; i < mSize; ++i)
        if (EqualIgnoringCase(mKeys[static_cast<size_t>(i)], *key)) return mValues.objectAtIndex(i);
    return nullptr;
}

std::shared_ptr<CirrantValue> CirrantDictionary::cirrantValue(Key key) const {
    std::shared_ptr<CirrantObjectBase> value = objectWithKey(key);
    if (!value) return nullptr;
    auto scalar = std::dynamic_pointer_cast<CirrantValue>(std::move(value));
    if (!scalar)
        throw InvalidCastException("The value of " + std::string(*key) + " is not a CirrantValue.");
    return scalar;
}

std::shared_ptr<CirrantObjectBase> CirrantDictionary::objectWithType(IsType kind) const {
    for (int32_t i = 0; i < mSize; ++i) {
        const auto& value = mValues.objectAtIndex(i);
        if (value->Type() == kind) return value;
    }
    return nullptr;
}

int32_t CirrantDictionary::indexOfObjectWithKey(Key key) const {
    if (!key) return -1;
    for (int32_t i = 0; i < mSize; ++i)
        if (mKeys[static_cast<size_t>(i)] == *key) return i;
    return -1;
}

std::shared_ptr<CirrantObjectBase> CirrantDictionary::objectAtIndex(int32_t i) const {
    if (i < 0 || i >= mSize) return nullptr;
    return mValues.objectAtIndex(i);
}

void CirrantDictionary::removeObjectWithKey(Key key) {
    removeObjectAtIndex(indexOfObjectWithKey(key));
}

void CirrantDictionary::removeObjectAtIndex(int32_t i) {
    if (i < 0 || i >= mSize) return;
    size_t last = static_cast<size_t>(mSize - 1);
    if (static_cast<size_t>(i) != last) mKeys[static_cast<size_t>(i)] = std::move(mKeys[last]);
    mKeys[last].clear();
    mValues.removeObjectAtIndex(i);
    --mSize;
}

void CirrantDictionary::clear() {
    for (int32_t i = 0; i < mSize; ++i) mKeys[static_cast<size_t>(i)].clear();
    mValues.clear();
    mSize = 0;
}

std::shared_ptr<CirrantDictionary> CirrantDictionary::makeCopy() const {
    auto copy = std::make_shared<CirrantDictionary>(mCapacity);
    for (int32_t i = 0; i < mSize; ++i)
        copy->Append(mValues.objectAtIndex(i), mKeys[static_cast<size_t>(i)]);
    return copy;
}

void CirrantDictionary::CopyExisting(const std::shared_ptr<CirrantDictionary>& other) {
    if (other.get() == this) return;
    clear();
    if (!other) return;
    for (int32_t i = 0; i < other->mSize; ++i)
        Append(other->mValues.objectAtIndex(i), other->mKeys[static_cast<size_t>(i)]);
}

std::string CirrantDictionary::ToJsonString() const { return CirrantJSON::Write(*this); }

void CirrantDictionary::AppendJson(std::string& out) const {
    out.append("{\n", 2);
    const auto& values = mValues.array();
    size_t size = static_cast<size_t>(mSize);
    for (size_t i = 0; i < size; ++i) {
        // Nodes are separate allocations: ask for the coming ones before they are written.
        if (i + kPrefetchAhead < size && values[i + kPrefetchAhead]) {
            uintptr_t node = reinterpret_cast<uintptr_t>(values[i + kPrefetchAhead].get());
            __builtin_prefetch(reinterpret_cast<const void*>(node));
            __builtin_prefetch(reinterpret_cast<const void*>(node + 63));
        }
        if (i > 0) out.append(",\n", 2);
        CirrantJSON::AppendString(out, mKeys[i]);
        out.append(" : ", 3);
        values[i]->AppendJson(out);
    }
    out += "\n}";
}

}  // namespace town
