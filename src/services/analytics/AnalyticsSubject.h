// What the analytics events read of the running game: its stat-event objects, its player and
// device for the event-analytics service, and the names of what a reward holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/analytics/KXJTAnalytics.h"
#include "services/analytics/KXJTDeltaDNA.h"

namespace town {

class Game;

// Service: AnalyticsOf(game), answered by the game itself (gamestate/Game.cpp); the analytics
// operations take the game first, as callers below the game model hold it only by name.
class AnalyticsSubject {
  public:
    virtual ~AnalyticsSubject() = default;

    // "meta" for the event; a negative trackingVersion gives KXJTAnalytics::TRACKING_VERSION.
    virtual KXJTAnalytics::MetaObject GetAnalyticsMetaObject(const std::string& eventName,
                                                             int32_t trackingVersion) const = 0;
    virtual KXJTAnalytics::PlayerObject GetAnalyticsPlayerObject() const = 0;
    virtual KXJTAnalytics::CommonData GetAnalyticsCommonData() const = 0;
    // "player": level, experience, premium and soft currency.
    virtual KXJTDeltaDNA::PlayerObject GetDeltaDNAPlayerObject() const = 0;
    // "device_data": the device's facts.
    virtual KXJTDeltaDNA::DeviceObject GetDeltaDNADeviceObject() const = 0;

    // Names of what a reward holds; none for an unknown did.
    virtual std::optional<std::string> AnalyticsResourceName(int32_t did) const = 0;
    virtual std::optional<std::string> AnalyticsCostumeName(int32_t did) const = 0;
    virtual std::optional<std::string> AnalyticsRecipeName(int32_t did) const = 0;
    // The usdPrice of a premium product the game's store has from the backend; none without a
    // store or that product.
    virtual std::optional<int32_t> AnalyticsProductUsdPrice(const std::string& productId) const = 0;
};

// The game's answer; defined by the game model, which is one.
AnalyticsSubject& AnalyticsOf(Game& game);
const AnalyticsSubject& AnalyticsOf(const Game& game);

}  // namespace town
