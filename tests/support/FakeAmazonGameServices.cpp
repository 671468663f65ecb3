/*
 * Reports the outcomes scripted by the test to the registered listeners synchronously, before each
 * call returns, so outcomes and listeners must be set first.
 */
#include "support/FakeAmazonGameServices.h"

#include <stdexcept>

namespace town::test {

void FakeAmazonGameServices::Initialize(bool, bool, bool) {
    ++initializeCalls;
    // The attempt is already counted, but ready and the listeners stay untouched.
    if (throwOnInitialize) throw std::runtime_error("client broken");
    ready = !notReadyError;
    // Copies first: the listener unsubscribes.
    if (notReadyError) {
        auto listener = notReady_;
        if (listener) listener(*notReadyError);
    } else {
        auto listener = ready_;
        if (listener) listener();
    }
}

void FakeAmazonGameServices::RequestLocalPlayerProfile() {
    // A set error wins over playerId and alias.
    if (profileError) {
        auto listener = failed_;
        if (listener) listener(*profileError);
    } else {
        auto listener = received_;
        if (listener) listener(playerId, alias);
    }
}

}  // namespace town::test
