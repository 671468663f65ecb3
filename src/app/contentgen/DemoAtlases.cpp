// The demo atlases: shapes drawn into frames, packed on shelves, described in the compiled form.
#include "app/contentgen/DemoAtlases.h"

#include <algorithm>
#include <cmath>

#include "app/contentgen/AutoQuestScreens.h"
#include "app/contentgen/BuilderDialogs.h"
#include "app/contentgen/BuildingPortraits.h"
#include "app/contentgen/CharacterPortraits.h"
#include "app/contentgen/ChunkQuestScreens.h"
#include "app/contentgen/CraftScreens.h"
#include "app/contentgen/DemoScreens.h"
#include "app/contentgen/EventScreens.h"
#include "app/contentgen/GoodsColumn.h"
#include "app/contentgen/HandGuideArt.h"
#include "app/contentgen/InventoryScreens.h"
#include "app/contentgen/MenuScreens.h"
#include "app/contentgen/PlayWidgets.h"
#include "app/contentgen/PromptWidgets.h"
#include "app/contentgen/QuestDialogScreens.h"
#include "app/contentgen/ResidentScreenTemplates.h"
#include "app/contentgen/StartupScreens.h"
#include "app/contentgen/StoreScreens.h"
#include "app/contentgen/StripArt.h"
#include "app/contentgen/WorldBarTemplates.h"
#include "gui/toolkit/atlas/CompiledAtlasWriter.h"
#include "platform/engine/Texture2D.h"

namespace town::contentgen {

namespace {

using platform::Color32;

// The size of the button atlas: Pack wraps its shelves at the width, and both numbers go into the
// English and German descriptions. Both are even, so Half turns the sheet into 1024 by 512 without
// dropping a row or column.
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
// The nominal square of the single-texture atlas, whose frames each have their own texture.
constexpr int kSinglesSize = 1024;
// Empty pixels before the first frame, between neighbours and between shelves. With two of them in
// between, no 2 by 2 block averaged by Half can touch two frames at once.
constexpr int kGap = 2;

// Scales the three colour channels and keeps alpha. The clamp comes before the cast because a
// factor above 1 can pass 255: kBlue at 1.3 has blue 210 going to 273, stored as 255, while red 64
// goes to 83.2 and is cut to 83.
Color32 Shade(Color32 c, float f) {
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return Color32(s(c.r), s(c.g), s(c.b), c.a);
}

// Finds the nearest point of the rectangle inset by r and tests the distance to it, so only the
// corners are rounded. In a 160 by 64 frame with r 16, pixel (0, 0) is measured from (16, 16): 256
// + 256 exceeds 256, so it is outside, while (0, 20) is exactly 16 away and inside.
bool InRoundRect(int x, int y, int w, int h, int r) {
    int cx = std::clamp(x, r, w - 1 - r);
    int cy = std::clamp(y, r, h - 1 - r);
    int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// A rounded panel with a border and a top-lit gradient.
Image Panel(int w, int h, int r, Color32 fill, Color32 border, int borderWidth) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels outside the outline are skipped, not painted, and keep what the new Image
            // holds.
            if (!InRoundRect(x, y, w, h, r)) continue;
            // The inner shape is the same test moved in by the border, with the radius reduced by
            // the same amount, so the border keeps its thickness around the corners: radius 16
            // with border 3 gives an inner radius of 13. The max covers a border thicker than the
            // radius.
            bool inner = x >= borderWidth && y >= borderWidth && x < w - borderWidth &&
                         y < h - borderWidth &&
                         InRoundRect(x - borderWidth, y - borderWidth, w - 2 * borderWidth,
                                     h - 2 * borderWidth, std::max(0, r - borderWidth));
            // The factor falls from 1.15 in the top row to just above 0.85 in the bottom one, so a
            // fill colour appears unchanged only around the middle. The border is painted flat.
            img.At(x, y) = inner ? Shade(fill, 1.15f - 0.3f * static_cast<float>(y) / h) : border;
        }
    }
    return img;
}

