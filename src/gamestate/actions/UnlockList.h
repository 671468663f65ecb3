// The pattern of the unlock records: a list of ids merged into a saved list.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Value.h"

namespace town {

class UnlockList {
  public:
    // Appends each id, in order, that farm[key] does not hold yet; the list is made when absent.
    static void Merge(const DictPtr& gameState, std::string_view key,
                      const std::vector<Value>& ids);
};

}  // namespace town
