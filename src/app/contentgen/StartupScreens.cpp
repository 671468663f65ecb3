/*
 * Draws four pictures in memory, writes each as an atlas, then writes four screen templates that
 * show three of them. Each SplashAtlas constant ties the steps together: its name and size go both
 * into the files WriteAtlas writes and into the sprites SplashSprite builds. The save-game picture
 * appears in none of these templates; SaveGameBoxSprite hands out its sprite instead. All output
 * goes through the write callback, and a failed write makes the result false without stopping the
 * rest.
 */
#include "app/contentgen/StartupScreens.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/IsoCanvas.h"
#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

using platform::Color32;

// One picture an atlas, its frame the whole image.
struct SplashAtlas {
    // Stem of the atlas's three files and the sprite's name in the templates. It enters the JSON
    // as it stands, so it must hold no quotes or backslashes.
    const char* name;
    // Goes only into sprites, not into the atlas files; if it disagrees with the main view's list,
    // sprites point at another atlas.
    int atlasIndex;
    int w, h;
};

constexpr SplashAtlas kSplashBg{"splash_bg", kSplashBgAtlas, 512, 288};
constexpr SplashAtlas kSplashBgWendle{"splash_bg_wendle", kSplashBgWendleAtlas, 512, 384};
constexpr SplashAtlas kLocalizedLogo{"localized_logo_en", kLocalizedLogoAtlas, 512, 256};
constexpr SplashAtlas kSaveGameUI{"SaveGameUI", kSaveGameAtlas, 256, 176};

// Blends each channel linearly, alpha included: t 0 gives a, t 1 gives b, and 96 towards 200 at
// 0.25 gives 122. Fractions are cut off. Nothing clamps t, so it must stay within 0 to 1.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - x) * t);
    };
    return Color32(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// A sky over rolling hills with a few houses on them.
Image Landscape(int w, int h, Color32 skyTop, Color32 skyLow, Color32 hill) {
    Image img(w, h);
    IsoCanvas canvas(img, 0, 0, w, h, 1);
    const float fh = static_cast<float>(h);
    canvas.Fill([&](float, float y) { return Mix(skyTop, skyLow, y / fh); });
    const float fw = static_cast<float>(w);
    // Both hills are centred below the lower edge, so only their caps show. Each rises to 0.65 of
    // the height (1.05 - 0.4 and 1.1 - 0.45), about y 187 in a picture 288 high.
    canvas.Ellipse({fw * 0.25f, fh * 1.05f}, fw * 0.45f, fh * 0.4f, Tone(hill, 0.85f));
    canvas.Ellipse({fw * 0.8f, fh * 1.1f}, fw * 0.5f, fh * 0.45f, hill);
    // The feet alternate between 0.78 and 0.75 of the height, below the hills' outline, so the
    // houses rest on green. Their size is in fixed pixels and does not grow with the picture.
    for (int k = 0; k < 4; ++k) {
        const float x = fw * (0.18f + 0.2f * static_cast<float>(k));
        const float base = fh * (0.78f - 0.03f * static_cast<float>(k % 2));
        canvas.Rect(x - 14, base - 22, x + 14, base, Color32(240, 232, 214, 255));
        canvas.Polygon({{x - 18, base - 22}, {x + 18, base - 22}, {x, base - 40}},
                       Color32(196, 72, 56, 255));
    }
    return img;
}

// The box a saved game's facts are shown on: a cream card with a brown rim and a gold band.
Image SaveBox(int w, int h) {
    Image img(w, h);
    IsoCanvas canvas(img, 0, 0, w, h, 1);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Each rectangle covers part of the one before, so the order matters: brown all over, cream 6
    // pixels in, then a gold band 24 pixels high across the cream's top.
    canvas.Rect(0, 0, fw, fh, Color32(96, 62, 36, 255));
    canvas.Rect(6, 6, fw - 6, fh - 6, Color32(250, 240, 214, 255));
    canvas.Rect(6, 6, fw - 6, 30, Color32(238, 196, 84, 255));
    return img;
}

Image Logo(int w, int h) {
    Image img(w, h);
    IsoCanvas canvas(img, 0, 0, w, h, 1);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    canvas.Ellipse({fw / 2, fh / 2}, fw * 0.48f, fh * 0.46f, Color32(60, 40, 30, 255));
    canvas.Ellipse({fw / 2, fh / 2}, fw * 0.45f, fh * 0.42f, Color32(250, 200, 70, 255));
    canvas.Text("TOWN", {fw / 2, fh / 2}, 9, Color32(60, 40, 30, 255));
    return img;
}

// The description takes its size from atlas, not from image, so the caller must pass a picture of
// exactly atlas.w x atlas.h pixels.
bool WriteAtlas(const std::filesystem::path& resources, const SplashAtlas& atlas,
                const Image& image, const WriteFile& write) {
    const std::string name = atlas.name;
    bool ok = write(resources / "Textures/Atlases" / (name + ".png"), Png(image));
    // write stands to the left of &&, so it runs even when ok is already false.
    ok = write(resources / "Textures/AtlasCoordinates/cmp" / (name + ".bytes"),
               Description(name, atlas.w, atlas.h, {{name + ".png", 0, 0, atlas.w, atlas.h}})) &&
         ok;
    // The material names its texture relative to resources and without the extension.
    ok = write(resources / "Materials/lod" / (name + ".mat"),
               Material("Textures/Atlases/" + name)) &&
         ok;
    return ok;
}

// A sprite of a splash atlas's whole picture, drawn at the size.
std::string SplashSprite(const SplashAtlas& atlas, int w, int h) {
    // For example, kSplashBg at 2160 x 1215 gives atlasIndex 2, size [2160, 1215] and coords [0,
    // 0, 512, 288], an enlargement of about 4.2 times.
    return R"({"type": "ZNAtlasSprite", "fields": {"atlasIndex": )" +
           std::to_string(atlas.atlasIndex) + R"(, "size": [)" + std::to_string(w) + ", " +
           std::to_string(h) + R"(], "sprite": {"name": ")" + atlas.name +
           R"(", "coords": [0, 0, )" + std::to_string(atlas.w) + ", " + std::to_string(atlas.h) +
           "]}}}";
}

}  // namespace

