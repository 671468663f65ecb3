/*
 * Shows how to listen to a button: Start looks up the TapButton on its own object and adds two
 * listeners to its TapEvent, so one tap writes two log lines. Without a TapButton nothing is
 * attached.
 */
#include "gui/toolkit/widgets/HelloQuen.h"

#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"

namespace town {

void HelloQuen::Start() {
    std::shared_ptr<TapButton> button = sceneObject()->GetComponent<TapButton>();
    if (!button) return;
    button->TapEvent.AddListener(EventDispatcher<>::ListenerType::Of(this, &HelloQuen::SayHello));
    button->TapEvent.AddListener(EventDispatcher<>::ListenerType::Of(this, &HelloQuen::SayFoo));
}

void HelloQuen::SayHello() { platform::LogSink::Info("Hello World"); }
void HelloQuen::SayFoo() { platform::LogSink::Info("Foo and Bar"); }

}  // namespace town
