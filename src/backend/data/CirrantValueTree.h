// Builds the backend tree of a game-state dictionary directly, without writing and reading text.
#pragma once

#include <memory>

#include "foundation/Dictionary.h"

namespace town {

class CirrantDictionary;

// The tree is node for node the one CirrantJSON reads from the dictionary's Json::Write text,
// so whatever is sent from it is the same text too: whole numbers (integral floating point
// in the 64-bit range included) become 64-bit integers, other numbers doubles, non-finite ones
// null, and a string that is not plain ASCII goes through the writer's and reader's own rules.
// Null when the nesting is deeper than the reader takes; an object handle fails as the writer
// fails on it.
class CirrantValueTree {
  public:
    static std::shared_ptr<CirrantDictionary> FromDictionary(const Dictionary& dictionary);
};

}  // namespace town
