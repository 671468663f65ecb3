/*
 * Spins an icon about a remembered world position while running is set. InitActivityIndicator has
 * to come first, since it binds the children and derives the speed that Update uses; Start and
 * Stop then switch both visibility and spinning.
 */
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"

#include <numbers>

#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace town {

void KXGUIActivityIndicator::InitActivityIndicator() {
    // A child that is missing or of another type leaves a null pointer, which the other methods
    // tolerate.
    icon = std::dynamic_pointer_cast<KXGUIAtlasImage>(FindChild("icon"));
    text = std::dynamic_pointer_cast<KXGUILabel>(FindChild("text"));
    // Radians become degrees with the sign reversed: a piPerSecond of about 3.14159 gives -180, so
    // a frame of 0.5 s turns the icon by -90 degrees.
    degPerSecond = piPerSecond * -180.0f / std::numbers::pi_v<float>;
    if (icon) iconCenter = icon->WorldPosition();
}

void KXGUIActivityIndicator::SetCenter(platform::Vector3 center) {
    if (!icon || !icon->tform()) return;
    icon->tform()->SetLocalPosition(center);
    iconCenter = icon->WorldPosition();
}

void KXGUIActivityIndicator::StartActivityIndicator() {
    if (running) return;
    Show(true);
    running = true;
}

void KXGUIActivityIndicator::StopActivityIndicator() {
    if (!running) return;
    Show(false);
    running = false;
}

void KXGUIActivityIndicator::Show(bool shown) {
    if (icon) icon->SetActive(shown);
    if (text) text->SetActive(shown);
}

void KXGUIActivityIndicator::Update() {
    if (!running || !icon) return;
    platform::Transform* node = icon->tform();
    platform::Engine* engine = platform::Engine::Current();
    if (!node || !engine) return;
    const float degrees = degPerSecond * static_cast<float>(engine->deltaTime());
    // About iconCenter, around the icon's forward axis.
    const platform::Quaternion turn = platform::Quaternion::AngleAxis(degrees, node->forward());
    // Rotates the offset from the centre; with a zero offset the icon spins in place.
    node->SetPosition(iconCenter + turn * (node->position() - iconCenter));
    node->SetRotation(turn * node->rotation());
}

}  // namespace town
