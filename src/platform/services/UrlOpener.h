// The system's URL handler: records each address it is asked to open and, once a real opener
// is installed (the desktop host does), hands it on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace town::platform {

class UrlOpener {
  public:
    using Handler = std::function<bool(const std::string& url)>;

    // True when the address was handed over: the installed opener's answer, else the
    // configured one (true by default).
    static bool OpenURL(const std::string& url);
    // Installs the opener that really opens addresses; null leaves recording only.
    static void SetHandler(Handler handler);
    static std::vector<std::string> Requests();
    static void SetAnswer(bool answer);
    // Forgets requests and the installed opener; the answer is true again.
    static void Reset();
};

}  // namespace town::platform
