/*
 * Builds boxes, roofs, patches, name plates, boulders and shadows out of the canvas's polygons,
 * ellipses, lines, rectangles and text. Nothing is sorted by depth: later shapes blend over
 * earlier ones, so the order of calls decides what stays visible, and a box has to be drawn before
 * its patches and roof. These take their corners from the same IsoBox and so line up with it.
 */
#include "app/contentgen/IsoShapes.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace town::contentgen {

using platform::Color32;

namespace {

// Light comes from the upper left: the left face is seen in full light, the right in shade.
constexpr float kLit = 1.0f;
constexpr float kShade = 0.68f;
constexpr float kTop = 1.12f;

Point Lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Point Up(Point p, float h) { return {p.x, p.y - h}; }

const Color32 kInk(40, 34, 42, 255);

}  // namespace

// Slides along the ground edge first and lifts afterwards, so h counts from the ground at each t.
// With front (100, 100), left 40, t 0.5 and h 10 the edge point is (80, 90) and the result (80,
// 80).
Point IsoBox::OnLeft(float t, float h) const { return Up(Lerp(Front(), Left(), t), h); }

Point IsoBox::OnRight(float t, float h) const { return Up(Lerp(Front(), Right(), t), h); }

void DrawBox(IsoCanvas& canvas, const IsoBox& box, Color32 colour) {
    const float w = box.wall;
    canvas.Polygon({box.Front(), box.Left(), box.Left(w), box.Front(w)}, Tone(colour, kLit));
    canvas.Polygon({box.Front(), box.Right(), box.Right(w), box.Front(w)}, Tone(colour, kShade));
    canvas.Polygon({box.Front(w), box.Left(w), box.Back(w), box.Right(w)}, Tone(colour, kTop));
    // A darker line on the front edge keeps the two faces apart at a distance.
    canvas.Line(box.Front(), box.Front(w), 0.5f, Tone(colour, 0.55f));
}

void DrawGableRoof(IsoCanvas& canvas, const IsoBox& box, float rise, float eave, Color32 roof,
                   Color32 wall) {
    // The roof's base is the box's top grown by the eave along both ground axes.
    const IsoBox top{
        {box.front.x, box.front.y - box.wall + eave}, box.left + 2 * eave, box.right + 2 * eave, 0};
    // With an eave of 2 the front corner drops by 2, the left and right corners move 4 outwards at
    // the same height and the back one rises by 2, so the roof stays centred on the box.
    const Point f = top.Front(), l = top.Left(), r = top.Right(), b = top.Back();
    const Point ridgeFront = Up(Lerp(f, l, 0.5f), rise);
    const Point ridgeBack = Up(Lerp(r, b, 0.5f), rise);
    // The far slope goes first: once the rise is more than half of top.left it turns away from the
    // viewer, and the near slope and the gable must cover it.
    canvas.Polygon({l, b, ridgeBack, ridgeFront}, Tone(roof, 1.05f));
    canvas.Polygon({f, r, ridgeBack, ridgeFront}, Tone(roof, 0.8f));
    // The gable end faces the same way as the left wall; the eaves' trim runs round it.
    canvas.Polygon({f, l, ridgeFront}, Tone(wall, 0.95f));
    canvas.Line(f, ridgeFront, 0.9f, Tone(roof, 0.6f));
    canvas.Line(l, ridgeFront, 0.9f, Tone(roof, 0.6f));
    canvas.Line(ridgeFront, ridgeBack, 0.8f, Tone(roof, 0.55f));
    canvas.Line(f, r, 0.6f, Tone(roof, 0.5f));
}

void DrawLeftPatch(IsoCanvas& canvas, const IsoBox& box, float t0, float t1, float h0, float h1,
                   Color32 colour) {
    canvas.Polygon({box.OnLeft(t0, h0), box.OnLeft(t1, h0), box.OnLeft(t1, h1), box.OnLeft(t0, h1)},
                   colour);
}

