// Stand-in for the device's native alert dialog: records each alert it is asked to show.
#pragma once

#include <string>
#include <vector>

namespace town::platform {

class NativeAlert {
  public:
    struct Alert {
        std::string title;
        std::string text;
        std::string button;
        bool operator==(const Alert&) const = default;
    };

    static void Show(const std::string& title, const std::string& text, const std::string& button);
    static std::vector<Alert> Requests();
    static void Reset();
};

}  // namespace town::platform
