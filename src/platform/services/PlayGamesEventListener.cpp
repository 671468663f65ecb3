/*
 * Routes a sign-in result to the matching report on signIn_ by exact method name, returning false
 * for a non-string argument, a null signIn_ or another name.
 */
#include "platform/services/PlayGamesEventListener.h"

#include <string>

namespace town::platform {

bool PlayGamesEventListener::ReceiveMessage(std::string_view method, const std::any& argument) {
    const std::string* text = std::any_cast<std::string>(&argument);
    if (!text || !signIn_) return false;
    if (method == kSucceededMethod) {
        signIn_->ReportAuthenticationSucceeded(*text);
        return true;
    }
    if (method == kFailedMethod) {
        signIn_->ReportAuthenticationFailed(*text);
        return true;
    }
    return false;
}

}  // namespace town::platform
