// A parsed JSON document held as a small tree, for the resource descriptions the engine reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace town::platform {

// Objects keep their members in file order. Numbers keep whether they were written as integers.
class JsonNode {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The document, or none with `error` set to the parser's message.
    static std::optional<JsonNode> Parse(std::string_view text, std::string& error);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsInteger() const { return kind_ == Kind::Number && integer_; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const { return bool_; }
    double AsDouble() const { return number_; }
    // Meaningful when IsInteger().
    int64_t AsInt64() const { return int_; }
    const std::string& AsString() const { return text_; }
    const std::vector<JsonNode>& items() const { return items_; }
    const std::vector<std::pair<std::string, JsonNode>>& members() const { return members_; }
    // The member of an object by key; null when absent or not an object.
    const JsonNode* Get(std::string_view key) const;

    // "null", "a number", ... for messages.
    static const char* KindName(Kind kind);
    const char* kindName() const { return KindName(kind_); }

  private:
    friend class JsonNodeBuilder;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool integer_ = false;
    double number_ = 0.0;
    int64_t int_ = 0;
    std::string text_;
    std::vector<JsonNode> items_;
    std::vector<std::pair<std::string, JsonNode>> members_;
};

}  // namespace town::platform
