// The library's configuration resource "CirrantPR.bytes" in the persistent data folder, which
// wins over the shipped one: any bytes load (text that is no JSON object gives the defaults),
// and loading the same resource again gives the same settings.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "backend/core/CirrantInternalProperties.h"
#include "support/FuzzSupport.h"

namespace {

using town::CirrantInternalProperties;
using Text = std::optional<std::string>;

auto Loaded() {
    return std::make_tuple(CirrantInternalProperties::Settings(),
                           CirrantInternalProperties::AnalyticsBufferSize,
                           CirrantInternalProperties::DeveloperLoginTag,
                           CirrantInternalProperties::DeveloperLoginPassword,
                           CirrantInternalProperties::CirrantTestingURL,
                           CirrantInternalProperties::CirrantDevelopmentURL,
                           CirrantInternalProperties::CirrantProductionURL,
                           CirrantInternalProperties::CirrantTestingCDN,
                           CirrantInternalProperties::CirrantDevelopmentCDN,
                           CirrantInternalProperties::CirrantProductionCDN);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    town::fuzz::Setup();
    town::fuzz::WriteScratch("data/Cirrant/CirrantPR.bytes", std::span(data, size));
    // The settings as before any load, so that no input meets what an earlier one left.
    CirrantInternalProperties::AnalyticsBufferSize = 0;
    CirrantInternalProperties::DeveloperLoginTag = std::nullopt;
    CirrantInternalProperties::DeveloperLoginPassword = std::nullopt;
    for (Text* text : {&CirrantInternalProperties::CirrantTestingURL,
                       &CirrantInternalProperties::CirrantDevelopmentURL,
                       &CirrantInternalProperties::CirrantProductionURL,
                       &CirrantInternalProperties::CirrantTestingCDN,
                       &CirrantInternalProperties::CirrantDevelopmentCDN,
                       &CirrantInternalProperties::CirrantProductionCDN})
        *text = std::string();
    CirrantInternalProperties::Load();
    const auto first = Loaded();
    CirrantInternalProperties::Load();
    town::fuzz::Check(Loaded() == first, "loading the same resource again gives other settings");
    return 0;
}
