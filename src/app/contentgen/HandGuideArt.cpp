#include "app/contentgen/HandGuideArt.h"

#include <string>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

using platform::Color32;

constexpr int kHandW = 44;
constexpr int kHandH = 60;

// The hand's shape without its outline: a finger pointing up above a palm with a thumb and
// three folded fingers.
bool InHand(int x, int y) {
    const bool finger = x >= 17 && x < 27 && y >= 2 && y < 34;
    const bool palm = x >= 9 && x < 37 && y >= 26 && y < 56;
    const bool thumb = x >= 3 && x < 12 && y >= 32 && y < 46;
    const bool knuckles = x >= 27 && x < 39 && y >= 24 && y < 34;
    return finger || palm || thumb || knuckles;
}

Image Hand() {
    const Color32 skin(250, 214, 170, 255);
    const Color32 ink(70, 40, 20, 255);
    Image img(kHandW, kHandH);
    for (int y = 0; y < kHandH; ++y) {
        for (int x = 0; x < kHandW; ++x) {
            if (InHand(x, y)) {
                img.At(x, y) = skin;
                continue;
            }
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) edge = InHand(x + dx, y + dy);
            if (edge) img.At(x, y) = ink;
        }
    }
    // The folded fingers' creases and the nail of the pointing one.
    for (int x : {30, 34}) Box(img, x, 25, x + 1, 33, ink);
    Box(img, 19, 4, 25, 9, Color32(255, 236, 214, 255));
    return img;
}

}  // namespace

std::vector<NamedImage> HandGuideFrames() { return {{"TutorialHand.png", Hand()}}; }

bool WriteHandGuideTemplate(const std::filesystem::path& resources, const FrameOf& frameOf,
                            const WriteFile& write) {
    const Writer w(frameOf);
    // The hand's fingertip stands on the widget's centre, where the drag goes; the icon sits
    // under the finger, in front of the palm.
    const std::string hand =
        PictureNode(w, "hand", "0.1, -0.28, 0", "TutorialHand.png", kHandW, kHandH);
    const std::string icon = Writer::Node(
        "icon", "0, 0, -0.01",
        {Colored(w.Sprite("HudCoin.png", 28, 28), kOpaque), R"({"type": "KXGUIPulseImage"})"});
    const std::string root =
        Writer::Node("TutorialHandGuide", "0, 0, -0.5",
                     {w.Sprite("empty.png", 8, 8), R"({"type": "KXGUIElement"})"}, {hand, icon});
    return write(resources / "Prefabs/GUI/Widgets/TutorialHandGuide.template", Root(root));
}

}  // namespace town::contentgen
