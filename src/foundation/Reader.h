// Typed reading of the platform's binary layout, one operation per value type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class AlignedBox;

class Reader {
  public:
    virtual ~Reader() = default;
    virtual void Read(bool& value) = 0;
    virtual void Read(uint8_t& value) = 0;
    virtual void Read(int16_t& value) = 0;
    virtual void Read(uint16_t& value) = 0;
    virtual void Read(int32_t& value) = 0;
    virtual void Read(uint32_t& value) = 0;
    virtual void Read(float& value) = 0;
    virtual void Read(double& value) = 0;
    virtual void Read(platform::Vector2& value) = 0;
    virtual void Read(platform::Vector3& value) = 0;
    virtual void Read(AlignedBox& value) = 0;
    virtual void Read(std::string& value) = 0;
    // A text written with WriteNullable: none for an absent one.
    virtual std::optional<std::string> ReadNullable() = 0;
};

}  // namespace town
