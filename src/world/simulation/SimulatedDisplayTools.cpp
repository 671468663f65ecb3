// What the play and edit modes and the states put on a world object besides its displays: the
// footprint plane, the blocker tint, the thinking widgets and its production effect.
#include <memory>
#include <string_view>

#include "foundation/MVUtils.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"

namespace town {

// The object that currently holds the one shared footprint sprite, or null. It is a plain pointer
// that keeps nothing alive, so it must not outlast the object it names.
Simulated* Simulated::footprintOwner = nullptr;

namespace {

constexpr const char* kFootprintMaterial = "Materials/unique/footprint";
constexpr const char* kOverlayShader = "Custom/TwoImageColorOverlay";
constexpr const char* kTintShader = "Unlit/TransparentTint";
// Textures whose names begin with this are the ones whose shader the blocker tint swaps; the
// comparison is case-sensitive.
constexpr std::string_view kOverlayTexturePrefix = "FishHouse";

// One template serves the label, the skip label and the skip counter; their instances differ in
// the suffix of their names.
constexpr const char* kLabelTemplate = "Prefabs/GUI/Widgets/ThinkingTextLabel";
constexpr const char* kIconTemplate = "Prefabs/GUI/Widgets/ThinkingIcon";
constexpr const char* kGhostButtonTemplate = "Prefabs/GUI/Widgets/ThinkingGhostButton";

// The material of the renderer on the display's node, when it has one.
std::shared_ptr<platform::Material> NodeMaterial(const IDisplayController& display) {
    // Every link from display to renderer may be missing, and any gap ends in a null material,
    // which HasOverlayTexture accepts.
    platform::Transform* node = display.Transform();
    platform::SceneObject* object = node ? node->sceneObject() : nullptr;
    auto renderer = object ? object->GetComponent<platform::Renderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

bool HasOverlayTexture(const std::shared_ptr<platform::Material>& material) {
    if (!material || !material->mainTexture()) return false;
    return material->mainTexture()->name.starts_with(kOverlayTexturePrefix);
}

}  // namespace

// Holding the sprite counts as showing it, because an object that loses the shared sprite to
// another also has its pointer reset.
bool Simulated::FootprintVisible() const { return footprintDisplayController != nullptr; }

// Takes the shared sprite over for this object or gives it up. Showing sizes the sprite, releases
// the former owner, then colours and places it; calling it again while shown refreshes the size
// after a flip.
void Simulated::SetFootprintVisible(bool value) {
    if (!value) {
        simFlags &= ~static_cast<uint32_t>(FORCE_ANIMATE_FOOTPRINT);
        // Only the owner may hide the sprite, as by now it may lie under another object.
        if (footprintDisplayController && footprintOwner == this) {
            footprintDisplayController->SetVisible(false);
            footprintOwner = nullptr;
        }
        footprintDisplayController.reset();
        return;
    }
    simFlags |= FORCE_ANIMATE_FOOTPRINT;
    // The footprint field is the fallback; a stored box for the current orientation wins. An entry
    // of another type is ignored, and with no box at all the plane gets size zero.
    std::optional<AlignedBox> size = footprint;
    Value stored;
    if (Invariable().TryGetValue(Flip() ? "footprint.flip" : "footprint", stored)) {
        if (auto box = stored.AsObject<AlignedBox>()) size = *box;
    }
    const float w = size ? size->Width() : 0.0f;
    const float h = size ? size->ymax - size->ymin : 0.0f;
    // A reference, so a sprite created below is stored for all objects and reused by the next one.
    std::shared_ptr<BasicSprite>& shared = footprintDisplayControllerShared;
    // The pointer can outlive the sprite it refers to, hence the second test; a destroyed one is
    // replaced by a new one.
    if (!shared || shared->IsDestroyed()) {
        shared = std::make_shared<BasicSprite>(std::string(kFootprintMaterial), std::nullopt,
                                               platform::Vector2(0.0f, 0.0f), w, h);
        shared->PublicInitialize();
    } else {
        shared->Resize(platform::Vector2(0.0f, 0.0f), w, h);
    }
    shared->SetVisible(true);
    // One sprite for all: the object that showed it before lets it go.
    if (footprintOwner && footprintOwner != this) {
        footprintOwner->footprintDisplayController.reset();
        // Without clearing the flag and the pointer, the former owner's Animate would keep pulling
        // the sprite back to its own place.
        footprintOwner->simFlags &= ~static_cast<uint32_t>(FORCE_ANIMATE_FOOTPRINT);
    }
    footprintOwner = this;
    footprintDisplayController = shared;
    // The colour may have been chosen before the plane was shown.
    shared->SetColor(footprintColor);
    // Comes last, since it needs the pointer set above and reads the sprite's new width and
    // height.
    PlaceFootprintSprite();
}

void Simulated::SetFootprintColor(platform::Color color) {
    footprintColor = color;
    if (footprintDisplayController) footprintDisplayController->SetColor(color);
}

// Saves the current colour for ClearBlockerHighlight, so the two calls go in pairs: a second
// highlight in between would save the tint as the original.
void Simulated::BlockerHighlight() {
    if (!displayController) return;
    originalColor = displayController->Color();
    std::shared_ptr<platform::Material> material = NodeMaterial(*displayController);
    if (HasOverlayTexture(material) && material->shaderName() == kOverlayShader) {
        // The overlay shader is exchanged for the tint shader, and the display's colour is
        // multiplied by the blocker colour; other displays simply take the blocker colour.
        material->SetShader(platform::Shader::Find(kTintShader));
        displayController->SetColor(displayController->Color() * BLOCKER_COLOR);
    } else {
        displayController->SetColor(BLOCKER_COLOR);
    }
}

void Simulated::ClearBlockerHighlight() {
    if (!displayController) return;
    std::shared_ptr<platform::Material> material = NodeMaterial(*displayController);
    // Tests only the texture, not the shader as BlockerHighlight does, because the shader in place
    // at this point is the tint one.
    if (HasOverlayTexture(material)) material->SetShader(platform::Shader::Find(kOverlayShader));
    displayController->SetColor(originalColor);
}

// Returns the widget kept in the given slot, creating it on first use or when the old one has been
// destroyed or has lost its scene object. The slot is passed by reference, so the new widget is
// kept for later calls. A missing template is logged and gives null.
std::shared_ptr<KXGUIElement> Simulated::ThinkingWidget(std::shared_ptr<KXGUIElement>& widget,
                                                        const char* path, const char* suffix) {
    if (!widget || widget->IsDestroyed() || !widget->sceneObject()) {
        widget = KXGUI::InstantiateTemplate(path);
        if (!widget) {
            MVUtils::ErrorLog(Value(std::string("No GUI template at ") + path));
            return nullptr;
        }
        widget->sceneObject()->SetName(Id().Describe() + suffix);
        widget->SetParent(nullptr);
    }
    // Done for reused widgets too, so asking for one always switches it on again.
    widget->SetActive(true);
    return widget;
}

std::shared_ptr<KXGUILabel> Simulated::DynamicThinkingLabel() {
    return std::dynamic_pointer_cast<KXGUILabel>(
        ThinkingWidget(thinkingLabel, kLabelTemplate, "_ThinkingLabel"));
}

std::shared_ptr<KXGUILabel> Simulated::DynamicThinkingSkipLabel() {
    return std::dynamic_pointer_cast<KXGUILabel>(
        ThinkingWidget(thinkingSkipLabel, kLabelTemplate, "_ThinkingSkipLabel"));
}

std::shared_ptr<KXGUILabel> Simulated::DynamicThinkingSkipJjCounter() {
    return std::dynamic_pointer_cast<KXGUILabel>(
        ThinkingWidget(thinkingSkipJjCounter, kLabelTemplate, "_ThinkingSkipCounter"));
}

std::shared_ptr<KXGUIAtlasImage> Simulated::DynamicThinkingIcon() {
    std::shared_ptr<KXGUIElement> icon =
        ThinkingWidget(thinkingIcon, kIconTemplate, "_ThinkingIcon");
    if (!icon) return nullptr;
    // Set at every request, so a change of showUnavailableIcon takes effect the next time the icon
    // is asked for.
    if (auto unavailable = icon->FindChild("UnavailableIcon"))
        unavailable->SetActive(showUnavailableIcon);
    return std::dynamic_pointer_cast<KXGUIAtlasImage>(icon);
}

std::shared_ptr<KXGUIButton> Simulated::ThinkingGhostButton() {
    std::shared_ptr<KXGUIElement> button =
        ThinkingWidget(thinkingGhostButton, kGhostButtonTemplate, "_ThinkingGhostButton");
    if (!button) return nullptr;
    // ThinkingWidget has just activated the button; it stays active but is made invisible, on
    // reuse as well.
    button->SetVisible(false);
    return std::dynamic_pointer_cast<KXGUIButton>(button);
}

void Simulated::RemoveDynamicThinkingElements() {
    // The click handlers are dropped while the button can still be reached through its slot,
    // before the loop destroys it.
    if (auto button = std::dynamic_pointer_cast<KXGUIButton>(thinkingGhostButton))
        button->ClearClickEvents();
    // The list holds the addresses of the slots, so the reset empties the members themselves and
    // the next request builds a fresh widget.
    for (std::shared_ptr<KXGUIElement>* widget : {&thinkingIcon, &thinkingLabel, &thinkingSkipLabel,
                                                  &thinkingSkipJjCounter, &thinkingGhostButton}) {
        if (!*widget) continue;
        // A widget whose scene object is already gone has nothing to destroy; only its slot is
        // emptied.
        if ((*widget)->sceneObject()) {
            (*widget)->SetParent(nullptr);
            (*widget)->SetActive(false);
            platform::SceneObject::Destroy((*widget)->sceneObject());
        }
        widget->reset();
    }
}

// Keeps at most one effect request for the object. Switching on again while a handle is held
// changes nothing, and switching off always drops the handle, even with no particle manager.
void Simulated::EnableParticles(Simulation& simulation, bool particlesEnabled) {
    ParticleSystemManager* psm = simulation.particleSystemManager.get();
    if (!particlesEnabled) {
        // A one-shot request that went back to the pool by itself is no longer ours: its handle
        // is stale and withdraws nothing.
        if (psm && particlesRequest) psm->RemoveParticleSystemRequest(particlesRequest);
        particlesRequest.reset();
        return;
    }
    if (!psm || particlesRequest) return;
    Value stored;
    // An object with no "fx.producing" entry, or one without an effect name, simply has no
    // production effect.
    if (!Invariable().TryGetValue("fx.producing", stored)) return;
    auto templ = stored.AsObject<ParticleSystemManager::Request>();
    if (!templ || !templ->effectsName) return;
    particlesRequest = psm->RequestParticles(*templ->effectsName, templ->initialPriority,
                                             templ->subsequentPriority, templ->cyclingPeriod,
                                             particleSystemRequestDelegate);
    // The offset is worked out only once a request has been granted, and then kept for later ones.
    if (particlesRequest && !particleDisplayOffsetWorld)
        particleDisplayOffsetWorld =
            CameraOffsetToWorldVector(particleDisplayOffsetScreen, simulation.TheCamera());
}

}  // namespace town
