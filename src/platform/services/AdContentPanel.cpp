#include "platform/services/AdContentPanel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Screen.h"
#include "platform/services/AdService.h"

namespace town::platform {

namespace {

using Glyph = std::array<uint8_t, AdContentPanel::kGlyphHeight>;

// 5 x 7 capitals and digits, top row first, the leftmost pixel in bit 4.
// clang-format off
constexpr std::array<Glyph, 26> kLetters = {{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
}};
constexpr std::array<Glyph, 10> kDigits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};
// clang-format on
constexpr Glyph kUnderscore = {0, 0, 0, 0, 0, 0, 0x1F};
constexpr Glyph kBlank = {};

constexpr Color32 kField(40, 48, 64, 235);
constexpr Color32 kInk(250, 250, 250, 255);

const Glyph& GlyphOf(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return kLetters[static_cast<size_t>(std::toupper(u) - 'A')];
    if (std::isdigit(u)) return kDigits[static_cast<size_t>(u - '0')];
    return c == '_' ? kUnderscore : kBlank;
}

struct PanelState {
    std::mutex mutex;
    std::shared_ptr<Texture2D> picture;
    int drawer = 0;
};

PanelState& State() {
    static PanelState state;
    return state;
}

// The immediate-mode pass: the picture centred at its pixel size; a tap on it closes it.
void Draw() {
    std::shared_ptr<Texture2D> picture;
    {
        std::lock_guard lock(State().mutex);
        picture = State().picture;
    }
    if (!picture) return;
    const float w = static_cast<float>(picture->width());
    const float h = static_cast<float>(picture->height());
    const Rect rect((static_cast<float>(Screen::width()) - w) / 2,
                    (static_cast<float>(Screen::height()) - h) / 2, w, h);
    ImmediateGUI::DrawTexture(rect, *picture);
    if (ImmediateGUI::Button(rect)) AdService::DismissPanel();
}

}  // namespace

std::shared_ptr<Texture2D> AdContentPanel::Paint(std::string_view scope) {
    const int32_t cell = (kGlyphWidth + 1) * kScale;
    const int32_t textWidth = static_cast<int32_t>(scope.size()) * cell;
    const int32_t width = std::max(kMinimumWidth, textWidth + 2 * kPadding);
    const int32_t height = kGlyphHeight * kScale + 2 * kPadding;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kField);
    // Rows are counted from the top here and stored bottom first.
    auto at = [&](int32_t x, int32_t y) -> Color32& {
        return pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)];
    };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (x < kFrame || y < kFrame || x >= width - kFrame || y >= height - kFrame)
                at(x, y) = kInk;
    const int32_t left = (width - textWidth) / 2;
    for (size_t i = 0; i < scope.size(); ++i) {
        const Glyph& glyph = GlyphOf(scope[i]);
        for (int32_t row = 0; row < kGlyphHeight; ++row)
            for (int32_t column = 0; column < kGlyphWidth; ++column) {
                if (!(glyph[static_cast<size_t>(row)] & (0x10 >> column))) continue;
                for (int32_t dy = 0; dy < kScale; ++dy)
                    for (int32_t dx = 0; dx < kScale; ++dx)
                        at(left + static_cast<int32_t>(i) * cell + column * kScale + dx,
                           kPadding + row * kScale + dy) = kInk;
            }
    }
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    picture->name = "AdContentPanel";
    picture->SetPixels32(pixels);
    picture->Apply(false);
    return picture;
}

void AdContentPanel::Show(std::string_view scope) {
    std::shared_ptr<Texture2D> picture = Paint(scope);
    std::lock_guard lock(State().mutex);
    State().picture = std::move(picture);
    if (State().drawer == 0) State().drawer = ImmediateGUI::Add(&Draw);
}

void AdContentPanel::Hide() {
    int drawer = 0;
    {
        std::lock_guard lock(State().mutex);
        State().picture.reset();
        drawer = std::exchange(State().drawer, 0);
    }
    if (drawer != 0) ImmediateGUI::Remove(drawer);
}

std::shared_ptr<const Texture2D> AdContentPanel::Picture() {
    std::lock_guard lock(State().mutex);
    return State().picture;
}

}  // namespace town::platform