// A stroke of the given half width between two points.
void Stroke(Image& img, float ax, float ay, float bx, float by, float half, Color32 c) {
    float vx = bx - ax, vy = by - ay;
    // The squared length divides the projection below, so the two end points must differ.
    float len2 = vx * vx + vy * vy;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            float px = x + 0.5f - ax, py = y + 0.5f - ay;
            // The pixel centre is projected onto the segment, 0 at the first point and 1 at the
            // second. Clamping measures pixels beyond an end from that end point, which gives the
            // stroke round caps; without it the stroke would run on across the whole image.
            float t = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
            float dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= half * half) img.At(x, y) = c;
        }
    }
}

// A triangle pointing left or right.
Image Arrow(bool right, Color32 c) {
    Image img(48, 48);
    for (int y = 0; y < 48; ++y) {
        // The row's length in whole pixels: 40 in the middle row 24, 0 in row 0, and 2 in row 47,
        // where 1840 / 48 is cut to 38.
        int reach = 40 - 2 * std::abs(y - 24) * 40 / 48;
        // Both directions use columns 4 to 43. The right arrow grows from column 4 and has its tip
        // at 43; the left one is its mirror image, growing from 43 down.
        for (int x = 0; x < reach; ++x) img.At(right ? 4 + x : 43 - x, y) = c;
    }
    return img;
}

// The shared palette. A colour used as a Panel fill is shaded by the gradient, while borders,
// discs, boxes and strokes take it exactly.
const Color32 kWhite(255, 255, 255, 255);
const Color32 kDark(40, 36, 52, 255);
const Color32 kGreen(72, 170, 72, 255);
const Color32 kRed(200, 64, 56, 255);
const Color32 kBlue(64, 120, 210, 255);
const Color32 kGold(236, 184, 60, 255);
const Color32 kGrey(150, 150, 160, 255);

