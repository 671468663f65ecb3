// The library's own adverts against the content peer: an ad server on a temporary cache folder,
// a recording renderer for the GUI pass, and every OnAdServed heard as one line.
#pragma once

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/peer/ContentPeer.h"
#include "backend/core/SignInFixture.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantAdView.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/services/FileSystem.h"
#include "platform/services/TimeZone.h"
#include "platform/services/UrlOpener.h"

namespace town::test {

using peer::ContentPeer;

inline std::string PngOf(int width, int height) {
    platform::Texture2D texture(width, height);
    texture.SetPixel(0, 0, platform::Color::white);
    std::vector<uint8_t> bytes = texture.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

inline std::string JpegOf(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3, 200);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// Each OnAdServed as "<state> <advert id>".
class AdListener : public CirrantDelegate {
  public:
    void OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& ad,
                    CirrantAdServerState state, const ContextPtr&) override {
        static const char* kNames[] = {"Failed", "Retrieved", "Closed", "Clicked"};
        heard.push_back(std::string(kNames[static_cast<int>(state)]) + " " +
                        (ad ? ad->AdID() : std::string("-")) + (success ? "" : " (fail)"));
    }
    std::vector<std::string> heard;
};

class AdvertFixture : public SignInFixture {
  protected:
    static constexpr int64_t kNow = 1'700'000'000;

    void SetUp() override {
        SignInFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        platform::FrameRenderer::SetRenderer(&renderer);
        platform::UrlOpener::Reset();
        platform::TimeZone::SetSource([](int64_t) { return 3600; });  // one hour east
        CirrantTime::UpdateServerTime(kNow);
        core.RegisterDelegate(ads);
        Restart();
    }
    void TearDown() override {
        CirrantAdView::Dismiss();
        core.AdServer(nullptr);
        platform::ImmediateGUI::Reset();
        platform::TimeZone::SetSource(nullptr);
        platform::UrlOpener::Reset();
        platform::FrameRenderer::SetRenderer(nullptr);
        platform::Screen::Reset();
        SignInFixture::TearDown();
    }
    void Restart() {
        core.AdServer(std::make_shared<CirrantAdServer>());
        core.AdServer()->SetAdServerURL(cdn.Root());
    }
    CirrantAdServer& Server() { return *core.AdServer(); }
    // Serves the advert list; every advert without "Picture": false gets a 320 x 240 PNG.
    void List(ContentPeer::Json adverts, const std::string& key = "Adverts") {
        for (const auto& advert : adverts)
            if (advert.contains("AdID") && !advert.contains("NoPicture"))
                cdn.PutAs(advert["AdID"].get<std::string>(), PngOf(320, 240));
        cdn.PutAs("advert.json", ContentPeer::Json{{key, adverts}}.dump());
    }
    // Requests an advert and runs until its report arrived.
    std::string Request(const std::string& name, bool display = false) {
        ads->heard.clear();
        core.WebQueue()->ClearConnections();
        Cirrant::RequestCirrantAdvert(name, display, nullptr);
        pump.RunUntil([&] { return !ads->heard.empty(); }, 2000, 30.0);
        return ads->heard.empty() ? "(nothing)" : ads->heard.back();
    }
    // One frame of the GUI pass with a tap released at (x, y) from the top left; none: no tap.
    void Frame(std::optional<platform::Vector2> tap) {
        std::vector<platform::InputEvent> events;
        if (tap) {
            const platform::Vector2 at{tap->x, 720 - tap->y};
            events.push_back({0.0, platform::InputEvent::Kind::TouchDown, 0, {}, at, {}});
            events.push_back({0.05, platform::InputEvent::Kind::TouchUp, 0, {}, at, {}});
        }
        platform::InputSystem input;
        input.SetSource(std::make_shared<platform::ScriptedInput>(events));
        input.BeginFrame(0.0);
        input.BeginFrame(0.1);
        renderer.ClearImmediateLog();
        platform::ImmediateGUI::RunPass(input.State(), 1280, 720);
    }

    platform::NullRenderer renderer{true};
    ContentPeer cdn{backend};
    std::shared_ptr<AdListener> ads = std::make_shared<AdListener>();
};

inline ContentPeer::Json Advert(const std::string& id,
                                ContentPeer::Json more = ContentPeer::Json::object()) {
    ContentPeer::Json advert = {{"AdID", id},
                                {"AdNumShows", -1},
                                {"AdType", "web"},
                                {"Path", "https://example.test/" + id}};
    for (auto& [key, value] : more.items()) advert[key] = value;
    return advert;
}

}  // namespace town::test
