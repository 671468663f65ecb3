// The frames of the world's objects. Each stands with its ground contact at the frame's bottom
// centre, its base as wide as the frame allows, so that its sprite's anchor stays on its tile.
#include "app/contentgen/WorldFrames.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/contentgen/IsoShapes.h"

namespace town::contentgen {

using platform::Color32;

namespace {

const Color32 kInk(40, 34, 42, 255);
const Color32 kDoor(96, 60, 38, 255);
const Color32 kGlass(150, 196, 230, 255);
const Color32 kWood(150, 100, 60, 255);
const Color32 kSkin(240, 200, 160, 255);
const Color32 kStone(150, 146, 140, 255);

// A building: walls and roof colours, how much of the frame's width its base takes, its wall's
// share of the height over the base, and a chimney or not.
// clang-format off
struct Building { std::string_view prefix; Color32 wall; Color32 roof; float baseShare; float wallShare; bool chimney; };
// DrawWorldFrame takes the first entry whose prefix starts the frame's name. No prefix here begins
// another, so the rows may stand in any order, but an entry such as "House" also catches every
// longer name that starts with it.
constexpr Building kBuildings[] = {
    {"House",   Color32(236, 220, 186, 255), Color32(190, 70, 55, 255),  0.8f,  0.55f, false},
    {"Bakery",  Color32(240, 196, 112, 255), Color32(128, 78, 50, 255),  0.8f,  0.58f, true},
    {"Cottage", Color32(172, 202, 226, 255), Color32(72, 122, 92, 255),  0.64f, 0.52f, false},
    {"Oven",    Color32(184, 92, 72, 255),   Color32(90, 84, 92, 255),   0.72f, 0.58f, true},
};
// clang-format on

bool Starts(std::string_view name, std::string_view prefix) {
    // The substr count is clamped to the name's length, so a name shorter than the prefix compares
    // unequal instead of throwing. The comparison is case-sensitive.
    return name.substr(0, prefix.size()) == prefix;
}

// Sizes the base from the frame's width and the heights from what is left above it, then paints
// from back to front: shadow, walls, door and windows, roof, chimney and name plate. Later steps
// cover earlier ones, so their order matters.
void DrawBuilding(IsoCanvas& c, const Building& look, std::string_view name) {
    const float w = c.Width(), h = c.Height();
    const float eave = 3;
    // One pixel of margin and twice the eave come off each side before the share is taken, so that
    // the overhanging roof still fits at a share of 1. A frame 128 wide gives House (64 - 1 - 6) *
    // 0.8 = 45.6.
    const float half = (w / 2 - 1 - 2 * eave) * look.baseShare;
    // The wall height starts at 0 because it depends on the front corner set here; it has to be
    // filled in before the box is drawn or measured.
    IsoBox box{{w / 2, h - 1.5f}, half, half, 0};
    // The wall and the roof share the height left over the roof's back eave, of which three
    // quarters is used so that a picture keeps some sky; the ridge's far end is the highest
    // point, three quarters of the grown base above the front corner.
    const float room = 0.75f * (box.front.y - 2 + eave - 0.75f * (half + 2 * eave));
    // For House in a 128 by 128 frame the front corner is at y 126.5, so room is 0.75 * (127.5 -
    // 0.75 * 51.6) = 66.6, split into a wall of about 36.6 and a rise of about 30. A frame too low
    // for its width would make room negative.
    box.wall = room * look.wallShare;
    const float rise = room - box.wall;
    DrawGroundShadow(c, {box.front.x, box.front.y - half / 2}, half + 2, half / 2 + 1, 70);
    DrawBox(c, box, look.wall);
    const float wall = box.wall;
    // Patches take a span along the wall as shares from 0 to 1, then a lower and an upper height
    // in pixels. The door starts at height 0 to meet the ground, while the windows share one band
    // from 0.38 to 0.72 of the wall.
    DrawLeftPatch(c, box, 0.58f, 0.74f, 0, wall * 0.62f, kDoor);
    DrawLeftPatch(c, box, 0.80f, 0.93f, wall * 0.38f, wall * 0.72f, kGlass);
    DrawRightPatch(c, box, 0.52f, 0.68f, wall * 0.38f, wall * 0.72f, Tone(kGlass, 0.72f));
    DrawRightPatch(c, box, 0.78f, 0.92f, wall * 0.38f, wall * 0.72f, Tone(kGlass, 0.72f));
    DrawGableRoof(c, box, rise, eave, look.roof, look.wall);
    if (look.chimney) {
        // The chimney's foot is taken from the right wall at 0.7 of its length, raised past the
        // wall by 0.55 of the rise, then moved up the picture by 0.22 of the base to sit on the
        // roof. It is drawn after the roof, which would otherwise hide it.
        const Point base = box.OnRight(0.7f, wall + rise * 0.55f);
        const IsoBox chimney{
            {base.x, base.y - box.right * 0.22f}, half * 0.12f, half * 0.12f, rise * 0.55f};
        DrawBox(c, chimney, Color32(170, 90, 70, 255));
    }
    // The plate hangs above the front corner by 0.32 of the wall, but by no less than 9 pixels,
    // which takes over once the wall is lower than about 28. The subtraction moves it up, since y
    // grows downwards.
    DrawNamePlate(c, {box.front.x, box.front.y - std::max(9.0f, wall * 0.32f)}, LabelOf(name));
}

// Builds upwards from a ground ellipse whose lowest point is 1.5 pixels over the frame's bottom.
// The ring scales with the width, but posts and roof add fixed pixels: the ridge lies 51.5 + 2.9 *
// ry above the bottom edge, so a frame 100 wide (ry 23) needs a height of about 119 to hold it.
void DrawWell(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height();
    const float rx = w / 2 - 4, ry = rx / 2, cx = w / 2, cy = h - 1.5f - ry;
    const float ring = ry * 0.9f;
    DrawGroundShadow(c, {cx, cy}, rx + 2, ry + 1, 80);
    // Roof posts behind the ring, then the ring's side, its top and the dark water.
    const float postTop = cy - ring - ry - 36;
    c.Line({cx - rx + 6, cy - ring}, {cx - rx + 6, postTop}, 2.2f, Tone(kWood, 0.8f));
    c.Line({cx + rx - 6, cy - ring}, {cx + rx - 6, postTop}, 2.2f, Tone(kWood, 0.6f));
    // The ground ellipse goes first, and the two rectangles then hide its upper half, leaving only
    // the curved foot below cy. The left rectangle keeps the full stone colour and the right one
    // is darker, as if lit from the left.
    c.Ellipse({cx, cy}, rx, ry, Tone(kStone, 0.7f));
    c.Rect(cx - rx, cy - ring, cx, cy, kStone);
    c.Rect(cx, cy - ring, cx + rx, cy, Tone(kStone, 0.72f));
    // Two joints split the ring's side into three courses; with a ring of 20.7 they lie 6.9 and
    // 13.8 above cy. They come before the top ellipse, which covers their middle and leaves them
    // showing near the rim's ends.
    for (int course = 1; course < 3; ++course)
        c.Line({cx - rx, cy - ring * course / 3}, {cx + rx, cy - ring * course / 3}, 0.5f,
               Tone(kStone, 0.5f));
    c.Ellipse({cx, cy - ring}, rx, ry, Tone(kStone, 1.2f));
    c.Ellipse({cx, cy - ring}, rx * 0.72f, ry * 0.7f, Color32(40, 70, 110, 255));
    c.Line({cx - rx + 6, postTop + 6}, {cx + rx - 6, postTop + 6}, 1.2f, Tone(kWood, 0.7f));
    // A small roof seen end on: its lit and shaded halves under a dark eave line.
    const Color32 roof(150, 66, 52, 255);
    const Point ridge{cx, postTop - 14}, left{cx - rx - 2, postTop + 4},
        right{cx + rx + 2, postTop + 4};
    // These strips reach 5 pixels below the slopes and must precede the lit triangles, which leave
    // only their lower part visible as the eave line.
    c.Polygon({left, ridge, {ridge.x, ridge.y + 5}, {left.x, left.y + 5}}, Tone(roof, 0.6f));
    c.Polygon({right, ridge, {ridge.x, ridge.y + 5}, {right.x, right.y + 5}}, Tone(roof, 0.45f));
    c.Polygon({left, ridge, {cx, postTop + 1}}, Tone(roof, 1.1f));
    c.Polygon({right, ridge, {cx, postTop + 1}}, Tone(roof, 0.8f));
    // The name hangs from the beam between the posts.
    DrawNamePlate(c, {cx, postTop + 24}, "Old Well");
}

// Draws the trunk first so that the crown hides its top, then the crown and the apples. The crown
// scales with the width: at 100 its dark rim reaches x = 50 + 24 + 2 + 23.4 = 99.4, which is just
// inside the frame.
void DrawTree(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height(), cx = w / 2;
    DrawGroundShadow(c, {cx, h - 8}, w * 0.34f, w * 0.13f, 90);
    c.Rect(cx - 5, h * 0.55f, cx, h - 7, Color32(122, 80, 48, 255));
    c.Rect(cx, h * 0.55f, cx + 5, h - 7, Color32(88, 56, 34, 255));
    const Color32 leaf(70, 150, 60, 255);
    const float r = w * 0.3f, top = h * 0.36f;
    const Point blobs[] = {{cx, top},
                           {cx - r * 0.8f, top + r * 0.45f},
                           {cx + r * 0.8f, top + r * 0.45f},
                           {cx, top - r * 0.6f},
                           {cx, top + r * 0.6f}};
    // Rim, leaves and highlights are three passes over all blobs. Painting each blob completely in
    // turn would lay the dark rim of a later one over the leaves of its neighbour.
    for (const Point& p : blobs)
        c.Ellipse({p.x + 2, p.y + 2}, r * 0.78f, r * 0.74f, Tone(leaf, 0.6f));
    for (const Point& p : blobs) c.Ellipse(p, r * 0.72f, r * 0.68f, leaf);
    for (const Point& p : blobs)
        c.Ellipse({p.x - r * 0.2f, p.y - r * 0.22f}, r * 0.36f, r * 0.3f, Tone(leaf, 1.25f));
    const Point apples[] = {{cx - r * 0.9f, top + r * 0.6f},
                            {cx + r * 0.5f, top + r * 0.2f},
                            {cx - r * 0.1f, top - r * 0.5f},
                            {cx + r * 0.9f, top + r * 0.8f},
                            {cx - r * 0.3f, top + r * 0.9f}};
    for (const Point& p : apples) {
        c.Ellipse(p, 4, 4, Color32(200, 36, 36, 255));
        c.Ellipse({p.x - 1.2f, p.y - 1.2f}, 1.4f, 1.4f, Color32(255, 170, 160, 255));
    }
}

// A resident: a small figure with a round head, the kind's shirt and hat, on its own shadow.
void DrawFigure(IsoCanvas& c, Color32 shirt, Color32 hat, int hatShape) {
    // Heights of the joints follow the frame's height, but limb and hat widths are fixed pixels;
    // the widest hat reaches 17 to each side, so the frame has to be at least 34 wide.
    const float w = c.Width(), h = c.Height(), cx = w / 2;
    c.Ellipse({cx, h - 5}, w * 0.3f, 5, Color32(0, 0, 0, 110));
    const Color32 trousers(62, 66, 96, 255);
    // Outlines are made by painting a shape in ink and then a slightly smaller one over it: here
    // one pixel is left at the sides and the soles. The arms, body and head below use the same
    // pairs.
    c.Rect(cx - 8, h * 0.7f, cx - 1, h - 5, kInk);
    c.Rect(cx + 1, h * 0.7f, cx + 8, h - 5, kInk);
    c.Rect(cx - 7, h * 0.7f, cx - 2, h - 6, trousers);
    c.Rect(cx + 2, h * 0.7f, cx + 7, h - 6, trousers);
    // The arms come before the body, so that its ellipse overlaps their upper ends.
    c.Line({cx - 12, h * 0.46f}, {cx - 16, h * 0.66f}, 3.6f, kInk);
    c.Line({cx + 12, h * 0.46f}, {cx + 16, h * 0.66f}, 3.6f, kInk);
    c.Line({cx - 12, h * 0.46f}, {cx - 16, h * 0.66f}, 2.4f, Tone(shirt, 0.85f));
    c.Line({cx + 12, h * 0.46f}, {cx + 16, h * 0.66f}, 2.4f, Tone(shirt, 0.7f));
    c.Ellipse({cx, h * 0.55f}, 14, 15, kInk);
    c.Ellipse({cx, h * 0.55f}, 12.5f, 13.5f, shirt);
    c.Ellipse({cx + 4, h * 0.58f}, 7, 10, Tone(shirt, 0.82f));
    c.Ellipse({cx, h * 0.3f}, 11.5f, 11.5f, kInk);
    c.Ellipse({cx, h * 0.3f}, 10, 10, kSkin);
    c.Ellipse({cx - 3.5f, h * 0.3f}, 1.5f, 1.8f, kInk);
    c.Ellipse({cx + 3.5f, h * 0.3f}, 1.5f, 1.8f, kInk);
    // Hats are placed from one pixel below the top of the head, whose radius is 10, and are
    // painted after it so that they cover it.
    const float top = h * 0.3f - 9;
    if (hatShape == 0) {  // a wide brimmed hat
        c.Ellipse({cx, top + 2}, 17, 4.5f, kInk);
        c.Ellipse({cx, top + 2}, 15.5f, 3.5f, hat);
        c.Rect(cx - 8, top - 6, cx + 8, top + 2, hat);
    } else if (hatShape == 1) {  // a tall soft cap
        c.Ellipse({cx, top - 5}, 11, 9, kInk);
        c.Ellipse({cx, top - 5}, 9.5f, 7.5f, hat);
        c.Rect(cx - 8, top - 2, cx + 8, top + 3, hat);
    } else {  // a hard hat
        c.Ellipse({cx, top + 3}, 12, 9, kInk);
        c.Ellipse({cx, top + 3}, 10.5f, 7.5f, hat);
        c.Rect(cx - 14, top + 2, cx + 14, top + 5, Tone(hat, 0.8f));
        c.Rect(cx - 12, top + 5, cx + 12, top + 8, kSkin);
    }
}

void DrawRock(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height();
    // The boulders stand lower in the frame from one to the next (0.58, 0.72 and 0.8 of the
    // height), so drawing them in this order puts the nearer ones in front.
    DrawGroundShadow(c, {w / 2, h - 7}, w * 0.46f, h * 0.2f, 90);
    DrawBoulder(c, {w * 0.58f, h * 0.58f}, w * 0.3f, h * 0.3f, Color32(150, 146, 140, 255));
    DrawBoulder(c, {w * 0.32f, h * 0.72f}, w * 0.22f, h * 0.2f, Color32(138, 134, 130, 255));
    DrawBoulder(c, {w * 0.74f, h * 0.8f}, w * 0.14f, h * 0.13f, Color32(160, 154, 146, 255));
}

void DrawWeeds(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height();
    c.Ellipse({w / 2, h - 6}, w * 0.42f, 5, Color32(110, 84, 52, 200));
    const Color32 greens[] = {Color32(86, 140, 46, 255), Color32(130, 168, 60, 255),
                              Color32(64, 112, 40, 255), Color32(170, 176, 70, 255)};
    // Blades leaning out from the middle, the outer ones lower.
    for (int i = 0; i < 11; ++i) {
        // t runs from 0 at the left blade to 1 at the right one, with 0.5 in the middle. The
        // remainders below vary lean by -2 to 2 and height by 0 to 3 without a random source, so
        // every run draws the same picture. Blade 0 leans -7 - 2 = -9 and is 0.45 of the height
        // tall; blade 5 leans -2 and is 0.85 of it less 1.
        const float t = static_cast<float>(i) / 10.0f;
        const float bx = w * (0.14f + 0.72f * t),
                    by = h - 5.0f - 3.0f * (0.5f - std::abs(t - 0.5f));
        const float lean = (t - 0.5f) * 14.0f + static_cast<float>((i * 7) % 5 - 2);
        const float tall =
            h * (0.45f + 0.4f * (1 - std::abs(t - 0.5f) * 2)) - static_cast<float>((i * 5) % 4);
        c.Polygon({{bx - 2.2f, by}, {bx + 2.2f, by}, {bx + lean, by - tall}},
                  greens[static_cast<size_t>(i) % 4]);
    }
}

void DrawChest(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height();
    c.Ellipse({w / 2, h - 8}, w * 0.46f, 8, Color32(120, 88, 52, 255));
    const IsoBox box{{w / 2, h - 6}, w * 0.3f, w * 0.3f, h * 0.3f};
    DrawBox(c, box, Color32(150, 96, 44, 255));
    // Both bands use the same heights, 0.55 to 0.72 of the wall, so that the strap runs unbroken
    // round the front corner.
    DrawLeftPatch(c, box, 0.0f, 1.0f, box.wall * 0.55f, box.wall * 0.72f,
                  Color32(230, 186, 60, 255));
    DrawRightPatch(c, box, 0.0f, 1.0f, box.wall * 0.55f, box.wall * 0.72f,
                   Color32(190, 150, 48, 255));
    c.Ellipse({w / 2 - w * 0.04f, h - 6 - box.wall * 0.4f}, 2.2f, 2.6f, Color32(240, 210, 80, 255));
    // Earth painted last over the chest's foot makes it look sunk in the ground; drawn earlier, it
    // would lie behind the box.
    c.Ellipse({w / 2, h - 5}, w * 0.36f, 4, Color32(120, 88, 52, 255));
}

void DrawFlowerBed(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height();
    const IsoBox bed{{w / 2, h - 2}, w / 2 - 2, w / 2 - 2, 5};
    DrawBox(c, bed, Color32(150, 104, 64, 255));
    c.Polygon({bed.Front(5), bed.Left(5), bed.Back(5), bed.Right(5)}, Color32(92, 62, 40, 255));
    const Color32 petals[] = {Color32(230, 60, 80, 255), Color32(250, 210, 60, 255),
                              Color32(170, 90, 210, 255), Color32(250, 250, 250, 255)};
    for (int i = 0; i < 9; ++i) {
        // The nine flowers form a 3 by 3 grid with u and v each 0, 0.5 or 1. Their difference
        // moves a flower sideways and their sum moves it up: in a bed with a half width of 30,
        // flower 2 (u 1, v 0) is 21 to the right and 5 + 10.5 + 4.5 = 20 above the front corner.
        const float u = static_cast<float>(i % 3) / 2.0f, v = static_cast<float>(i / 3) / 2.0f;
        const Point at{bed.front.x + (u - v) * bed.left * 0.7f,
                       bed.front.y - 5 - (u + v) * bed.left * 0.35f - bed.left * 0.15f};
        c.Ellipse({at.x, at.y + 1}, 3, 1.5f, Color32(60, 130, 50, 255));
        // Neighbours in a row differ by 1 and in a column by 3, so with four colours no two of
        // them match.
        c.Ellipse({at.x, at.y - 1.5f}, 2.4f, 2.2f, petals[static_cast<size_t>(i) % 4]);
    }
}

// A bench seen from the front, so that it stands on the frame's bottom centre whichever way
// it is turned: legs, a seat and a slatted back.
void DrawBench(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height();
    // Widths are shares of the frame but heights are pixels counted from its bottom, so the bench
    // needs 36 rows. The seat comes last to cover the legs' tops and the feet of the back's
    // supports.
    DrawGroundShadow(c, {w / 2, h - 5}, w * 0.44f, 5, 90);
    for (float t : {0.16f, 0.5f, 0.84f})
        c.Rect(w * t - 1.8f, h - 16, w * t + 1.8f, h - 2, Tone(kWood, 0.55f));
    c.Rect(w * 0.1f, h - 34, w * 0.9f, h - 31, Tone(kWood, 0.8f));
    c.Rect(w * 0.1f, h - 28, w * 0.9f, h - 25, Tone(kWood, 0.8f));
    c.Rect(w * 0.14f, h - 36, w * 0.18f, h - 19, Tone(kWood, 0.6f));
    c.Rect(w * 0.82f, h - 36, w * 0.86f, h - 19, Tone(kWood, 0.6f));
    c.Polygon({{w * 0.1f, h - 16}, {w * 0.9f, h - 16}, {w * 0.86f, h - 21}, {w * 0.14f, h - 21}},
              Tone(kWood, 1.15f));
    c.Rect(w * 0.1f, h - 16, w * 0.9f, h - 13, Tone(kWood, 0.75f));
}

void DrawSign(IsoCanvas& c) {
    const float w = c.Width(), h = c.Height(), cx = w / 2;
    c.Ellipse({cx, h - 3}, 8, 2.5f, Color32(0, 0, 0, 90));
    c.Rect(cx - 2.5f, h * 0.38f, cx, h - 3, Color32(130, 88, 52, 255));
    c.Rect(cx, h * 0.38f, cx + 2.5f, h - 3, Color32(92, 60, 36, 255));
    // The yellow face is inset by 2 pixels, which leaves this ink showing as the border.
    c.Rect(2, 3, w - 2, h * 0.48f, kInk);
    c.Rect(4, 5, w - 4, h * 0.48f - 2, Color32(246, 206, 64, 255));
    c.Rect(4, h * 0.48f - 6, w - 4, h * 0.48f - 2, Color32(214, 170, 44, 255));
    // A plus: land to add to the town.
    const float my = (3 + h * 0.48f) / 2 - 1;
    c.Rect(cx - 9, my - 2.5f, cx + 9, my + 2.5f, Color32(52, 140, 60, 255));
    c.Rect(cx - 2.5f, my - 9, cx + 2.5f, my + 9, Color32(52, 140, 60, 255));
}

}  // namespace

std::string LabelOf(std::string_view frameName) {
    // Only the last extension is cut. Without a dot rfind gives npos and substr keeps the whole
    // name.
    std::string_view base = frameName.substr(0, frameName.rfind('.'));
    std::string label;
    for (size_t i = 0; i < base.size(); ++i) {
        // Just the letters A to Z get a blank, and not at the start, so digits stay attached and a
        // run of capitals is spread out: "TVSet" would read "T V Set".
        if (i > 0 && base[i] >= 'A' && base[i] <= 'Z') label += ' ';
        label += base[i];
    }
    return label;
}

bool DrawWorldFrame(IsoCanvas& canvas, std::string_view name) {
    // The buildings must be tried before the residents below: "Bakery.png" also starts with
    // "Baker" and would otherwise be drawn as a figure.
    for (const Building& b : kBuildings) {
        if (Starts(name, b.prefix)) {
            DrawBuilding(canvas, b, name);
            return true;
        }
    }
    // clang-format off
    if (Starts(name, "OldWell"))     DrawWell(canvas);
    else if (Starts(name, "AppleTree"))   DrawTree(canvas);
    else if (Starts(name, "Gardener"))    DrawFigure(canvas, Color32(84, 160, 72, 255),  Color32(226, 196, 112, 255), 0);
    else if (Starts(name, "Baker"))       DrawFigure(canvas, Color32(246, 244, 236, 255), Color32(252, 252, 252, 255), 1);
    else if (Starts(name, "Builder"))     DrawFigure(canvas, Color32(244, 140, 40, 255),  Color32(250, 206, 40, 255),  2);
    else if (Starts(name, "Rock"))        DrawRock(canvas);
    else if (Starts(name, "Weeds"))       DrawWeeds(canvas);
    else if (Starts(name, "BuriedChest")) DrawChest(canvas);
    else if (Starts(name, "FlowerBed"))   DrawFlowerBed(canvas);
    else if (Starts(name, "Bench"))       DrawBench(canvas);
    else if (Starts(name, "RealtySign"))  DrawSign(canvas);
    else return DrawSmallFrame(canvas, name);
    // clang-format on
    return true;
}

}  // namespace town::contentgen