// The order of the add calls is the packing order, so inserting or resizing a frame moves the ones
// after it. That is harmless to the templates as long as they get their positions through the
// frame lookup in WriteDemoAtlases. Names keep their ".png", which Description later strips.
std::vector<NamedImage> ButtonFrames(bool german) {
    std::vector<NamedImage> frames;
    auto add = [&](std::string name, Image img) {
        frames.push_back({std::move(name), std::move(img)});
    };
    add("btn_green.png", Panel(160, 64, 16, kGreen, kDark, 3));
    add("btn_green_pressed.png", Panel(160, 64, 16, Shade(kGreen, 0.7f), kDark, 3));
    add("btn_green_disabled.png", Panel(160, 64, 16, kGrey, kDark, 3));
    add("btn_red.png", Panel(160, 64, 16, kRed, kDark, 3));
    add("btn_blue.png", Panel(160, 64, 16, kBlue, kDark, 3));
    add("btn_blue_active.png", Panel(160, 64, 16, Shade(kBlue, 1.3f), kWhite, 3));
    add("panel.png", Panel(96, 96, 24, Color32(246, 236, 210, 255), Color32(120, 84, 48, 255), 6));
    Image cancel = Panel(64, 64, 32, kRed, kDark, 3);
    Stroke(cancel, 20, 20, 44, 44, 4, kWhite);
    Stroke(cancel, 44, 20, 20, 44, 4, kWhite);
    add("ActionStrip_Cancel.png", std::move(cancel));
    Image blank(8, 8);
    Box(blank, 0, 0, 8, 8, kWhite);
    add("_blank_.png", std::move(blank));
    Image recipe = Panel(64, 64, 8, Color32(250, 244, 226, 255), Color32(150, 110, 60, 255), 3);
    // Four text lines, each three pixels high and ten apart, starting at rows 16, 26, 36 and 46.
    for (int line = 0; line < 4; ++line) Box(recipe, 14, 16 + line * 10, 50, 19 + line * 10, kDark);
    add("RecipeIcon.png", std::move(recipe));
    Image movie = Panel(64, 64, 8, kDark, kGrey, 3);
    for (int y = 18; y < 46; ++y) {
        // A play triangle pointing right: the row length grows from 0 at row 18 to 24 at row 32
        // and shrinks to 2 at row 45, always starting at column 24.
        int reach = 24 - std::abs(y - 32) * 24 / 14;
        for (int x = 0; x < reach; ++x) movie.At(24 + x, y) = kWhite;
    }
    add("MovieIcon.png", std::move(movie));
    Image toggleOn = Panel(96, 48, 24, kGreen, kDark, 3);
    Disc(toggleOn, 72, 24, 18, kWhite);
    add("toggle_on.png", std::move(toggleOn));
    Image toggleOff = Panel(96, 48, 24, kGrey, kDark, 3);
    Disc(toggleOff, 24, 24, 18, kWhite);
    add("toggle_off.png", std::move(toggleOff));
    add("tab_active.png", Panel(128, 48, 12, Color32(246, 236, 210, 255), kDark, 3));
    add("tab_inactive.png", Panel(128, 48, 12, Color32(190, 176, 150, 255), kDark, 3));
    add("arrow_left.png", Arrow(false, kGold));
    add("arrow_right.png", Arrow(true, kGold));
    Image lock(48, 48);
    Disc(lock, 24, 18, 12, kGrey);
    // Disc overwrites pixels and does not blend, so a colour with alpha 0 cuts a hole and leaves a
    // ring. The body drawn next covers the ring from row 20 down, leaving the upper arc as the
    // shackle; the keyhole must come after the body.
    Disc(lock, 24, 18, 7, Color32(0, 0, 0, 0));
    Box(lock, 8, 20, 40, 46, kGold);
    Box(lock, 22, 28, 26, 38, kDark);
    add("lock.png", std::move(lock));
    add("scroll_track.png", Panel(24, 128, 12, Color32(90, 84, 100, 255), kDark, 2));
    add("scroll_thumb.png", Panel(24, 48, 12, kGold, kDark, 2));
    add("meter_track.png", Panel(192, 32, 16, Color32(70, 64, 80, 255), kDark, 3));
    add("meter_fill.png", Panel(192, 32, 16, kGold, Shade(kGold, 0.6f), 3));
    // The spinner: a dot turning through twelve steps, one sheet of 32 px cells four by three,
    // row by row, without gaps.
    Image spinner(4 * 32, 3 * 32);
    for (int step = 0; step < 12; ++step) {
        // Each step is drawn in its own 32 pixel image, so the dot coordinates are the same for
        // every cell. The dots reach 11 + 3 = 14 pixels from the centre and stay inside it.
        Image frame(32, 32);
        for (int k = 0; k < 12; ++k) {
            // Thirty degrees per dot. With sine for x and minus cosine for y, dot 0 is at the top
            // and the numbers run clockwise, so dot 3 is at the right.
            float angle = static_cast<float>(k) * 3.14159265f / 6.0f;
            // The dot whose number equals the step is opaque, and each further one clockwise loses
            // 18, down to 255 - 198 = 57 for the dot just behind it. Adding 12 keeps the remainder
            // from going negative when k is below the step.
            auto fade = static_cast<uint8_t>(255 - ((k - step + 12) % 12) * 18);
            Disc(frame, 16 + 11 * std::sin(angle), 16 - 11 * std::cos(angle), 3,
                 Color32(255, 255, 255, fade));
        }
        // The cell goes to column step % 4 and row step / 4: step 5 starts at (32, 32).
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                spinner.At(step % 4 * 32 + x, step / 4 * 32 + y) = frame.At(x, y);
        }
    }
    add("spinner_sheet.png", std::move(spinner));
    // The banner: English gold, German blue; the German description points its banner at the
    // second copy.
    add("banner.png", Panel(256, 64, 20, kGold, kDark, 4));
    // WriteDemoAtlases finds "banner.png" and "banner_de_slot.png" by name and dereferences both
    // results, so the list it packs must contain both. The two copies have the same size, which
    // lets one description swap its rectangle for the other.
    add(german ? "banner.png" : "banner_de_slot.png", Panel(256, 64, 20, kBlue, kDark, 4));
    return frames;
}

