/*
 * Draws one advert over the screen and turns the player's tap into a report. The static
 * displayObject owns the single view, so its lifetime is that of the overlay: the constructor lays
 * out the picture and registers a draw callback, the destructor removes it. Each OnGUI call draws,
 * then checks for a tap; the first tap destroys the view, reports Clicked or Closed to the
 * delegate and finishes with the advert.
 */
#include "backend/services/CirrantAdView.h"

#include <algorithm>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/services/CirrantAdData.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"

namespace town {

CirrantAdView* CirrantAdView::CreateAdView(const std::shared_ptr<CirrantAdData>& adData,
                                           const std::shared_ptr<CirrantAdServer>& server,
                                           const std::shared_ptr<CirrantContext>& context) {
    // With a view already on screen the request is refused; replacing it would drop that view
    // without a report.
    if (!adData || !adData->Texture() || displayObject) return nullptr;
    displayObject.reset(new CirrantAdView(adData, server, context));
    return displayObject.get();
}

CirrantAdView::CirrantAdView(std::shared_ptr<CirrantAdData> adData,
                             std::shared_ptr<CirrantAdServer> server,
                             std::shared_ptr<CirrantContext> context)
    : mAdvertData(std::move(adData)), mAdServer(std::move(server)), mContext(std::move(context)) {
    Layout(platform::Screen::width(), platform::Screen::height());
    // The callback captures a bare this, so the destructor has to remove it. It is added after
    // Layout, so the rectangle is set before the first draw.
    mDrawer = platform::ImmediateGUI::Add([this] { OnGUI(); });
}

CirrantAdView::~CirrantAdView() { platform::ImmediateGUI::Remove(mDrawer); }

void CirrantAdView::Dismiss() { displayObject.reset(); }

void CirrantAdView::Layout(int32_t width, int32_t height) {
    mScreenWidth = width;
    mScreenHeight = height;
    const auto& texture = *mAdvertData->Texture();
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    const float sw = static_cast<float>(width);
    const float sh = static_cast<float>(height);
    const float fit = std::min(sh / h, sw / w);
    // A 2560x1280 picture on a 1280x960 screen has fit 0.5 and becomes 1280x640 at (0, 160). A
    // 200x100 picture has fit 6.4, so the scale is 960 / 640 = 1.5, giving 300x150 at (490, 405).
    const float scale = fit < 1.0f ? fit : std::min(sh / 640.0f, sw / 640.0f);
    mDisplayRect = platform::Rect((sw - w * scale) / 2, (sh - h * scale) / 2, w * scale, h * scale);
}

void CirrantAdView::OnGUI() {
    if (!mAdvertData->Texture()) return;
    const int32_t width = platform::Screen::width();
    const int32_t height = platform::Screen::height();
    if (width != mScreenWidth || height != mScreenHeight) Layout(width, height);
    platform::ImmediateGUI::DrawTexture(mDisplayRect, *mAdvertData->Texture());
    CirrantAdServerState state;
    // The picture is asked first because the second button spans the whole screen, the picture's
    // area included.
    if (platform::ImmediateGUI::Button(mDisplayRect)) {
        state = CirrantAdServerState::Clicked;
    } else if (platform::ImmediateGUI::Button(
                   platform::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)))) {
        state = CirrantAdServerState::Closed;
    } else {
        return;
    }
    // Held here: the view goes away below, while the report's receivers still run.
    std::shared_ptr<CirrantAdData> ad = mAdvertData;
    std::shared_ptr<CirrantAdServer> server = mAdServer;
    std::shared_ptr<CirrantContext> context = mContext;
    // This destroys the object whose method is running, so only the locals may be used from here
    // on. It also frees the slot before the receivers run, so they can create another view.
    displayObject.reset();
    CirrantInternal::Delegate()->OnAdServed(true, ad, state, context);
    if (state == CirrantAdServerState::Clicked) {
        ad->OpenAdPage();
        if (server) server->MarkAdAsShown(ad);
    }
    // Reached for both outcomes, after the last use of the advert here.
    ad->Invalidate();
}

}  // namespace town
