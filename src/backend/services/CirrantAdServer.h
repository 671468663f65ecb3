// The library's own adverts: the advert list, the chosen advert's picture, its counters in
// "CirrantAD.ad" and the overlay that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantObjectBase.h"
#include "backend/services/CirrantAdData.h"

namespace town {

class CirrantContext;
class CirrantDictionary;

// Results reach the delegates as OnAdServed (Failed, Retrieved, Closed, Clicked).
class CirrantAdServer : public CirrantObjectBase,
                        public std::enable_shared_from_this<CirrantAdServer> {
  public:
    static constexpr int32_t kFormatVersionNumber = 0;
    static constexpr const char* kAnyAdvert = "kS_ANY";
    static constexpr const char* kAdvertDisplay = "display_advert";
    static constexpr const char* kAdvertName = "advert_name";
    static constexpr const char* kAdvertData = "advert_data";
    static constexpr const char* kFileName = "CirrantAD.ad";
    // Seconds from 1970 to 2012-01-01 00:00 UTC, the origin of the rotation among adverts.
    static constexpr int64_t kRotationOrigin = 1'325'376'000;

    using ContextPtr = std::shared_ptr<CirrantContext>;
    using AdPtr = std::shared_ptr<CirrantAdData>;

    // Registers "adServer" with the core, loads "CirrantAD.ad".
    CirrantAdServer();
    std::string ToString() const override { return "CirrantAdServer"; }

    void SetAdServerURL(const std::string& url) { mAdServer = url; }
    const std::string& AdServerURL() const { return mAdServer; }
    // Fetches the advert list and prepares the advert of that name (empty: any); with
    // displayAdOnComplete it is shown once ready.
    void RequestAd(const std::string& adName, bool displayAdOnComplete, ContextPtr context);
    // The request of that name has an advert whose picture is loaded.
    bool AdAvailable(const std::string& adName) const;
    // Shows the ready advert of that request; false when none is ready or a view is on screen.
    bool DisplayAd(const std::string& adName);
    void MarkAdAsShown(const AdPtr& data);
    AdPtr CheckAdExists(const std::string& adID) const;
    void SetAdReference(const AdPtr& data);

    // The reply of "adServer" (the advert list; null on failure).
    void HandleAdRequestReturn(const std::shared_ptr<CirrantDictionary>& returnData,
                               const ContextPtr& context);
    // The end of a picture download.
    void AdCallback(const std::string& id, bool success, const std::string& path);

    const std::shared_ptr<CirrantArray<CirrantAdData>>& KnownAdverts() const {
        return mCirrantAdDataReferences;
    }
    const std::string& AdFilePath() const { return mAdFilePath; }
    // Written atomically; links are kept one byte a character, above U+00FF percent-encoded.
    bool SaveAdReferences();
    void LoadAdReferences();

  private:
    void ReportFailure(const ContextPtr& context);
    void HandleAdDownload(const AdPtr& adData, const ContextPtr& context);
    void CleanupAds();
    // The cache folder + "/" + id when the id stays inside it; none (logged) otherwise.
    std::optional<std::string> CachePath(const std::string& id) const;

    std::string mAdServer;
    std::string mAdFilePath;
    std::shared_ptr<CirrantArray<CirrantAdData>> mCirrantAdDataReferences;
    std::shared_ptr<CirrantDictionary> mActiveAdRequests;
};

}  // namespace town
