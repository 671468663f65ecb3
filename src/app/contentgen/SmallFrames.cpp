// The terrain tiles and the small world frames: drop icons, the drop shadow, fence and scaffold
// pieces, the thought bubble and the recipe card. Tiles are opaque; the rest stand on
// transparency.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/contentgen/IsoShapes.h"
#include "app/contentgen/WorldFrames.h"

namespace town::contentgen {

using platform::Color32;

namespace {

const Color32 kInk(40, 34, 42, 255);

// substr clamps the length, so a name shorter than the prefix compares unequal instead of
// throwing.
bool Starts(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

bool Has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// A fixed value from 0 to 1 for a cell and a seed, the same on every run.
float Noise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps, so large products and negative cells are well defined and give
    // the same value everywhere.
    uint32_t v = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    v = (v ^ (v >> 13)) * 1274126177u;
    v ^= v >> 16;
    // Keeps the low 16 bits, so both 0 and 1 can come out.
    return static_cast<float>(v & 0xffffu) / 65535.0f;
}

// The index of the size-wide cell holding v. It floors because a plain cast rounds towards zero:
// with size 3, both -1 and 1 would land in cell 0, while floor gives -1 and 0.
int Cell(float v, float size) { return static_cast<int>(std::floor(v / size)); }

// Grass: mottled green with short darker blades; no rim, which the texture's smaller levels
// would smear into uneven lines across the town.
void DrawGrass(IsoCanvas& c, Color32 base, uint32_t seed) {
    const float w = c.Width(), h = c.Height();
    c.Fill([&](float x, float y) {
        // One shade for each 3 by 3 cell, from 0.94 to 1.04 of the base.
        return Tone(base, 0.94f + 0.1f * Noise(Cell(x, 3), Cell(y, 3), seed));
    });
    for (int i = 0; i < 26; ++i) {
        // The second Noise argument (1, 2, 3) gives each blade separate values for x, y and lean.
        // Roots stay 3 from the sides and 5 from the top, so a tip, 3.5 higher and at most 1.5
        // aside, still falls inside the tile.
        const float x = 3 + Noise(i, 1, seed) * (w - 6), y = 5 + Noise(i, 2, seed) * (h - 8);
        const float lean = (Noise(i, 3, seed) - 0.5f) * 3;
        c.Line({x, y}, {x + lean, y - 3.5f}, 0.45f, Tone(base, 0.7f));
    }
}

// Paving: staggered stones of varied tone in a sandy joint.
void DrawPaving(IsoCanvas& c) {
    const Color32 joint(150, 128, 96, 255);
    const Color32 stone(206, 184, 146, 255);
    c.Fill([&](float, float) { return joint; });
    const float rows = 4, size = c.Height() / rows;
    for (int row = 0; row < 4; ++row) {
        const float shift = row % 2 ? size / 2 : 0;
        // Starts at -1 because odd rows are shifted right by half a stone; without that column
        // their left edge would show a half-stone gap of bare joint.
        for (int col = -1; col < 5; ++col) {
            const float x0 = static_cast<float>(col) * size + shift,
                        y0 = static_cast<float>(row) * size;
            const Color32 tone = Tone(stone, 0.9f + 0.16f * Noise(col + 7, row, 11));
            // Insetting each stone by 1.2 on every side leaves a joint 2.4 wide between
            // neighbours.
            c.Rect(x0 + 1.2f, y0 + 1.2f, x0 + size - 1.2f, y0 + size - 1.2f, tone);
            // A lighter strip along the stone's top edge, drawn over the stone.
            c.Rect(x0 + 1.2f, y0 + 1.2f, x0 + size - 1.2f, y0 + 2.4f, Tone(tone, 1.1f));
        }
    }
}

// Greyish ground with diagonal hatching: one band in four of x + y, each 4 wide, is darker. At x +
// y = 17 the band is 4 and 4 % 4 is 0, so it is dark; at 21 it is band 5 and gets the light
// mottled tone.
void DrawUnbought(IsoCanvas& c) {
    const Color32 base(112, 120, 104, 255);
    c.Fill([&](float x, float y) {
        const bool hatch = static_cast<int>(std::floor((x + y) / 4)) % 4 == 0;
        return Tone(base, hatch ? 0.86f : 0.96f + 0.06f * Noise(Cell(x, 4), Cell(y, 4), 5));
    });
}

// Stacks coins from the bottom up, each 6 higher than the last and nudged 1 left or right in turn,
// so later coins overlap earlier ones. Three coins stand at h - 16, h - 22 and h - 28.
void DrawCoins(IsoCanvas& c, int count) {
    const float w = c.Width(), h = c.Height();
    const Color32 gold(238, 186, 52, 255);
    for (int k = 0; k < count; ++k) {
        const Point at{w / 2 + static_cast<float>(k % 2) * 2 - 1,
                       h - 16 - 6.0f * static_cast<float>(k)};
        // The same ellipse 2 lower and darker shows below the face as the coin's thickness.
        c.Ellipse({at.x, at.y + 2}, w * 0.34f, w * 0.17f, Tone(gold, 0.6f));
        c.Ellipse(at, w * 0.34f, w * 0.17f, gold);
        c.Ellipse(at, w * 0.24f, w * 0.11f, Tone(gold, 1.12f));
    }
}

// Ten corners 36 degrees apart, alternating outer and inner radius. Corner 0 is an outer one at
// angle 0, and subtracting the cosine puts it straight above the centre.
std::vector<Point> Star(Point centre, float outer, float inner) {
    std::vector<Point> points;
    for (int k = 0; k < 10; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 5.0f;
        const float r = k % 2 ? inner : outer;
        points.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
    }
    return points;
}

// Picks the drawing by name prefix, first match wins, so a longer prefix must be tested before a
// shorter one it begins with: IconQuestLine comes before IconQuest. A name matching none leaves
// the canvas as it was.
void DrawIcon(IsoCanvas& c, std::string_view name) {
    const float w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    if (Starts(name, "IconMoney")) {
        // "IconMoney_3.png": three coins; no digit, one.
        const size_t digit = name.find('_');
        // Reads just the one character after the first underscore and clamps it to 1 to 6: "_0"
        // gives one coin, "_9" six and "_12" one. The length test keeps a trailing underscore from
        // reading past the end.
        const int count = digit != std::string_view::npos && digit + 1 < name.size()
                              ? std::clamp(name[digit + 1] - '0', 1, 6)
                              : 1;
        DrawCoins(c, count);
    } else if (Starts(name, "IconXP")) {
        // The larger ink star goes first, so the blue one on top leaves a dark rim.
        c.Polygon(Star({cx, cy + 1}, w * 0.46f, w * 0.2f), kInk);
        c.Polygon(Star({cx, cy + 1}, w * 0.4f, w * 0.17f), Color32(70, 130, 236, 255));
        c.Polygon(Star({cx - 2, cy - 1}, w * 0.2f, w * 0.09f), Color32(160, 200, 255, 255));
    } else if (Starts(name, "IconGlimmerDrop")) {
        const Color32 violet(168, 96, 220, 255);
        // The triangle is the drop's tip; its base is slightly narrower than the ellipse drawn
        // next (0.28 against 0.3 of the width), which rounds off the bottom.
        c.Polygon({{cx, h * 0.08f}, {cx + w * 0.28f, cy + 4}, {cx - w * 0.28f, cy + 4}}, violet);
        c.Ellipse({cx, cy + 8}, w * 0.3f, w * 0.3f, violet);
        c.Ellipse({cx - 5, cy + 4}, w * 0.08f, w * 0.12f, Color32(230, 200, 255, 255));
    } else if (Starts(name, "IconGems")) {
        const Color32 teal(40, 200, 180, 255);
        // The whole outline in the dark tone; the front facet and the bright top band then cover
        // parts of it, leaving the dark sides visible.
        c.Polygon({{cx - 24, cy - 8},
                   {cx - 12, cy - 20},
                   {cx + 12, cy - 20},
                   {cx + 24, cy - 8},
                   {cx, cy + 24}},
                  Tone(teal, 0.7f));
        c.Polygon({{cx - 12, cy - 8}, {cx + 12, cy - 8}, {cx, cy + 24}}, teal);
        c.Polygon({{cx - 12, cy - 20}, {cx + 12, cy - 20}, {cx + 24, cy - 8}, {cx - 24, cy - 8}},
                  Tone(teal, 1.3f));
    } else if (Starts(name, "IconBread")) {
        const Color32 crust(204, 140, 66, 255);
        c.Ellipse({cx, cy + 6}, w * 0.42f, h * 0.24f, Tone(crust, 0.7f));
        c.Ellipse({cx, cy + 2}, w * 0.4f, h * 0.22f, crust);
        for (int k = -1; k <= 1; ++k)
            c.Line({cx + 10.0f * k - 4, cy - 4}, {cx + 10.0f * k + 4, cy + 6}, 1.4f,
                   Tone(crust, 1.25f));
    } else if (Starts(name, "IconApple")) {
        c.Line({cx, cy - 12}, {cx + 3, cy - 24}, 1.6f, Color32(100, 70, 40, 255));
        c.Ellipse({cx + 9, cy - 20}, 8, 4, Color32(70, 160, 60, 255));
        c.Ellipse({cx, cy + 4}, w * 0.36f, h * 0.34f, Color32(200, 36, 36, 255));
        c.Ellipse({cx - 8, cy - 4}, 5, 6, Color32(250, 140, 130, 255));
    } else if (Starts(name, "IconQuestLine")) {
        // A quest line: a pennant with a star on its pole, over the road it marks.
        c.Polygon({{8, h - 6}, {w - 8, h - 6}, {w - 16, h - 14}, {16, h - 14}},
                  Color32(214, 190, 140, 255));
        c.Line({20, h - 10}, {20, 6}, 2.4f, Color32(120, 80, 48, 255));
        c.Polygon({{22, 8}, {w - 8, 18}, {22, 30}}, Color32(196, 60, 48, 255));
        c.Polygon(Star({34, 19}, 6, 2.6f), Color32(255, 230, 120, 255));
    } else if (Starts(name, "IconQuest")) {
        // A quest's building: a house with a red roof, or a shop with a striped awning.
        const bool shop = Has(name, "Shop");
        c.Rect(14, cy - 2, w - 14, h - 8, Color32(240, 226, 196, 255));
        c.Rect(cx - 6, h - 24, cx + 6, h - 8, Color32(120, 80, 48, 255));
        if (shop) {
            // Stripes have a fixed width of 7.3, running from x = 10 to 53.8 whatever the canvas
            // width, while the wall below follows w.
            for (int k = 0; k < 6; ++k)
                c.Rect(10 + 7.3f * k, cy - 12, 17.3f + 7.3f * k, cy - 2,
                       k % 2 ? Color32(250, 250, 250, 255) : Color32(60, 150, 90, 255));
        } else {
            c.Polygon({{8, cy}, {cx, 8}, {w - 8, cy}}, Color32(196, 60, 48, 255));
        }
    } else if (Starts(name, "IconTicket")) {
        // A festival ticket: a tilted stub with a punched notch and a star.
        const Color32 paper(236, 84, 150, 255);
        // The dark shape is drawn first and the paper slightly inside it, which leaves an edge.
        c.Polygon({{6, cy - 6}, {w - 14, 12}, {w - 6, cy + 6}, {14, h - 12}}, Tone(paper, 0.7f));
        c.Polygon({{9, cy - 6}, {w - 14, 15}, {w - 9, cy + 6}, {14, h - 15}}, paper);
        c.Ellipse({cx, cy}, 4, 4, Tone(paper, 0.7f));
        c.Polygon(Star({cx - 10, cy + 6}, 8, 3.5f), Color32(255, 230, 120, 255));
    } else {
        return;
    }
}

// A fence or scaffold piece: posts with two rails running along the ground to the upper left
// (Left), to the upper right (Right) or a lone corner post.
void DrawPiece(IsoCanvas& c, std::string_view name, bool scaffold) {
    const float w = c.Width(), h = c.Height();
    const Color32 wood = scaffold ? Color32(206, 170, 110, 255) : Color32(142, 92, 52, 255);
    const float tall = scaffold ? h * 0.8f : h * 0.4f;
    const Point foot{w / 2, h - 2};
    const bool corner = Has(name, "Corner");
    // The direction only matters for pieces with rails, since a corner never uses the end point; a
    // name without "Left" runs right.
    const float dir = Has(name, "Left") && !Has(name, "LCorner") ? -1.0f : 1.0f;
    // The far post's foot rises one unit for every two sideways, the slope of the ground lines.
    // With w = 64 it stands 30 aside and 15 up.
    const Point end{foot.x + dir * (w / 2 - 2), foot.y - (w / 2 - 2) / 2};
    if (!corner) {
        // Both rail ends are raised by the same share of the post height, so the rails stay
        // parallel to the ground line.
        for (float level : {0.35f, 0.8f})
            c.Line({foot.x, foot.y - tall * level}, {end.x, end.y - tall * level}, 1.6f,
                   Tone(wood, 0.85f));
        if (scaffold)
            c.Line({foot.x, foot.y}, {end.x, end.y - tall * 0.8f}, 1.2f, Tone(wood, 0.7f));
        c.Line(end, {end.x, end.y - tall}, 2.0f, Tone(wood, 0.75f));
    }
    // Drawn last so that the near post covers the rail ends; for a corner it is the whole piece.
    c.Line(foot, {foot.x, foot.y - tall}, 2.2f, wood);
}

}  // namespace

// Returns false, with nothing drawn, when the name has none of these prefixes. Matching is
// case-sensitive and ignores the rest of the name, apart from the parts DrawIcon and DrawPiece
// look for.
bool DrawSmallFrame(IsoCanvas& c, std::string_view name) {
    const float w = c.Width(), h = c.Height();
    if (Starts(name, "grass")) {
        DrawGrass(c, Color32(108, 172, 78, 255), 3);
    } else if (Starts(name, "path")) {
        DrawPaving(c);
    } else if (Starts(name, "disabled_terrain")) {
        DrawUnbought(c);
    } else if (Starts(name, "Icon")) {
        DrawIcon(c, name);
    } else if (Starts(name, "dropshadow")) {
        // Concentric ellipses shrinking from full scale to 0.36; the centre lies under all five,
        // the rim under the first alone.
        for (int ring = 0; ring < 5; ++ring) {
            const float k = 1.0f - 0.16f * static_cast<float>(ring);
            c.Ellipse({w / 2, h / 2}, w * 0.46f * k, h * 0.24f * k, Color32(0, 0, 0, 36));
        }
    } else if (Starts(name, "Scaffold") || Starts(name, "Fence")) {
        DrawPiece(c, name, Starts(name, "Scaffold"));
    } else if (Starts(name, "ThoughtBubble")) {
        // The small circle is the bubble's tail. Here and in the bubble itself the ink shape goes
        // first and a smaller white one over it, leaving an outline.
        c.Ellipse({w * 0.18f, h * 0.86f}, 3.2f, 3.2f, kInk);
        c.Ellipse({w * 0.18f, h * 0.86f}, 2.2f, 2.2f, Color32(250, 250, 250, 255));
        c.Ellipse({w * 0.56f, h * 0.44f}, w * 0.42f, h * 0.36f, kInk);
        c.Ellipse({w * 0.56f, h * 0.44f}, w * 0.42f - 1.5f, h * 0.36f - 1.5f,
                  Color32(250, 250, 250, 255));
    } else if (Starts(name, "RecipeIcon")) {
        c.Rect(6, 4, w - 6, h - 4, Color32(150, 110, 60, 255));
        c.Rect(9, 7, w - 9, h - 7, Color32(250, 244, 226, 255));
        for (int line = 0; line < 4; ++line)
            c.Rect(15, 16 + 10.0f * line, w - 15, 19 + 10.0f * line, kInk);
    } else {
        return false;
    }
    return true;
}

}  // namespace town::contentgen
