// The interaction strip under the selected object and the pools of timebars and namebars.
#include <typeinfo>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Instantiator.h"
#include "session/Session.h"
#include "session/debug/DebugManager.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Strip buttons sit one unit of depth in front of the strip; a lone button is lifted into the
// middle of where the plate would be.
constexpr float kButtonY = -0.65f;
// Added to kButtonY for a single button: -0.65 + 0.3 puts it at -0.35.
constexpr float kSingleButtonLift = 0.3f;
constexpr float kButtonZ = -1.0f;
// The backing plate's height and its width per button, in pixels.
constexpr float kPlateHeight = 112.0f;
// Three controls give a plate of 306 by 112 pixels.
constexpr float kPlateWidthPerButton = 102.0f;

// Null when the element has no scene object or the object carries no atlas sprite. The pointer is
// borrowed from the object and is meant for immediate use, not for keeping.
ZNAtlasSprite* AtlasSpriteOf(const KXGUIElement& element) {
    platform::SceneObject* object = element.sceneObject();
    return object ? object->GetComponent<ZNAtlasSprite>().get() : nullptr;
}

// Shows the frame of that name from the atlas the sprite already draws from.
void ShowFrame(ZNAtlasSprite& sprite, const std::string& texture) {
    sprite.SetUVs(*sprite.LoadSpriteFromAtlas(texture, sprite.atlasIndex));
}

// Switches the scene object directly instead of calling the element's own SetActive. An element
// without an object is left alone.
void Deactivate(KXGUIElement& element) {
    if (platform::SceneObject* object = element.sceneObject()) object->SetActive(false);
}

void Activate(KXGUIElement& element) {
    if (platform::SceneObject* object = element.sceneObject()) object->SetActive(true);
}

}  // namespace

// --- The strip -----------------------------------------------------------------------------

std::shared_ptr<KXGUIElement> KXUIBuilder::CreateInteractionStripCache() {
    // Makes the strip and, from the one button in its template, a copy for each texture in the
    // control map. Everything starts inactive; MakeGenericInteractionStrip later picks the copies
    // it needs and ReleaseInteractionStrip puts them back.
    std::shared_ptr<KXGUIElement> strip = InstantiateElement(kInteractionStripTemplate);
    if (!strip) return nullptr;
    // The cast selects the overload that takes an element, which a bare nullptr does not name.
    strip->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
    Deactivate(*strip);
    std::shared_ptr<KXGUIElement> standIn =
        strip->FindChild(InteractionStripButtonInfo::PREFAB_NAME);
    platform::SceneObject* standInObject = standIn ? standIn->sceneObject() : nullptr;
    if (!standInObject) {
        MVUtils::ErrorLog("Interaction strip without its button " +
                          std::string(InteractionStripButtonInfo::PREFAB_NAME));
        // The strip is still returned, with an empty button map. Building a strip from it then
        // logs each button as missing and goes on.
        return strip;
    }
    for (const auto& [type, texture] : controlToTextureMap) {
        // The instantiator takes a shared pointer, which shared_from_this gets from the raw one
        // without creating a second owner.
        platform::SceneObjectPtr copy =
            platform::Instantiator::Instantiate(standInObject->shared_from_this());
        std::shared_ptr<KXGUIButton> button = copy ? copy->GetComponent<KXGUIButton>() : nullptr;
        if (!button) continue;
        if (ZNAtlasSprite* sprite = AtlasSpriteOf(*button)) ShowFrame(*sprite, texture);
        copy->SetActive(false);
        button->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
        // Keyed by texture, not by control type, because the strip's infos carry only the texture
        // name.
        sInteractionStripButtons[texture] = button;
    }
    return strip;
}

