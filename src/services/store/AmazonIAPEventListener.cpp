#include "services/store/AmazonIAPEventListener.h"

namespace town {

AmazonIAPEventListener& AmazonIAPEventListener::getInstance() {
    static AmazonIAPEventListener instance;
    return instance;
}

}  // namespace town
