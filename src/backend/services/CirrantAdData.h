// One of the library's own adverts: its link, validity window, counters and decoded picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

namespace platform {
class Texture2D;
}
class CirrantDictionary;

class CirrantAdData : public CirrantObjectBase {
  public:
    enum class CirrantAdType : int32_t { Web = 0, Market = 1, Local = 2, Other = 3 };

    CirrantAdData() : CirrantObjectBase(IsType::Object) {}
    std::string ToString() const override { return "CirrantAdData"; }

    const std::shared_ptr<platform::Texture2D>& Texture() const { return mTexture; }
    void Texture(std::shared_ptr<platform::Texture2D> texture) { mTexture = std::move(texture); }
    const std::string& AdID() const { return mAdID; }
    const std::string& AdPath() const { return mAdPath; }
    int64_t AdExpires() const { return mAdExpires; }
    int64_t AdStarts() const { return mAdStarts; }
    int16_t AdDisplays() const { return mAdDisplays; }
    int16_t TimesShown() const { return mTimesShown; }
    int16_t TimesClicked() const { return mTimesClicked; }
    const std::shared_ptr<CirrantDictionary>& UserData() const { return mUserData; }
    const std::shared_ptr<CirrantDictionary>& Localizations() const { return mLocalizations; }
    CirrantAdType AdType() const { return mAdType; }

    void SetAdShown() { ++mTimesShown; }
    void SetCachedData(int16_t shown, int16_t clicks) {
        mTimesShown = shown;
        mTimesClicked = clicks;
    }
    void SetUserData(std::shared_ptr<CirrantDictionary> data) { mUserData = std::move(data); }
    // The display count is not taken: it stays -1.
    void SetData(std::shared_ptr<platform::Texture2D> texture, std::string id, std::string path,
                 int64_t starts, int64_t expires, int16_t displays, CirrantAdType type,
                 std::shared_ptr<CirrantDictionary> localizations);
    // Counts the click; opens an http or https link of a Web advert, or a Market advert's store
    // link, through the system. Any other link is logged and not opened.
    bool OpenAdPage();
    // Drops the picture.
    void Invalidate() { mTexture = nullptr; }

  private:
    std::shared_ptr<platform::Texture2D> mTexture;
    std::string mAdID;
    std::string mAdPath;
    int64_t mAdExpires = 0;
    int64_t mAdStarts = 0;
    int16_t mAdDisplays = -1;
    int16_t mTimesShown = 0;
    int16_t mTimesClicked = 0;
    std::shared_ptr<CirrantDictionary> mUserData;
    std::shared_ptr<CirrantDictionary> mLocalizations;
    CirrantAdType mAdType = CirrantAdType::Local;
};

}  // namespace town