void DrawRightPatch(IsoCanvas& canvas, const IsoBox& box, float t0, float t1, float h0, float h1,
                    Color32 colour) {
    canvas.Polygon(
        {box.OnRight(t0, h0), box.OnRight(t1, h0), box.OnRight(t1, h1), box.OnRight(t0, h1)},
        colour);
}

void DrawNamePlate(IsoCanvas& canvas, Point centre, std::string_view name) {
    // One line when it fits at two art pixels a dot, else a word a line, else smaller dots.
    std::vector<std::string_view> lines{name};
    auto widest = [&lines, &canvas](float dot) {
        float most = 0;
        for (std::string_view line : lines) most = std::max(most, canvas.TextWidth(line, dot));
        return most;
    };
    // Two dots of padding and one art pixel for the rim on each side: a frame 64 wide takes text
    // up to 54 wide at dot 2.
    auto fits = [&](float dot) { return widest(dot) + 4 * dot <= canvas.Width() - 2; };
    float dot = 2.0f;
    if (!fits(dot) && name.find(' ') != std::string_view::npos) {
        lines.clear();
        // At the last word find gives npos, which min turns into the size; start then passes the
        // size and the loop ends. Two spaces in a row give an empty line.
        for (size_t start = 0; start <= name.size();) {
            const size_t end = std::min(name.find(' ', start), name.size());
            lines.push_back(name.substr(start, end - start));
            start = end + 1;
        }
    }
    while (dot > 1.0f && !fits(dot)) dot -= 0.5f;
    const float line = 9 * dot;
    const float halfW = widest(dot) / 2 + 2 * dot;
    // The last line's gap of 2 dots is left out, then 2 dots of padding are added above and below:
    // two lines at dot 1.5 give (27 - 3) / 2 + 3 = 15.
    const float halfH = (line * static_cast<float>(lines.size()) - 2 * dot) / 2 + 2 * dot;
    // A name still too wide at dot 1 gets a board cut to the frame, one art pixel short of each
    // side so that the rim fits.
    const float x0 = std::max(1.0f, centre.x - halfW);
    const float x1 = std::min(canvas.Width() - 1, centre.x + halfW);
    canvas.Rect(x0 - 1, centre.y - halfH - 1, x1 + 1, centre.y + halfH + 1, kInk);
    canvas.Rect(x0, centre.y - halfH, x1, centre.y + halfH, Color32(250, 242, 214, 255));
    const float first = centre.y - line * static_cast<float>(lines.size() - 1) / 2;
    for (size_t n = 0; n < lines.size(); ++n)
        canvas.Text(lines[n], {centre.x, first + line * static_cast<float>(n)}, dot, kInk);
}

void DrawBoulder(IsoCanvas& canvas, Point centre, float rx, float ry, Color32 colour) {
    canvas.Ellipse({centre.x, centre.y + ry * 0.08f}, rx + 1, ry + 1, Tone(colour, 0.45f));
    canvas.Ellipse(centre, rx, ry, Tone(colour, 0.72f));
    canvas.Ellipse({centre.x - rx * 0.12f, centre.y - ry * 0.15f}, rx * 0.85f, ry * 0.78f, colour);
    canvas.Ellipse({centre.x - rx * 0.35f, centre.y - ry * 0.4f}, rx * 0.35f, ry * 0.28f,
                   Tone(colour, 1.25f));
}

void DrawGroundShadow(IsoCanvas& canvas, Point centre, float rx, float ry, uint8_t alpha) {
    // The rings shrink to 1.0, 0.8 and 0.6 of the radii and add up towards the middle. An alpha of
    // 90 gives 30 a ring; one below 3 rounds down to nothing.
    for (int ring = 0; ring < 3; ++ring) {
        const float k = 1.0f - 0.2f * static_cast<float>(ring);
        canvas.Ellipse(centre, rx * k, ry * k, Color32(0, 0, 0, static_cast<uint8_t>(alpha / 3)));
    }
}

}  // namespace town::contentgen