std::shared_ptr<KXGUIElement> KXUIBuilder::MakeGenericInteractionStrip(
    Session* session, uint32_t ownerDid, const std::vector<InteractionStripButtonInfo>& infos) {
    // A strip destroyed with its scene is made anew, with new buttons.
    if (!sInteractionStrip || !sInteractionStrip->sceneObject() ||
        sInteractionStrip->sceneObject()->IsDestroyed()) {
        // The old buttons are dropped before the new ones are made. Otherwise a texture whose copy
        // fails this time would keep its old entry.
        sInteractionStripButtons.clear();
        sInteractionStrip = CreateInteractionStripCache();
    }
    if (!sInteractionStrip) return nullptr;
    Activate(*sInteractionStrip);
    auto standIn = std::dynamic_pointer_cast<KXGUIImage>(
        sInteractionStrip->FindChild(InteractionStripButtonInfo::PREFAB_NAME));
    float width = 0.0f;
    if (standIn) {
        standIn->SetActive(false);
        width = static_cast<float>(standIn->Width()) * 0.01f;
    }
    const float step = width + 0.01f;
    const auto count = static_cast<float>(infos.size());
    float x = -0.5f * step * (count - 1.0f);
    const float y = infos.size() == 1 ? kButtonY + kSingleButtonLift : kButtonY;
    for (const InteractionStripButtonInfo& info : infos) {
        auto found = sInteractionStripButtons.find(info.textureToUse);
        if (found == sInteractionStripButtons.end() || !found->second || !info.control) {
            MVUtils::ErrorLog("Interaction strip has no button " + info.textureToUse);
            // A missing button still uses up its place, so the others stay where the count put
            // them and a gap shows in the row.
            x += step;
            continue;
        }
        const std::shared_ptr<KXGUIButton>& button = found->second;
        IControlBinding& control = *info.control;
        Activate(*button);
        button->SetSessionActionId(control.DecorateSessionActionId(ownerDid));
        button->SetParent(sInteractionStrip.get());
        // The button is shared by successive strips. ReleaseInteractionStrip clears its click
        // events, so release has to come before the button serves another object.
        button->AddClickEvent(InteractionStripButtonHandlerClosure(session, control.Action()));
        // Set after SetParent, because the position is relative to the strip.
        if (platform::Transform* node = button->tform()) node->SetLocalPosition({x, y, kButtonZ});
        button->ResetSize();
        control.SetDynamicButton(button);
        if (auto label = std::dynamic_pointer_cast<KXGUILabel>(button->FindChild("label"))) {
            // Switched off first, since the shared button may still show the text of the control
            // that used it last. It comes back on only if this control has a label.
            label->SetActive(false);
            if (const std::optional<std::string>& text = control.Label()) {
                label->SetText(*text);
                label->SetActive(true);
            }
        }
        x += step;
    }
    return sInteractionStrip;
}

std::shared_ptr<KXGUIElement> KXUIBuilder::MakeAndAddInteractionStrip(Session* session,
                                                                      uint32_t ownerDid,
                                                                      KXGUIElement* parent,
                                                                      const ControlSet& controls) {
    std::vector<InteractionStripButtonInfo> infos;
    infos.reserve(controls.size());
    for (const std::shared_ptr<IControlBinding>& control : controls) {
        if (!control) continue;
        auto texture = controlToTextureMap.find(std::type_index(typeid(*control)));
        // Looks up the dynamic type of the control, not the interface, so a derived control needs
        // an entry of its own in the map even when its base class has one.
        if (texture == controlToTextureMap.end()) {
            MVUtils::ErrorLog(std::string("Interaction strip: no texture for the control ") +
                              typeid(*control).name());
            continue;
        }
        infos.push_back({texture->second, control});
    }
    std::shared_ptr<KXGUIElement> strip = MakeGenericInteractionStrip(session, ownerDid, infos);
    if (!strip) return nullptr;
    // The strip is shared, and an earlier call with a single control may have hidden it, so it is
    // made visible before the count is looked at.
    strip->SetVisible(true);
    // One control or none needs no plate. From two on the plate grows with the count: two controls
    // give 204 by 112 pixels.
    if (controls.size() < 2) {
        strip->SetVisible(false);
    } else if (ZNAtlasSprite* plate = AtlasSpriteOf(*strip)) {
        plate->SetSize({kPlateWidthPerButton * static_cast<float>(controls.size()), kPlateHeight});
    }
    strip->SetParent(parent);
    // Relative to the parent set just before, one unit of depth in front of it.
    if (platform::Transform* node = strip->tform()) node->SetLocalPosition({0.0f, 0.0f, -1.0f});
    return strip;
}

std::function<void()> KXUIBuilder::InteractionStripButtonHandlerClosure(Session* session,
                                                                        SessionAction action) {
    // The action is moved into the closure, but the session is held as a plain pointer and must
    // live as long as the button can be clicked. A null session or an empty action makes the click
    // do nothing.
    return [session, action = std::move(action)] {
        if (session && action) action(*session);
    };
}

