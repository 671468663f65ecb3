#include "session/modes/Playing.h"

namespace town {

void Session::Playing::DisappearingResourceAmount(platform::Vector2 screenPosition,
                                                  int32_t amount) {
    (void)screenPosition;
    (void)amount;
}

}  // namespace town
