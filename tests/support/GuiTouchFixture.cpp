/*
 * Drives touch input through a hand-stepped engine and records what two overlapping rectangles and
 * the view's final listener receive. SetUp builds the host, then the view and bodies, and Play
 * feeds them a script frame by frame. All listeners append to seen_, which Trace and TraceOf turn
 * into text; it is not cleared between Play calls, so one test's events add up.
 */
#include "support/GuiTouchFixture.h"

#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Primitive.h"
#include "platform/engine/Screen.h"

namespace town::test {

void GuiTouchFixture::SetUp() {
    platform::Screen::SetResolution(1280, 720);
    platform::Screen::SetDpi(0.0f);
    auto renderer = std::make_unique<platform::NullRenderer>(true);
    // Taken before the move, since the host owns the renderer from then on; the pointer is good
    // only while host_ lives.
    renderer_ = renderer.get();
    host_ = std::make_unique<platform::EngineHost>(clock_, std::move(renderer));
    view_ = GUIMainView::GetInstance();
    auto body = [this](const char* name, float z) {
        platform::SceneObjectPtr quad = platform::Primitive::Create(platform::PrimitiveType::Quad);
        quad->SetName(name);
        quad->SetLayer(platform::LayerMask::kGui);
        quad->SetParent(view_->sceneObject(), false);
        quad->transform().SetPosition(platform::Vector3(0.0f, 0.0f, z));
        // GUI materials draw in the transparent queue, back to front.
        auto material = std::make_shared<platform::Material>(nullptr);
        material->name = std::string("gui_") + name;
        material->SetRenderQueue(3000);
        quad->GetComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
        // Sized before it wakes, so its first body has the size.
        quad->SetActive(false);
        auto rect = quad->AddComponent<ZN2DRectangle>();
        rect->size = platform::Vector2(200.0f, 80.0f);
        quad->SetActive(true);
        std::string who = name;
        rect->EventDispatch.AddListener(
            Quen::ZNEventDispatcher::ListenerType::Keyed(this, [this, who](Quen::ZNEvent& e) {
                // Stores a copy of the event, so the record keeps the state it had on reaching
                // this listener.
                seen_.push_back({who, e});
                // The flag is read at each event, so a test can switch it after SetUp. The back
                // body answers false every time.
                return who == "front" && frontConsumes_;
            }));
        return rect;
    };
    front_ = body("front", 1.0f);
    back_ = body("back", 2.0f);
    view_->FinalEventListener.AddListener(
        EventDispatcher<Quen::ZNEvent&>::ListenerType::Keyed(this, [this](Quen::ZNEvent& e) {
            seen_.push_back({"final", e});
        }));
    host_->Run(1);
}

void GuiTouchFixture::TearDown() {
    // The renderer goes with its host, so renderer_ must not be used after this.
    host_.reset();
    platform::Screen::Reset();
    GUIView::ResetResolutionFactor();
}

void GuiTouchFixture::Play(const std::string& script, int extraFrames) {
    auto input = std::make_shared<platform::ScriptedInput>(
        platform::ScriptedInput::Parse(script, "touch script"));
    // Script times count from now.
    double start = host_->engine().unscaledTime();
    std::vector<platform::InputEvent> events = input->Events();
    // With the engine at 2.0 seconds, an event scripted at 0.5 moves to 2.5, so a second Play in
    // the same test keeps its spacing too.
    for (auto& e : events) e.time += start;
    auto shifted = std::make_shared<platform::ScriptedInput>(events);
    // The host and this method share the source, which lets the loop below poll it for its end.
    host_->SetInputSource(shifted);
    while (!shifted->Finished()) host_->Run(1);
    host_->Run(extraFrames);
}

std::vector<std::string> GuiTouchFixture::Trace() const {
    std::vector<std::string> out;
    for (const Seen& s : seen_) out.push_back(s.who + ":" + Quen::ZNEvent::TypeName(s.event.type));
    return out;
}

// Gives bare type names without the "who:" prefix of Trace; a name that recorded nothing gives an
// empty list.
std::vector<std::string> GuiTouchFixture::TraceOf(const std::string& who) const {
    std::vector<std::string> out;
    for (const Seen& s : seen_) {
        if (s.who == who) out.push_back(Quen::ZNEvent::TypeName(s.event.type));
    }
    return out;
}

}  // namespace town::test
