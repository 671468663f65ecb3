// Each button is a round badge in its own colour with a white sign, so the row reads at a glance
// over the town; disabled buttons are the same art drawn faint by the strip.
#include "app/contentgen/StripArt.h"

#include <string>
#include <utility>

#include "app/contentgen/IsoCanvas.h"
#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

using platform::Color32;

constexpr int kButton = 100;
const Color32 kRim(40, 36, 52, 255);
const Color32 kSign(255, 255, 255, 255);
const Color32 kShadow(20, 16, 28, 90);

// The badge: a soft shadow, a dark rim, the fill lit from the top.
Image Badge(Color32 fill) {
    Image img(kButton, kButton);
    IsoCanvas c(img, 0, 0, kButton, kButton, 1);
    c.Ellipse({50, 53}, 47, 46, kShadow);
    c.Ellipse({50, 50}, 46, 46, kRim);
    c.Ellipse({50, 50}, 41, 41, fill);
    c.Ellipse({50, 36}, 30, 20, WithAlpha(Tone(fill, 1.35f), 150));
    return img;
}

IsoCanvas On(Image& img) { return IsoCanvas(img, 0, 0, img.w, img.h, 1); }

Image Accept() {
    Image img = Badge(Color32(72, 170, 72, 255));
    IsoCanvas c = On(img);
    c.Line({28, 52}, {44, 68}, 7, kSign);
    c.Line({44, 68}, {74, 34}, 7, kSign);
    return img;
}

// A price tag with its hole.
Image Sell() {
    const Color32 fill(236, 184, 60, 255);
    Image img = Badge(fill);
    IsoCanvas c = On(img);
    c.Polygon({{26, 50}, {46, 28}, {74, 28}, {74, 72}, {46, 72}}, kSign);
    c.Ellipse({42, 50}, 6, 6, fill);
    c.Rect(52, 42, 68, 46, kRim);
    c.Rect(52, 54, 66, 58, kRim);
    return img;
}

// A box with an arrow into it.
Image Stash() {
    Image img = Badge(Color32(64, 120, 210, 255));
    IsoCanvas c = On(img);
    c.Rect(28, 52, 72, 76, kSign);
    c.Rect(28, 52, 72, 57, Color32(200, 210, 230, 255));
    c.Line({50, 22}, {50, 44}, 5, kSign);
    c.Polygon({{38, 38}, {62, 38}, {50, 50}}, kSign);
    return img;
}

// A shovel.
Image Debris() {
    Image img = Badge(Color32(150, 104, 60, 255));
    IsoCanvas c = On(img);
    c.Line({66, 24}, {48, 54}, 4, kSign);
    c.Line({60, 22}, {74, 30}, 4, kSign);
    c.Polygon({{36, 50}, {56, 62}, {46, 80}, {30, 76}, {28, 62}}, kSign);
    return img;
}

// An open book: the recipe book of the building.
Image Enter() {
    Image img = Badge(Color32(140, 84, 190, 255));
    IsoCanvas c = On(img);
    c.Polygon({{24, 34}, {48, 40}, {48, 72}, {24, 66}}, kSign);
    c.Polygon({{52, 40}, {76, 34}, {76, 66}, {52, 72}}, kSign);
    for (float y : {46.0f, 54.0f, 62.0f}) {
        c.Line({29, y - 4}, {43, y}, 1.2f, kRim);
        c.Line({57, y}, {71, y - 4}, 1.2f, kRim);
    }
    return img;
}

// Two arrows pointing apart across a mirror line.
Image Flip() {
    Image img = Badge(Color32(40, 160, 160, 255));
    IsoCanvas c = On(img);
    c.Polygon({{22, 50}, {44, 32}, {44, 68}}, kSign);
    c.Polygon({{78, 50}, {56, 32}, {56, 68}}, kSign);
    for (float y = 24; y < 78; y += 12) c.Rect(48, y, 52, y + 7, kSign);
    return img;
}