void KXUIBuilder::ReleaseInteractionStrip(const std::shared_ptr<KXGUIElement>& strip) {
    if (strip) strip->MuteButtons(false);
    // Goes through the whole cache, not just the buttons last shown, since no record is kept of
    // which ones were used. For the idle ones this changes nothing that matters.
    for (const auto& [texture, button] : sInteractionStripButtons) {
        // Buttons that went with their scene are skipped; the next MakeGenericInteractionStrip
        // replaces them along with the strip.
        if (!button || !button->sceneObject() || button->sceneObject()->IsDestroyed()) continue;
        button->ClearClickEvents();
        button->SetParent(nullptr);
        Deactivate(*button);
    }
    // Comes after the loop, so the buttons are put back even when the strip passed in is null or
    // already destroyed.
    if (!strip || !strip->sceneObject() || strip->sceneObject()->IsDestroyed()) return;
    strip->SetParent(nullptr);
    Deactivate(*strip);
}

void KXUIBuilder::UpdateAcceptPlacementButton(KXGUIButton* button, Session* session) {
    const std::shared_ptr<DebugManager>& debug = Session::TheDebugManager();
    // With the debug switch on, placement is not queried and the button always looks enabled.
    if (debug && debug->debugPlaceObjects) {
        UpdateButton(button, true);
        return;
    }
    Game* game = session ? session->TheGame().get() : nullptr;
    Simulated* selected = game ? game->selected : nullptr;
    // With nothing selected or no simulation there is no answer to show, so the button keeps its
    // present look.
    if (!selected || !game->simulation) return;
    // Only INVALID dims the button; the other results of the query count as allowed.
    UpdateButton(button, game->simulation->PlacementQuery(*selected, false) !=
                             Simulation::Placement::RESULT::INVALID);
}

// Changes the alpha and nothing else. The click events stay attached, so a dimmed look does not by
// itself stop a click.
void KXUIBuilder::UpdateButton(KXGUIButton* button, bool enabled) {
    if (!button) return;
    if (ZNAtlasSprite* sprite = AtlasSpriteOf(*button))
        sprite->SetAlpha(enabled ? ENABLED_ALPHA : DISABLED_ALPHA);
}

// A missing parent, child or sprite leaves everything as it was, without a log entry. The new
// frame has to be in the atlas the sprite already uses.
void KXUIBuilder::SwapButtonTexture(KXGUIElement* parent, const std::string& buttonName,
                                    const std::string& textureToUse) {
    if (!parent) return;
    std::shared_ptr<KXGUIElement> child = parent->FindChild(buttonName);
    if (ZNAtlasSprite* sprite = child ? AtlasSpriteOf(*child) : nullptr)
        ShowFrame(*sprite, textureToUse);
}

// --- The bar pools -------------------------------------------------------------------------

namespace {

// A bar kept for later: unmuted, under the main view, inactive.
void Stow(KXGUIElement& bar) {
    // A destroyed bar has nothing left to unmute or move. TakeBar tests for this again before it
    // hands a bar out.
    if (bar.IsDestroyed()) return;
    bar.MuteButtons(false);
    bar.SetParent(nullptr);
    Deactivate(bar);
}

template <class Bar>
std::shared_ptr<Bar> MakeBar(const char* path, bool stowed) {
    // With stowed true the bar is parked inactive for the pool; with false it is left as the
    // template made it, for immediate use.
    std::shared_ptr<Bar> bar = KXUIBuilder::InstantiateScreen<Bar>(path);
    if (bar && stowed) {
        bar->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
        Deactivate(*bar);
    }
    return bar;
}

// A bar out of the pool, made on first use with the bars made in advance; null without a GUI
// or the template. A pool whose bars went with their scene is made anew.
template <class Bar>
std::shared_ptr<Bar> TakeBar(std::shared_ptr<MVPool<std::shared_ptr<Bar>>>& pool,
                             const char* path) {
    if (!KXGUI::GetInstance()) return nullptr;
    // The first pass may meet a pool whose bars were destroyed with their scene. It drops that
    // pool, and the second pass builds a new one. If that gives no usable bar either, the result
    // is null instead of an endless loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pool) {
            // Made before the pool, as a test of the template: if it fails, no pool is created and
            // a later call can try again.
            std::shared_ptr<Bar> first = MakeBar<Bar>(path, true);
            if (!first) return nullptr;
            // The pool is asked for one bar fewer because the first is added just below. With a
            // pool size of 5 that is 4 made here plus the one already there.
            pool = MVPool<std::shared_ptr<Bar>>::CreatePool(
                KXUIBuilder::kBarPoolSize - 1, [path] { return MakeBar<Bar>(path, true); });
            pool->AllocateToPool([&first] { return first; });
        }
        std::shared_ptr<Bar> bar = pool->Create([path] { return MakeBar<Bar>(path, false); });
        if (bar && !bar->IsDestroyed() && bar->sceneObject()) return bar;
        // One dead bar condemns the whole pool, as its bars are taken to have shared the same
        // scene.
        pool.reset();
    }
    return nullptr;
}

