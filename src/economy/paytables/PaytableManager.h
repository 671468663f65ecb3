// The bonus paytables of matched bonuses.
#pragma once

namespace town {

// So far the empty paytables; the sheet "BonusPaytables" is read once bonuses are built.
class PaytableManager {
  public:
    PaytableManager() = default;
};

}  // namespace town