// A clock face at ten past two.
Image Time() {
    Image img = Badge(Color32(64, 120, 210, 255));
    IsoCanvas c = On(img);
    c.Ellipse({50, 50}, 30, 30, kSign);
    for (Point mark : {Point{50, 26}, Point{74, 50}, Point{50, 74}, Point{26, 50}})
        c.Ellipse(mark, 2.5f, 2.5f, kRim);
    c.Line({50, 50}, {50, 30}, 3, kRim);
    c.Line({50, 50}, {64, 44}, 3, kRim);
    c.Ellipse({50, 50}, 4, 4, Color32(200, 64, 56, 255));
    return img;
}

// The premium currency: a jelly drop with its shine, over a lightning stroke for speed.
Image Rush() {
    const Color32 jelly(226, 90, 170, 255);
    Image img = Badge(Color32(250, 224, 120, 255));
    IsoCanvas c = On(img);
    c.Polygon({{50, 18}, {68, 46}, {32, 46}}, jelly);
    c.Ellipse({50, 56}, 22, 22, jelly);
    c.Ellipse({42, 50}, 6, 9, WithAlpha(kSign, 200));
    c.Polygon({{58, 52}, {66, 52}, {60, 62}, {68, 62}, {54, 80}, {58, 66}, {50, 66}}, kSign);
    return img;
}

// The plate behind two or more buttons; the strip stretches it to its row.
Image Plate() {
    Image img(204, 112);
    IsoCanvas c = On(img);
    auto rounded = [&c](float x0, float y0, float x1, float y1, float r, Color32 colour) {
        c.Rect(x0 + r, y0, x1 - r, y1, colour);
        c.Rect(x0, y0 + r, x1, y1 - r, colour);
        for (float x : {x0 + r, x1 - r})
            for (float y : {y0 + r, y1 - r}) c.Ellipse({x, y}, r, r, colour);
    };
    rounded(0, 0, 204, 112, 30, Color32(236, 184, 60, 255));
    rounded(4, 4, 200, 108, 26, Color32(28, 24, 40, 255));
    return img;
}

// The sprite hung from its top edge: the plate drops from the object's foot behind the row.
std::string UpperCentre(std::string sprite) {
    return sprite.insert(sprite.find(R"("fields": {)") + 11, R"("pivot": 6, )");
}

}  // namespace

std::vector<NamedImage> StripFrames() {
    std::vector<NamedImage> frames;
    auto add = [&frames](std::string name, Image img) {
        frames.push_back({std::move(name), std::move(img)});
    };
    add("ActionStrip_Accept.png", Accept());
    add("ActionStrip_Sell_new.png", Sell());
    add("ActionStrip_Stash.png", Stash());
    add("ActionStrip_Debris.png", Debris());
    add("ActionStrip_Enter.png", Enter());
    add("ActionStrip_Rush.png", Rush());
    add("EditModeFlipIconOn.png", Flip());
    add("TimeIcon.png", Time());
    add("ActionStrip_Plate.png", Plate());
    return frames;
}

bool WriteStripWidgets(const std::filesystem::path& resources, const FrameOf& frameOf,
                       const WriteFile& write) {
    const Writer w(frameOf);
    // The button the strip copies once per control type; its "label" carries a price.
    const std::string standIn =
        ButtonNode(w, "ButtonStandinBig", "0, -0.65, -1", "ActionStrip_Accept.png", kButton,
                   kButton, {LabelNode(w, "label", "0, -0.36, -0.1", "", kOnButton)});
    const std::string strip =
        Writer::Node("SimulatedInteractionStrip", "0, 0, 0",
                     {Colored(UpperCentre(w.Sprite("ActionStrip_Plate.png", 204, 112)), kOpaque),
                      R"({"type": "KXGUIAtlasImage"})"},
                     {standIn});
    return write(resources / "Prefabs/GUI/Widgets/SimulatedInteractionStrip.template", Root(strip));
}

}  // namespace town::contentgen
