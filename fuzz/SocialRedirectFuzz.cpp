// The social login's bridge messages: any text is read without failing, and a token is taken
// only from an address on the configured success page, never holding a "&".
#include <cstdint>
#include <string>

#include "services/social/KXFacebookManager.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::KXFacebookManager;
    using town::fuzz::Check;
    const std::string success = "https://www.social.test/connect/login_success.html";
    const std::string message(town::fuzz::Text(data, size));
    const KXFacebookManager::Redirect redirect = KXFacebookManager::ReadRedirect(message, success);
    if (redirect.kind == KXFacebookManager::Redirect::Kind::Ignored) return 0;
    Check(message.find("login_success.html") != std::string::npos,
          "a message without the success page counted");
    Check(message.find("login.php") == std::string::npos, "a login.php message counted");
    if (redirect.kind == KXFacebookManager::Redirect::Kind::Token)
        Check(redirect.token.find('&') == std::string::npos, "a token runs past its parameter");
    return 0;
}
