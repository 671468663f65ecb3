#include "session/AndroidBack.h"

namespace town {

AndroidBack* AndroidBack::getInstance() {
    static AndroidBack instance;
    return &instance;
}

}  // namespace town