// The main HUD's frames: bars, currency icons, round mode buttons and the edit form's pieces.
std::vector<NamedImage> HudFrames() {
    std::vector<NamedImage> frames;
    auto add = [&](std::string name, Image img) {
        frames.push_back({std::move(name), std::move(img)});
    };
    add("HudBar.png", Panel(192, 40, 20, Color32(28, 24, 40, 255), kGold, 3));
    Image coin(40, 40);
    // The currency icons are a dark disc of radius 18 with a coloured one of radius 15 over it,
    // leaving a three pixel rim. The larger disc has to be drawn first.
    Disc(coin, 20, 20, 18, kDark);
    Disc(coin, 20, 20, 15, kGold);
    add("HudCoin.png", std::move(coin));
    Image jelly(40, 40);
    Disc(jelly, 20, 20, 18, kDark);
    Disc(jelly, 20, 20, 15, Color32(226, 90, 170, 255));
    add("HudJelly.png", std::move(jelly));
    Image star(40, 40);
    Disc(star, 20, 20, 18, kDark);
    Disc(star, 20, 20, 15, kGreen);
    Stroke(star, 12, 20, 28, 20, 3, kWhite);
    Stroke(star, 20, 12, 20, 28, 3, kWhite);
    add("HudStar.png", std::move(star));
    // A round button per mode, told apart by colour and mark.
    auto round = [](Color32 fill) {
        // The same layering at button size: radius 30 under 26 leaves a four pixel rim. The caller
        // draws the mark on the returned image afterwards.
        Image img(64, 64);
        Disc(img, 32, 32, 30, kDark);
        Disc(img, 32, 32, 26, fill);
        return img;
    };
    Image settings = round(kGrey);
    Disc(settings, 32, 32, 10, kDark);
    add("HudSettings.png", std::move(settings));
    Image market = round(kRed);
    Box(market, 18, 28, 46, 46, kWhite);
    add("HudMarket.png", std::move(market));
    Image goods = round(Color32(170, 120, 70, 255));
    Box(goods, 20, 20, 44, 44, kGold);
    add("HudInventory.png", std::move(goods));
    Image quest = round(kGold);
    Box(quest, 29, 16, 35, 38, kDark);
    Box(quest, 29, 42, 35, 48, kDark);
    add("HudQuest.png", std::move(quest));
    Image friendTown = round(kBlue);
    Disc(friendTown, 32, 28, 10, kWhite);
    add("HudFriend.png", std::move(friendTown));
    Image editOff = round(kGreen);
    Stroke(editOff, 20, 44, 44, 20, 4, kWhite);
    add("EditModeIcon_Off.png", std::move(editOff));
    Image editOn = round(kGold);
    Stroke(editOn, 20, 44, 44, 20, 4, kDark);
    add("EditModeIcon_On.png", std::move(editOn));
    Image building = round(kBlue);
    Box(building, 20, 26, 44, 46, kWhite);
    add("EditToggle_Building.png", std::move(building));
    Image path = round(kBlue);
    Stroke(path, 16, 46, 48, 18, 5, kGold);
    add("EditToggle_Path.png", std::move(path));
    Image person(64, 64);
    Disc(person, 32, 20, 12, Color32(240, 200, 160, 255));
    Box(person, 20, 34, 44, 62, kBlue);
    add("EditMode_FishPerson.png", std::move(person));
    add("EditModeBar.png", Panel(96, 16, 8, Color32(120, 84, 48, 255), kDark, 2));
    add("HudBadge.png", Panel(28, 28, 14, kRed, kWhite, 2));
    // The production slots of the crafting window: no product, a running craft, a lock.
    add("empty.png", Image(8, 8));
    add("ProductionSlotInUse.png", Panel(96, 96, 24, Shade(kGreen, 1.2f), kDark, 4));
    add("StoreLock.png", Panel(96, 96, 24, kGrey, kDark, 4));
    return frames;
}