template <class Bar>
void ReleaseBar(const std::shared_ptr<MVPool<std::shared_ptr<Bar>>>& pool,
                const std::shared_ptr<Bar>& bar) {
    if (!bar) return;
    // Stowed before it goes back, so a bar in the pool is inactive and no longer hangs under its
    // host. This happens even when there is no pool to take it.
    Stow(*bar);
    if (pool) pool->Release(bar);
}

template <class Bar>
void ReleaseBars(const std::shared_ptr<MVPool<std::shared_ptr<Bar>>>& pool) {
    if (!pool) return;
    // Each bar is stowed as the pool lets go of it. The pool pointer itself is not reset, so the
    // next TakeBar still asks the same pool.
    pool->Clear([](const std::shared_ptr<Bar>& bar) {
        if (bar) Stow(*bar);
    });
}

}  // namespace

std::shared_ptr<KXGUITimebar> KXUIBuilder::MakeAndAddTimebar(
    Session* session, KXGUIElement* parent, uint32_t ownerDid, const std::string& description,
    uint64_t completeTime, uint64_t totalTime, float duration,
    const std::shared_ptr<Cost>& rushCost, Handler onRush, BarHostPosition hPosition,
    Handler onFinish, const std::vector<int32_t>& pTaskCharacterDIDs,
    std::function<void(int32_t)> pTaskCharacterClicked, Handler onWatchAd) {
    std::shared_ptr<KXGUITimebar> bar = TakeBar(sTimebarPool, kTimebarTemplate);
    if (!bar) return nullptr;
    Activate(*bar);
    // The position callback is copied, not moved like the other handlers, because it is called
    // again below. An empty character list is passed as null; otherwise Setup gets the address of
    // the caller's vector, which is good only while that vector lives.
    bar->Setup(session, ownerDid, description, completeTime, totalTime, duration, rushCost,
               std::move(onRush), hPosition, std::move(onFinish),
               pTaskCharacterDIDs.empty() ? nullptr : &pTaskCharacterDIDs,
               std::move(pTaskCharacterClicked), std::move(onWatchAd));
    bar->SetParent(parent, false);
    // From the next frame on the bar places itself by screen position.
    if (platform::Transform* node = bar->tform(); node && hPosition)
        node->SetLocalPosition(hPosition());
    return bar;
}

void KXUIBuilder::ReleaseTimebar(const std::shared_ptr<KXGUITimebar>& timebar) {
    ReleaseBar(sTimebarPool, timebar);
}

void KXUIBuilder::ReleaseTimebars() { ReleaseBars(sTimebarPool); }

std::shared_ptr<KXGUINamebar> KXUIBuilder::MakeAndAddNamebar(
    Session* session, KXGUIElement* parent, const std::string& name, BarHostPosition hPosition,
    Handler onFinish, const std::vector<int32_t>& pTaskCharacterDIDs,
    std::function<void(int32_t)> pTaskCharacterClicked) {
    std::shared_ptr<KXGUINamebar> bar = TakeBar(sNamebarPool, kNamebarTemplate);
    if (!bar) return nullptr;
    Activate(*bar);
    // Same conventions as for the timebar: the position callback is copied for use below, and an
    // empty character list becomes null.
    bar->Setup(session, name, hPosition, std::move(onFinish),
               pTaskCharacterDIDs.empty() ? nullptr : &pTaskCharacterDIDs,
               std::move(pTaskCharacterClicked));
    bar->SetParent(parent, false);
    // Unlike the timebar, which starts from a local position, the namebar is placed by screen
    // position straight away, using only x and y.
    if (hPosition) {
        const platform::Vector3 at = hPosition();
        bar->SetScreenPosition(at.x, at.y);
    }
    return bar;
}

// The caller should drop its own pointer after this, because the same bar may be handed to another
// host by the next MakeAndAddNamebar.
void KXUIBuilder::ReleaseNamebar(const std::shared_ptr<KXGUINamebar>& namebar) {
    ReleaseBar(sNamebarPool, namebar);
}

void KXUIBuilder::ReleaseNamebars() { ReleaseBars(sNamebarPool); }

}  // namespace town
