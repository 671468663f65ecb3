// The backend's insertion-ordered map from text keys to data-model nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class Dictionary;
class Value;

// Values are shared, never copied. Its JSON text goes through the foundation's Json for now.
class CirrantDictionary : public CirrantObjectBase {
  public:
    // Empty, room for 2 entries.
    CirrantDictionary();
    // Empty, room for capacity entries (at least 1).
    explicit CirrantDictionary(int32_t capacity);
    // The entries of a JSON object given as UTF-8 bytes; empty when the text is not an object.
    // Lists and nulls inside it are not kept yet.
    explicit CirrantDictionary(std::span<const uint8_t> json);

    // Appends the entry; nothing for a null value or a key that is already present.
    void addValue(std::shared_ptr<CirrantObjectBase> value, std::string_view key);

    std::string ToJsonString() const override;

  private:
    void ReadObject(const Dictionary& source);
    // The node for one parsed value; null for the kinds the model cannot hold yet.
    static std::shared_ptr<CirrantObjectBase> FromValue(const Value& value);
    Value ToJsonValue() const;

    std::vector<std::pair<std::string, std::shared_ptr<CirrantObjectBase>>> entries_;
};

}  // namespace town