// Shelves left to right, top to bottom, in the frames' order.
std::vector<Placed> Pack(const std::vector<NamedImage>& frames, int width) {
    // The result has one entry per input frame at the same index, and the copying loop in
    // WriteDemoAtlases relies on that. The height used is not checked here, and a frame may be at
    // most the width less two gaps, 2044 pixels for the button atlas.
    std::vector<Placed> placed;
    int x = kGap, y = kGap, shelf = 0;
    for (const NamedImage& f : frames) {
        // Starts a new shelf when the frame and its right gap would cross the edge. Six 160 pixel
        // buttons stand at x = 2, 164, 326 and so on, and the next frame starts at 974.
        if (x + f.image.w + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        placed.push_back({f.name, x, y, f.image.w, f.image.h});
        x += f.image.w + kGap;
        // A shelf is as high as its tallest frame; the next shelf starts below that, whatever the
        // last frame's height.
        shelf = std::max(shelf, f.image.h);
    }
    return placed;
}

Image Half(const Image& img) {
    // Integer halving drops the last row or column of an odd-sized image, which also keeps the 2
    // by 2 reads below within bounds.
    Image half(img.w / 2, img.h / 2);
    for (int y = 0; y < half.h; ++y) {
        for (int x = 0; x < half.w; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                // k runs through the block: its low bit is the column offset, its high bit the row
                // offset.
                const Color32& c = img.At(2 * x + (k & 1), 2 * y + (k >> 1));
                r += c.r;
                g += c.g;
                b += c.b;
                a += c.a;
            }
            // The sums are held in int, since four channels can reach 1020. Division cuts the
            // fraction: 255, 255, 0 and 0 average to 127.
            half.At(x, y) = Color32(static_cast<uint8_t>(r / 4), static_cast<uint8_t>(g / 4),
                                    static_cast<uint8_t>(b / 4), static_cast<uint8_t>(a / 4));
        }
    }
    return half;
}

}  // namespace

void Disc(Image& img, float cx, float cy, float r, platform::Color32 c) {
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            // Distances are taken from pixel centres, so a disc centred on a whole number, such as
            // 32 in a 64 pixel image, is symmetric. Only pixels of the image are visited, so a
            // disc hanging over the edge is clipped.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) img.At(x, y) = c;
        }
    }
}

void Box(Image& img, int x0, int y0, int x1, int y1, platform::Color32 c) {
    // The end coordinates are exclusive and the box is clipped to the image: 42 to 54 paints the
    // twelve columns 42 to 53.
    for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(img.w, x1); ++x) img.At(x, y) = c;
    }
}

// Turns packed rectangles into the bytes of a compiled atlas description. Every frame name must
// end in a four-character extension such as ".png", because exactly four characters are cut off.
std::string Description(const std::string& name, int width, int height,
                        const std::vector<Placed>& placed) {
    Quen::AtlasMetaData meta;
    meta.name = name + ".png";
    meta.image = name + ".png";
    meta.size = platform::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    meta.scale = 1;
    std::vector<Quen::AtlasCoords> frames;
    for (const Placed& p : placed) {
        Quen::AtlasCoords coords;
        // Stored without the extension, as the atlas looks frames up.
        coords.name = p.name.substr(0, p.name.size() - 4);
        // The frame rectangle holds position and size in atlas pixels, with y counted from the top
        // as in Image. The frames are packed untrimmed, so the sprite rectangle starts at 0, 0 and
        // the source size equals the packed size.
        coords.frame = platform::Rect(static_cast<float>(p.x), static_cast<float>(p.y),
                                      static_cast<float>(p.w), static_cast<float>(p.h));
        coords.spriteSize = platform::Rect(0, 0, static_cast<float>(p.w), static_cast<float>(p.h));
        coords.spriteSourceSize =
            platform::Vector2(static_cast<float>(p.w), static_cast<float>(p.h));
        frames.push_back(coords);
    }
    std::vector<uint8_t> bytes = Quen::CompiledAtlasWriter::Write(meta, frames);
    // Built from the iterator range, so zero bytes inside the binary data are kept.
    return std::string(bytes.begin(), bytes.end());
}