std::string SaveGameBoxSprite(int w, int h) { return SplashSprite(kSaveGameUI, w, h); }

namespace {

// The startup screens' labels and buttons keep their sprites' own colour.
std::string Label(const Writer& w, std::string_view name, std::string_view at,
                  std::string_view text) {
    return LabelNode(w, name, at, text, kOwnColour);
}

std::string Button(const Writer& w, std::string_view name, std::string_view at,
                   std::string_view frame, int width, int height,
                   std::initializer_list<std::string> children = {}) {
    return ButtonNode(w, name, at, frame, width, height, children, R"({"type": "KXGUIButton"})",
                      kOwnColour);
}

std::string Panel(const Writer& w, std::string_view name, std::string_view at, int width,
                  int height) {
    return Writer::Node(name, at, {w.PanelSprite(width, height), R"({"type": "KXGUIAtlasImage"})"});
}

// The loading screen over its splash: the logo, the player's id at the top, the bar with its
// count and spinner, the privacy button, the reload notice and the friend-town parts.
std::string LoadingScreen(const Writer& w, std::string_view name, const SplashAtlas& splash) {
    // The third coordinate is depth, smaller being nearer: the splash at 6, its alternative at
    // 5.5, the logo at 5, the controls at 4 and the reload notice in front at 3. A child's
    // position is relative to its parent, so -0.1 puts a label just before its button. Nodes
    // wrapped in Inactive start switched off. The spinner plays 4 x 3 = 12 cells at 12 a second,
    // one round each second.
    return Writer::Node(
        name, "0, 0, 0", {R"({"type": "KXGUIScreen"})"},
        // Larger than the design screen, so it covers every aspect ratio.
        {Writer::Node("splash_background", "0, 0, 6",
                      {SplashSprite(splash, 2160, 1215), R"({"type": "KXGUIAtlasImage"})"}),
         Inactive(Writer::Node(
             "wendle_splash", "0, 0, 5.5",
             {SplashSprite(kSplashBgWendle, 1280, 960), R"({"type": "KXGUIAtlasImage"})"})),
         Writer::Node("logo", "0, 1.4, 5",
                      {SplashSprite(kLocalizedLogo, 512, 256), R"({"type": "KXGUIAtlasImage"})"}),
         Label(w, "playerID_label", "0, 3.2, 4", ""),
         ProgressMeterNode(w, "progress_meter", "0, -2.3, 4", 480, "track", "fill"),
         Label(w, "count_label", "0, -2.75, 4", ""),
         Writer::Node("loading_spinner", "2.8, -2.3, 4",
                      {R"({"type": "ZNAnimatedAtlasSprite", "fields": {"size": [32, 32], )"
                       R"("frameLayout": {"size": [32, 32], "layout": [4, 3], "count": 12}, )"
                       R"("framesPerSecond": 12, "sprite": )" +
                           w.Frame("spinner_sheet.png") + "}}",
                       R"({"type": "KXGUIElement"})"}),
         Inactive(Label(w, "destination_label", "0, -1.7, 4", "")),
         Button(w, "privacy_policy", "4.9, -3.2, 4", "btn_blue.png", 240, 48,
                {Label(w, "privacy_policy_label", "-0.2, 0, -0.1", "!!PRIVACY_POLICY"),
                 PictureNode(w, "hyperlink_image", "0.95, 0, -0.1", "arrow_right.png", 24, 24,
                             kOwnColour)}),
         Inactive(
             GroupNode("reloading_window", "0, 0, 3",
                       {Panel(w, "reloading_panel", "0, 0, 0", 480, 160),
                        Label(w, "reloading_label", "0, 0, -0.1", "!!DEMO_DIALOG_LOADING")}))});
}

// A dialog frame shared by the offer and the age gate: the touch-swallowing background, the
// full-screen backdrop and logo (shown as the builder says) and the window.
std::string Backdrop(const Writer& w, std::string_view backgroundName) {
    // Makes only the inactive full-screen panel; the callers add the touch background, logo and
    // window themselves. Depth 0.9 keeps it behind their window at 0.8 and logo at 0.7.
    return Inactive(Panel(w, backgroundName, "0, 0, 0.9", 1280, 720));
}

std::string FBAgeGate(const Writer& w) {
    return Writer::Node("FBAgeGateScreen", "0, 0, 0", {R"({"type": "KXGUIScreen"})"},
                        {TouchBackgroundNode(kScreenWide), Backdrop(w, "agegatebackground"),
                         Inactive(Writer::Node("logo", "0, 2.4, 0.7",
                                               {SplashSprite(kLocalizedLogo, 384, 192),
                                                R"({"type": "KXGUIAtlasImage"})"})),
                         Panel(w, "window", "0, -0.3, 0.8", 640, 360),
                         Label(w, "prompt_label", "0, 0.8, 0.6", "!!FB_AGE_GATE_PROMPT"),
                         Button(w, "input_box", "0, 0.05, 0.6", "btn_blue.png", 240, 64,
                                {Label(w, "input_label", "0, 0, -0.1", "")}),
                         Label(w, "invalid_answer", "0, -0.65, 0.6", "!!FB_AGE_GATE_INVALID"),
                         Button(w, "submit", "-1.3, -1.4, 0.6", "btn_green.png", 160, 64,
                                {Label(w, "submit_label", "0, 0, -0.1", "!!PREFAB_OK")}),
                         Button(w, "cancel", "1.3, -1.4, 0.6", "btn_blue.png", 160, 64)});
}

// Layered like FBAgeGate, but the root carries a dialog component of its own. At 100 pixels to a
// unit the window reaches x 3.2 and y 1.5, so the close button at 2.8, 1.3 lies in its upper right
// corner.
std::string FacebookConnect(const Writer& w) {
    return Writer::Node(
        "FacebookConnectDialog", "0, 0, 0", {R"({"type": "KXGUIFacebookConnectDialog"})"},
        {TouchBackgroundNode(kScreenWide), Backdrop(w, "fbloginbackground"),
         Inactive(Writer::Node(
             "logo", "0, 2.4, 0.7",
             {SplashSprite(kLocalizedLogo, 384, 192), R"({"type": "KXGUIAtlasImage"})"})),
         Panel(w, "window", "0, -0.3, 0.8", 640, 360),
         Label(w, "message_label", "0, 0.6, 0.6", "!!FB_CONNECT_MESSAGE"),
         Button(w, "connect", "0, -0.6, 0.6", "btn_green.png", 200, 64,
                {Label(w, "connect_label", "0, 0, -0.1", "!!FB_CONNECT")}),
         Button(w, "close", "2.8, 1.3, 0.6", "btn_blue.png", 48, 48,
                {Label(w, "close_label", "0, 0, -0.1", "X")})});
}

}  // namespace

