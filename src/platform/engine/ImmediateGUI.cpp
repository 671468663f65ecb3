/*
 * Runs the registered drawers over a top-down pixel projection and answers their buttons from the
 * frame's releases. RunPass gathers the releases into static state, calls the drawers in the order
 * they were added, then empties the releases, so a button can answer true only from inside a pass.
 * Filled rectangles and text both go out through Graphics as tinted textures, with one draw per
 * visible character. The shared state has no lock, so calls must not overlap between threads.
 */
#include "platform/engine/ImmediateGUI.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Graphics.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/resources/Resources.h"

namespace town::platform {

namespace {

struct PassState {
    // The list is not changed in place: Add, Remove and Reset put a new one here, and a running
    // pass goes on over the one it started with.
    std::shared_ptr<const std::vector<std::pair<int, ImmediateGUI::Drawer>>> drawers =
        std::make_shared<std::vector<std::pair<int, ImmediateGUI::Drawer>>>();
    // The last token given, so the first is 1. Reset leaves it alone, which keeps an old token
    // from matching a drawer added later.
    int next = 0;
    // The releases of the running pass in GUI coordinates; each is taken by one button.
    std::vector<Vector2> releases;
    // One flag for each entry of releases, at the same index.
    std::vector<bool> taken;
    float screenHeight = 0;
    // Made or loaded on first use: a white pixel for filled rectangles, the glyph sheet.
    std::shared_ptr<Texture2D> white;
    std::shared_ptr<Texture2D> glyphs;
    bool glyphsLooked = false;
};

PassState& State() {
    static PassState state;
    return state;
}

const Texture2D& White(PassState& state) {
    if (!state.white) {
        state.white = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        state.white->name = "ImmediateGUI white";
        state.white->SetPixel(0, 0, Color(1, 1, 1, 1));
        state.white->Apply(false);
    }
    return *state.white;
}

// Looked up once: a missing sheet is logged by the resources once, not every frame.
const Texture2D* Glyphs(PassState& state) {
    if (!state.glyphsLooked) {
        state.glyphsLooked = true;
        state.glyphs = Resources::Load<Texture2D>(ImmediateGUI::kGlyphSheet);
        // Dots stay square when scaled.
        if (state.glyphs) state.glyphs->filterMode = FilterMode::Point;
    }
    return state.glyphs.get();
}

// The sheet's cell of a character, as a share of the sheet from its bottom left.
Rect GlyphPart(char c) {
    // Characters outside the sheet's range are drawn as a question mark.
    if (c < ImmediateGUI::kFirstGlyph || c > ImmediateGUI::kLastGlyph) c = '?';
    const int index = c - ImmediateGUI::kFirstGlyph;
    const float w = 1.0f / ImmediateGUI::kGlyphColumns;
    const float h = 1.0f / ImmediateGUI::kGlyphRows;
    const int row = index / ImmediateGUI::kGlyphColumns;
    // Rows are counted from the top but the share is measured from the bottom: index 0 lies in row
    // 0 and starts at 1 - h, one cell below the top edge.
    return Rect((index % ImmediateGUI::kGlyphColumns) * w, 1.0f - (row + 1) * h, w, h);
}

}  // namespace

int ImmediateGUI::Add(Drawer drawer) {
    PassState& state = State();
    auto drawers = std::make_shared<std::vector<std::pair<int, Drawer>>>(*state.drawers);
    drawers->emplace_back(++state.next, std::move(drawer));
    state.drawers = std::move(drawers);
    return state.next;
}

void ImmediateGUI::Remove(int token) {
    PassState& state = State();
    auto drawers = std::make_shared<std::vector<std::pair<int, Drawer>>>();
    for (const auto& entry : *state.drawers)
        if (entry.first != token) drawers->push_back(entry);
    state.drawers = std::move(drawers);
}

void ImmediateGUI::RunPass(const Input& input, int32_t screenWidth, int32_t screenHeight) {
    PassState& state = State();
    // This copy of the pointer keeps the list alive while drawers add or remove others. One added
    // during the pass first runs in the next; one removed still runs in this one.
    const auto drawers = state.drawers;
    if (drawers->empty()) return;
    const float height = static_cast<float>(screenHeight);
    state.screenHeight = height;
    state.releases.clear();
    // Input counts y up from the bottom and the GUI down from the top: on a screen 1080 high, a
    // touch ending at y 1000 lands at 80.
    for (const Touch& touch : input.touches())
        if (touch.phase == TouchPhase::Ended)
            state.releases.push_back({touch.position.x, height - touch.position.y});
    if (input.GetMouseButtonUp(0))
        state.releases.push_back({input.mousePosition().x, height - input.mousePosition().y});
    state.taken.assign(state.releases.size(), false);

    Graphics::PushMatrix();
    // Rows counted down from the top, as GUI rectangles are.
    Graphics::LoadPixelMatrix(0, static_cast<float>(screenWidth), height, 0);
    for (const auto& [token, drawer] : *drawers)
        if (drawer) drawer();
    Graphics::PopMatrix();
    state.releases.clear();
    state.taken.clear();
}

void ImmediateGUI::DrawTexture(const Rect& rect, const Texture& texture) {
    Graphics::DrawTexture(rect, texture);
}

bool ImmediateGUI::Button(const Rect& rect) {
    PassState& state = State();
    for (size_t i = 0; i < state.releases.size(); ++i) {
        const Vector2& at = state.releases[i];
        if (state.taken[i]) continue;
        // The right and bottom edges lie outside, so two buttons sharing an edge cannot both match
        // one release. Where buttons overlap, the one asked first takes it.
        if (at.x >= rect.x && at.x < rect.x + rect.width && at.y >= rect.y &&
            at.y < rect.y + rect.height) {
            state.taken[i] = true;
            return true;
        }
    }
    return false;
}

bool ImmediateGUI::Button(const Rect& rect, std::string_view label, int fontSize, bool enabled) {
    DrawRect(rect, Color(0.35f, 0.35f, 0.35f, 0.85f));
    Label(rect, label, fontSize, Color(1, 1, 1, enabled ? 1.0f : 0.35f), TextAnchor::MiddleCenter);
    // A disabled button does not look at the releases, so one over it stays free for a button
    // asked later.
    return enabled && Button(rect);
}

void ImmediateGUI::DrawRect(const Rect& rect, Color color) {
    Graphics::DrawTexture(rect, White(State()), Rect(0, 0, 1, 1), color);
}

void ImmediateGUI::Label(const Rect& rect, std::string_view text, int fontSize, Color color,
                         TextAnchor anchor) {
    const Texture2D* sheet = Glyphs(State());
    if (!sheet || text.empty()) return;
    // The integer division keeps dots a whole number of pixels, at least 1, so text grows in steps
    // of kGlyphCell.
    const float dot = static_cast<float>(std::max(1, fontSize / kGlyphCell));
    const float cell = dot * kGlyphCell;
    // A glyph's advance: its five dots and one of space.
    const float advance = dot * 6;
    const int perLine = std::max(1, static_cast<int>(rect.width / advance));
    float x = rect.x;
    float y = rect.y;
    if (anchor == TextAnchor::MiddleCenter) {
        // The space after the last character is left out: five characters with a dot of 2 are 5 *
        // 12 - 2 = 58 wide, so a rectangle 100 wide leaves 21 on each side.
        x = rect.x + (rect.width - advance * static_cast<float>(text.size()) + dot) / 2;
        y = rect.y + (rect.height - 7 * dot) / 2;
    }
    int column = 0;
    for (char c : text) {
        // Only upper-left text wraps, by character count and not between words: with an advance of
        // 12, a width of 100 holds 8. Centred text stays on one line and may run past the
        // rectangle.
        if (anchor == TextAnchor::UpperLeft && column == perLine) {
            column = 0;
            x = rect.x;
            y += cell + dot;
        }
        // Stops at the first line whose seven dots do not fit, so a rectangle lower than that
        // shows no text.
        if (anchor == TextAnchor::UpperLeft && y + 7 * dot > rect.y + rect.height) return;
        if (c != ' ') Graphics::DrawTexture(Rect(x, y, cell, cell), *sheet, GlyphPart(c), color);
        x += advance;
        ++column;
    }
}

// Clearing glyphsLooked lets the next Label look for the sheet again, even after a failed load;
// the white pixel is kept.
void ImmediateGUI::Reset() {
    PassState& state = State();
    state.drawers = std::make_shared<std::vector<std::pair<int, Drawer>>>();
    state.releases.clear();
    state.taken.clear();
    state.glyphs.reset();
    state.glyphsLooked = false;
}

}  // namespace town::platform
