// A value cell with three independent slots: an object (texts included), a 64-bit integer and a
// double. Spreadsheet cells are kept in these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Value.h"

namespace town {

class MObject {
  public:
    // Null, 0 and 0.0.
    MObject() = default;
    explicit MObject(Value obj) : mObjVal(std::move(obj)) {}
    // Texts go to the object slot (without these a literal would pick the bool form).
    explicit MObject(const char* text) : mObjVal(text) {}
    explicit MObject(std::string text) : mObjVal(std::move(text)) {}
    explicit MObject(float f) : mDoubleVal(f) {}
    explicit MObject(int32_t i) : mLongVal(i) {}
    explicit MObject(bool b) : mLongVal(b ? 1 : 0) {}

    void setValueAsObject(Value obj) { mObjVal = std::move(obj); }
    // An empty text stores null.
    void setValueAsString(const std::optional<std::string>& text) { mObjVal = Value(text); }
    void setValueAsBool(bool b) { mLongVal = b ? 1 : 0; }
    void setValueAsBool(const char*) = delete;
    void setValueAsInt(int32_t i) { mLongVal = i; }
    void setValueAsLong(int64_t l) { mLongVal = l; }
    void setValueAsULong(uint64_t u) { mLongVal = static_cast<int64_t>(u); }
    void setValueAsFloat(float f) { mDoubleVal = f; }
    void setValueAsDouble(double d) { mDoubleVal = d; }

    const Value& valueAsObject() const { return mObjVal; }
    // The object slot as text: null stays empty; any other object is an InvalidCastException.
    std::optional<std::string> valueAsString() const;
    bool valueAsBool() const { return mLongVal != 0; }
    // The low 32 bits of the integer slot.
    int32_t valueAsInt() const { return static_cast<int32_t>(mLongVal); }
    int64_t valueAsLong() const { return mLongVal; }
    uint64_t valueAsULong() const { return static_cast<uint64_t>(mLongVal); }
    float valueAsFloat() const { return static_cast<float>(mDoubleVal); }
    double valueAsDouble() const { return mDoubleVal; }

  private:
    Value mObjVal;
    int64_t mLongVal = 0;
    double mDoubleVal = 0.0;
};

}  // namespace town
