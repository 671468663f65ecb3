// Stand-in for the system's URL handler: records each address it is asked to open.
#pragma once

#include <string>
#include <vector>

namespace town::platform {

class UrlOpener {
  public:
    // True when the address was handed over (the configured answer, true by default).
    static bool OpenURL(const std::string& url);
    static std::vector<std::string> Requests();
    static void SetAnswer(bool answer);
    static void Reset();
};

}  // namespace town::platform
