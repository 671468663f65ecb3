// The overlay that shows one of the library's own adverts: the picture centred, a tap on it
// follows the advert's link, a tap elsewhere closes it.
#pragma once

#include <memory>

#include "platform/engine/Rect.h"

namespace town {

class CirrantAdData;
class CirrantAdServer;
class CirrantContext;

class CirrantAdView {
  public:
    // None for no advert, no picture or while a view is on screen.
    static CirrantAdView* CreateAdView(const std::shared_ptr<CirrantAdData>& adData,
                                       const std::shared_ptr<CirrantAdServer>& server,
                                       const std::shared_ptr<CirrantContext>& context);
    // The view on screen, or none.
    static CirrantAdView* Current() { return displayObject.get(); }

    ~CirrantAdView();
    CirrantAdView(const CirrantAdView&) = delete;
    CirrantAdView& operator=(const CirrantAdView&) = delete;

    const platform::Rect& DisplayRect() const { return mDisplayRect; }
    // Taken down without a report.
    static void Dismiss();

  private:
    CirrantAdView(std::shared_ptr<CirrantAdData> adData, std::shared_ptr<CirrantAdServer> server,
                  std::shared_ptr<CirrantContext> context);
    // The picture's size times its scale, centred; scale the fit when the picture is larger
    // than the screen, else the screen's smaller side over 640.
    void Layout(int32_t width, int32_t height);
    void OnGUI();

    static inline std::unique_ptr<CirrantAdView> displayObject;

    std::shared_ptr<CirrantAdData> mAdvertData;
    std::shared_ptr<CirrantAdServer> mAdServer;
    platform::Rect mDisplayRect;
    int32_t mScreenWidth = 0;
    int32_t mScreenHeight = 0;
    std::shared_ptr<CirrantContext> mContext;
    int mDrawer = 0;
};

}  // namespace town
