// The one-pass reader behind CirrantJSON: parses a JSON object text into a dictionary.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/CirrantNodeArena.h"

namespace town {

class CirrantDictionary;
class CirrantObjectBase;
class CirrantValue;

// Entries and elements are gathered on two stacks shared by every level and moved into their
// container when it closes, so each container's storage is allocated once, at the size that
// doubling from 2 would have reached.
class CirrantJSONReader {
  public:
    explicit CirrantJSONReader(std::string_view text);

    // Parses the object at the start of the text into target; false when malformed, with the
    // entries read before the failure kept.
    bool Read(CirrantDictionary& target);
    // The text after the point where reading stopped.
    std::string_view Rest() const { return {p_, static_cast<size_t>(end_ - p_)}; }

  private:
    enum class Outcome { Value, LeftOut, Failed };

    void SkipWhiteSpace();
    bool Remains(std::string_view word) const;
    int LookAhead();
    int NextToken();

    // Reads an object's entries onto the stacks (a repeated key keeps its first value); false
    // when the object fails.
    bool CollectObject(size_t keyBase);
    // Whether the key on top of the key stack is already among those from keyBase.
    bool IsDuplicateKey(size_t keyBase, std::vector<size_t>& hashed);
    bool CollectArray();
    Outcome ParseValue(std::shared_ptr<CirrantObjectBase>& value);
    bool Enter();
    bool ParseString(std::string& out);
    bool ParseUnicodeEscape(std::string& out);
    std::shared_ptr<CirrantValue> ParseNumber();

    const char* p_;
    const char* end_;
    int depth_ = 0;
    // Set when the whole read fails (bad number, bad escape, too deep).
    bool aborted_ = false;
    std::vector<std::string> keys_;
    std::vector<std::shared_ptr<CirrantObjectBase>> values_;
    // Makes every node of the read.
    CirrantNodeArena arena_;
};

}  // namespace town