// The texture path is relative to Resources and has no extension. It is pasted into the JSON
// unescaped, so it must not contain quotes or backslashes.
std::string Material(const std::string& texture) {
    return "{\n  \"shader\": \"GUI/Transparent Tint\",\n  \"mainTexture\": \"" + texture +
           "\",\n  \"renderQueue\": 3000,\n  \"colors\": {\"_TintColor\": [0.5, 0.5, 0.5, "
           "1]}\n}\n";
}

namespace {

// The stand-alone frames, drawn at full and half size: a gift, coins and the portraits of
// the characters and the buildings.
std::vector<NamedImage> SingleFrames() {
    Image gift = Panel(96, 96, 10, kRed, kDark, 4);
    Box(gift, 42, 0, 54, 96, kGold);
    Box(gift, 0, 42, 96, 54, kGold);
    Image coins(96, 96);
    // Drawn from the bottom coin up, at centres 76, 62, 48 and 34, each covering part of the one
    // before and slightly darker. The lowest would reach row 102 and is clipped at 96.
    for (int k = 0; k < 4; ++k) Disc(coins, 48, 76 - 14.0f * k, 26, Shade(kGold, 1.0f - 0.08f * k));
    std::vector<NamedImage> frames = {{"GiftBox.png", std::move(gift)},
                                      {"CoinStack.png", std::move(coins)}};
    for (NamedImage& portrait : CharacterPortraits()) frames.push_back(std::move(portrait));
    for (NamedImage& portrait : BuildingPortraits()) frames.push_back(std::move(portrait));
    return frames;
}

// The names here must match what WriteDemoAtlases writes: "ui_en_buttons" and "ui_singles" are
// base names of its descriptions, and the material prototype is its "ui_single_texture.mat".
const char* kMainViewTemplate = R"({
  "name": "GUIMainView",
  "layer": "__GUI__",
  "components": [
    {
      "type": "ZNTextureLibrary",
      "fields": {
        "materialPrototype": {"asset": "Materials/lod/ui_single_texture"},
        "textureAtlases": [
          {"name": "ui_en_buttons", "jsonFileName": "ui_en_buttons", "texturePathName": "singles",
           "addToSpriteMap": true, "materialTextures": ["_MainTex"]},
          {"name": "ui_singles", "jsonFileName": "ui_singles", "texturePathName": "singles",
           "addToSpriteMap": true, "useSingleTexture": true},
          {"name": "splash_bg", "jsonFileName": "splash_bg", "texturePathName": "splash_bg", "materialTextures": ["_MainTex"]},
          {"name": "splash_bg_wendle", "jsonFileName": "splash_bg_wendle", "texturePathName": "splash_bg_wendle", "materialTextures": ["_MainTex"]},
          {"name": "localized_logo_en", "jsonFileName": "localized_logo_en", "texturePathName": "localized_logo_en", "materialTextures": ["_MainTex"]},
          {"name": "SaveGameUI", "jsonFileName": "SaveGameUI", "texturePathName": "SaveGameUI", "materialTextures": ["_MainTex"]}
        ],
        "fontMaps": [
          {"asset": "Fonts/cyrillic-16"}, {"asset": "Fonts/cyrillic-24"},
          {"asset": "Fonts/main-16"}, {"asset": "Fonts/main-24"}
        ]
      }
    }
  ]
}
)";

}  // namespace

