// Typed writing in the platform's binary layout, one operation per value type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class AlignedBox;

class Writer {
  public:
    virtual ~Writer() = default;
    virtual void Write(bool value) = 0;
    virtual void Write(uint8_t value) = 0;
    virtual void Write(int16_t value) = 0;
    virtual void Write(uint16_t value) = 0;
    virtual void Write(int32_t value) = 0;
    virtual void Write(uint32_t value) = 0;
    virtual void Write(float value) = 0;
    virtual void Write(double value) = 0;
    virtual void Write(const platform::Vector2& value) = 0;
    virtual void Write(const platform::Vector3& value) = 0;
    virtual void Write(const AlignedBox& value) = 0;
    virtual void Write(const std::string& value) = 0;
    // A text that may be absent; absent and "" differ when read back with ReadNullable.
    virtual void WriteNullable(const std::optional<std::string>& value) = 0;

    // A string literal is a string, never a bool.
    void Write(const char* value) { Write(std::string(value == nullptr ? "" : value)); }
    // A plain char would silently become a 32-bit number.
    void Write(char) = delete;
};

}  // namespace town