bool WriteStartupScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                         const WriteFile& write) {
    // Each picture is drawn at its constant's own w and h, which WriteAtlas relies on.
    bool ok = WriteAtlas(resources, kSplashBg,
                         Landscape(kSplashBg.w, kSplashBg.h, Color32(96, 160, 228, 255),
                                   Color32(200, 228, 250, 255), Color32(96, 176, 88, 255)),
                         write);
    ok = WriteAtlas(resources, kSplashBgWendle,
                    Landscape(kSplashBgWendle.w, kSplashBgWendle.h, Color32(236, 140, 96, 255),
                              Color32(250, 214, 160, 255), Color32(120, 150, 80, 255)),
                    write) &&
         ok;
    ok = WriteAtlas(resources, kSaveGameUI, SaveBox(kSaveGameUI.w, kSaveGameUI.h), write) && ok;
    ok = WriteAtlas(resources, kLocalizedLogo, Logo(kLocalizedLogo.w, kLocalizedLogo.h), write) &&
         ok;

    // The templates take names, indices and sizes from the constants and read nothing back from
    // the atlas files, so they do not depend on the writes above.
    const Writer w(frameOf);
    const auto screens = resources / "Prefabs/GUI/Screens";
    ok = write(screens / "StartingProgress.template",
               Root(LoadingScreen(w, "StartingProgress", kSplashBg))) &&
         ok;
    ok = write(screens / "WendleLoadingScreen.template",
               Root(LoadingScreen(w, "WendleLoadingScreen", kSplashBgWendle))) &&
         ok;
    ok = write(screens / "FBAgeGateScreen.template", Root(FBAgeGate(w))) && ok;
    ok = write(screens / "FacebookConnectDialog.template", Root(FacebookConnect(w))) && ok;
    return ok;
}

}  // namespace town::contentgen