std::string Png(const Image& img) {
    platform::Texture2D texture(img.w, img.h, platform::TextureFormat::RGBA32, false);
    std::vector<Color32> rows(img.px.size());
    // The texture's rows count up from the bottom.
    for (int y = 0; y < img.h; ++y) {
        // Row y of the image becomes row h - 1 - y of the texture: in a 64 pixel image the top row
        // 0 goes to 63. Without the flip the encoded picture would be upside down.
        std::copy_n(img.px.begin() + y * img.w, img.w, rows.begin() + (img.h - 1 - y) * img.w);
    }
    texture.SetPixels32(rows);
    std::vector<uint8_t> png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// Collects the frames, packs and copies them into one sheet, writes textures, descriptions and
// materials, then the templates, whose sprites need the packed positions. Returns true only if
// every write succeeded.
bool WriteDemoAtlases(const std::filesystem::path& out, const std::vector<NamedImage>& fontPages,
                      const WriteFile& write) {
    const auto resources = out / "Resources";
    std::vector<NamedImage> en = ButtonFrames(false);
    for (const NamedImage& page : fontPages) en.push_back(page);
    for (NamedImage& frame : HudFrames()) en.push_back(std::move(frame));
    for (NamedImage& frame : StripFrames()) en.push_back(std::move(frame));
    for (NamedImage& frame : GoodsColumnFrames()) en.push_back(std::move(frame));
    for (NamedImage& frame : HudIconFrames()) en.push_back(std::move(frame));
    for (NamedImage& frame : HandGuideFrames()) en.push_back(std::move(frame));
    const std::vector<Placed> placed = Pack(en, kAtlasWidth);
    if (placed.back().y + en.back().image.h > kAtlasHeight) {
        std::fprintf(stderr, "contentgen: the button atlas frames do not fit %dx%d\n", kAtlasWidth,
                     kAtlasHeight);
        // This return comes before the first write, so no output has been produced yet.
        return false;
    }
    Image atlas(kAtlasWidth, kAtlasHeight);
    for (size_t i = 0; i < en.size(); ++i) {
        const Image& src = en[i].image;
        for (int y = 0; y < src.h; ++y) {
            for (int x = 0; x < src.w; ++x)
                atlas.At(placed[i].x + x, placed[i].y + y) = src.At(x, y);
        }
    }
    // German: the same texture, its banner frame on the blue copy.
    std::vector<Placed> german = placed;
    auto slot = std::find_if(german.begin(), german.end(),
                             [](const Placed& p) { return p.name == "banner_de_slot.png"; });
    auto banner = std::find_if(german.begin(), german.end(),
                               [](const Placed& p) { return p.name == "banner.png"; });
    *banner = *slot;
    // The assignment above copied the slot's name along with its rectangle, so the name the
    // dialogs ask for is put back.
    banner->name = "banner.png";
    // Erased last, because removing an element invalidates iterators from that point on. The
    // German description ends up one frame shorter than the English one.
    german.erase(slot);

    const std::vector<NamedImage> singles = SingleFrames();
    // These positions go only into the description; no combined sheet is drawn, and the pixels are
    // written below as one file per frame.
    std::vector<Placed> singlesPlaced = Pack(singles, kSinglesSize);

    // Each write stands to the left of "&& ok", so it runs even after an earlier failure. With the
    // operands swapped, the first failure would skip all later files.
    bool ok = true;
    const auto atlases = resources / "Textures/Atlases";
    const auto descriptions = resources / "Textures/AtlasCoordinates/cmp";
    const auto materials = resources / "Materials/lod";
    ok = write(atlases / "ui_en_buttons.png", Png(atlas)) && ok;
    ok = write(atlases / "ui_en_buttons_lr.png", Png(Half(atlas))) && ok;
    ok = write(descriptions / "ui_en_buttons.bytes",
               Description("ui_en_buttons", kAtlasWidth, kAtlasHeight, placed)) &&
         ok;
    ok = write(descriptions / "ui_de_buttons.bytes",
               Description("ui_de_buttons", kAtlasWidth, kAtlasHeight, german)) &&
         ok;
    ok = write(materials / "ui_en_buttons.mat", Material("Textures/Atlases/ui_en_buttons")) && ok;
    ok = write(materials / "ui_en_buttons_lr.mat", Material("Textures/Atlases/ui_en_buttons_lr")) &&
         ok;
    // The "_lr2" material draws from the "_lr" texture, so the lowest level has no button sheet of
    // its own.
    ok =
        write(materials / "ui_en_buttons_lr2.mat", Material("Textures/Atlases/ui_en_buttons_lr")) &&
        ok;
    ok = write(descriptions / "ui_singles.bytes",
               Description("ui_singles", kSinglesSize, kSinglesSize, singlesPlaced)) &&
         ok;
    for (const NamedImage& single : singles) {
        // The frame's name already carries ".png" and serves as the file name; the half-size copy
        // has the same name in the "_lr" folder.
        ok = write(atlases / "singles" / single.name, Png(single.image)) && ok;
        ok = write(atlases / "singles/_lr" / single.name, Png(Half(single.image))) && ok;
    }
    // What a frame of the single-texture atlas draws through, its texture set on a copy.
    ok = write(materials / "ui_single_texture.mat",
               R"({"shader": "GUI/Transparent Tint", "renderQueue": 3000,)"
               R"( "colors": {"_TintColor": [0.5, 0.5, 0.5, 1]}})"
               "\n") &&
         ok;
    // The level-up screen's window and spinning paper, a copy for each texture level.
    const auto levelUp = resources / "Textures/GUI/LevelUpScreen";
    const Image window =
        Panel(450, 310, 24, Color32(255, 240, 196, 255), Color32(150, 100, 40, 255), 6);
    const Image paper =
        Panel(256, 256, 128, Color32(255, 214, 90, 255), Color32(200, 140, 30, 255), 8);
    for (const char* level : {"", "_lr", "_lr2"}) {
        ok = write(levelUp / (std::string("levelup_bg") + level + ".png"), Png(window)) && ok;
        ok = write(levelUp / (std::string("levelup_spinning") + level + ".png"), Png(paper)) && ok;
    }
    ok = write(resources / "Prefabs/GUI/GUIMainView.template", kMainViewTemplate) && ok;
    // Looks a frame up by its full name, extension included, and gives x, y, width and height in
    // the full-size sheet: "btn_green.png", packed first, gives 2, 2, 160, 64. It refers to placed
    // rather than copying it, so it must not outlive this function.
    const FrameOf frameOf = [&placed](std::string_view name) {
        auto found = std::find_if(placed.begin(), placed.end(),
                                  [name](const Placed& p) { return p.name == name; });
        // An unknown name yields four zeros and no error. The stand-alone frames are not searched
        // here, only those packed into the button sheet.
        if (found == placed.end()) return std::array<int, 4>{0, 0, 0, 0};
        return std::array<int, 4>{found->x, found->y, found->w, found->h};
    };
    // Each template writer gets the same root, lookup and write callback, and its result is joined
    // to ok in the same way, so one failing group does not keep the others from being written.
    ok = WriteDemoScreens(resources, frameOf, write) && ok;
    ok = WriteStartupScreens(resources, frameOf, write) && ok;
    ok = WriteBuilderDialogs(resources, frameOf, write) && ok;
    ok = WriteMenuScreens(resources, frameOf, write) && ok;
    ok = WritePlayWidgets(resources, frameOf, write) && ok;
    ok = WritePromptWidgets(resources, frameOf, write) && ok;
    ok = WriteStripWidgets(resources, frameOf, write) && ok;
    ok = WriteWorldBarTemplates(resources, frameOf, write) && ok;
    ok = WriteResidentScreenTemplates(resources, frameOf, write) && ok;
    ok = WriteChunkQuestScreens(resources, frameOf, write) && ok;
    ok = WriteCraftScreens(resources, frameOf, write) && ok;
    ok = WriteQuestDialogScreens(resources, frameOf, write) && ok;
    ok = WriteStoreScreens(resources, frameOf, write) && ok;
    ok = WriteEventScreens(resources, frameOf, write) && ok;
    ok = WriteInventoryScreens(resources, frameOf, write) && ok;
    ok = WriteAutoQuestScreens(resources, frameOf, write) && ok;
    ok = WriteHandGuideTemplate(resources, frameOf, write) && ok;
    return ok;
}

}  // namespace town::contentgen
