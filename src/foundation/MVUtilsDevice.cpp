// Device and operating-system facts, the movie player, legal-page addresses and the analytics
// bucket of currency amounts.
#include "foundation/MVUtils.h"
#include "platform/engine/Screen.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FullScreenVideo.h"

namespace town {

namespace {

// The pages of this build's licence agreement and privacy policy.
constexpr const char* kEulaAddress = "https://legal.example.com/town/eula.html";
// Returned for both the privacy and the legal address, so changing it moves both.
constexpr const char* kPrivacyAddress = "https://legal.example.com/town/privacy.html";

}  // namespace

// A case-sensitive test of the start of the model name; the word further along does not count.
bool MVUtils::isAmazon() { return platform::DeviceFacts::Model().starts_with("Amazon"); }

std::string MVUtils::GetOSVersion() { return platform::DeviceFacts::OperatingSystem(); }

std::string MVUtils::GetAndroidDeviceTypeString() { return platform::DeviceFacts::Model(); }

// The plain screen size, neither reduced nor reordered: 1920 by 1080 gives "1920:1080", not
// "16:9", and a portrait screen puts the smaller number first.
std::string MVUtils::GetDeviceLandscapeAspectRatio() {
    return std::to_string(platform::Screen::width()) + ":" +
           std::to_string(platform::Screen::height());
}

void MVUtils::PlayMovie(const std::string& movie) {
    platform::FullScreenVideo::Play(movie, 0x000000ff,
                                    platform::FullScreenVideo::ControlMode::CancelOnInput);
}

int32_t MVUtils::BoolToInt(bool myBool) { return myBool ? 1 : 0; }

std::string MVUtils::GetEULA_Address() { return kEulaAddress; }

std::string MVUtils::GetPrivacy_Address() { return kPrivacyAddress; }

std::string MVUtils::GetLegal_Address() { return kPrivacyAddress; }

int32_t MVUtils::KontagentCurrencyLevelIndex(int32_t kRange) {
    int32_t digits = 0;
    // Counts decimal digits up to six: 250 passes through 250, 25 and 2 and gives 3, while 100000
    // and everything above give 6. Zero and negative amounts never enter the loop and give 0.
    for (int64_t rest = kRange; rest >= 1 && digits < 6; rest /= 10) ++digits;
    return digits;
}

}  // namespace town
