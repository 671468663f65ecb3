// The quality file: applied to a known device (model "FuzzPhone", 768 MB), it is taken or
// stopped by a value of the wrong kind, never more; either way the device ends on a real level
// of detail, and applying the same file again gives the same answers.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/CommonUtils.h"
#include "platform/services/DeviceFacts.h"
#include "support/FuzzSupport.h"

namespace {

using town::CommonUtils;

struct Answers {
    CommonUtils::LevelOfDetail lod;
    bool nonParticle;
    bool nonScaling;
    bool plusSize;
    int32_t resolutionScale;
    std::string name;
    std::string texture;
    std::string property;

    bool operator==(const Answers&) const = default;
};

Answers Apply() {
    CommonUtils::ResetState();
    CommonUtils::Init();
    Answers answers{CommonUtils::TextureLod(),
                    CommonUtils::IsNonParticleDevice(),
                    CommonUtils::IsNonScalingDevice(),
                    CommonUtils::IsPlusSize(),
                    CommonUtils::ResolutionScale(),
                    CommonUtils::SettingsName(),
                    CommonUtils::TextureForDeviceOverride("world"),
                    CommonUtils::PropertyForDeviceOverride("disable_lr_models")};
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    static const bool device = [] {
        town::fuzz::Setup();
        town::platform::DeviceFacts::Overrides overrides;
        overrides.model = "FuzzPhone";
        overrides.memoryMB = 768;
        town::platform::DeviceFacts::SetOverrides(overrides);
        return true;
    }();
    (void)device;
    town::fuzz::WriteScratch(
        std::string("content/StreamingAssets/") + CommonUtils::kQualitySettingsFile,
        std::span(data, size));
    const Answers first = Apply();
    Check(first.lod >= CommonUtils::LevelOfDetail::Low &&
              first.lod <= CommonUtils::LevelOfDetail::High,
          "the device has no real level of detail");
    Check(Apply() == first, "the same file applied again answers otherwise");
    return 0;
}
