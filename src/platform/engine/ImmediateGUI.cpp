#include "platform/engine/ImmediateGUI.h"

#include <utility>

#include "platform/engine/Graphics.h"
#include "platform/engine/input/Input.h"

namespace town::platform {

namespace {

struct PassState {
    std::shared_ptr<const std::vector<std::pair<int, ImmediateGUI::Drawer>>> drawers =
        std::make_shared<std::vector<std::pair<int, ImmediateGUI::Drawer>>>();
    int next = 0;
    // The releases of the running pass in GUI coordinates; each is taken by one button.
    std::vector<Vector2> releases;
    std::vector<bool> taken;
    float screenHeight = 0;
};

PassState& State() {
    static PassState state;
    return state;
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
    const auto drawers = state.drawers;
    if (drawers->empty()) return;
    const float height = static_cast<float>(screenHeight);
    state.screenHeight = height;
    state.releases.clear();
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
        if (at.x >= rect.x && at.x < rect.x + rect.width && at.y >= rect.y &&
            at.y < rect.y + rect.height) {
            state.taken[i] = true;
            return true;
        }
    }
    return false;
}

void ImmediateGUI::Reset() {
    PassState& state = State();
    state.drawers = std::make_shared<std::vector<std::pair<int, Drawer>>>();
    state.releases.clear();
    state.taken.clear();
}

}  // namespace town::platform
