// What a world object's displays show: display and thought states, visibility, alpha, colour and
// the debug overlays.
#include <memory>

#include "content/EntityType.h"
#include "foundation/TextFormat.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/Paperdoll.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

// Given to the shadow again each time SetVisible shows it; SetAlpha does not touch the shadow.
constexpr float kDropShadowAlpha = 0.7f;

// A 3D offset stored under the key, or none (absent, null, or not a 3-vector).
std::optional<platform::Vector3> StoredOffset(const ReadOnlyIndexer& invariable,
                                              const std::string& key) {
    Value value;
    if (!invariable.TryGetValue(key, value)) return std::nullopt;
    if (auto v3 = value.AsObject<platform::Vector3>()) return *v3;
    return std::nullopt;
}

// A missing display counts as showing nothing, so callers need no null check.
bool ShowsState(const std::shared_ptr<IDisplayController>& display) {
    return display && display->GetDisplayState().has_value();
}

}  // namespace

// Passes the state through the modifier's format string. No state stays no state, and without a
// modifier the state comes back unchanged.
std::optional<std::string> Simulated::UseStateModifierString(
    const std::optional<std::string>& state) const {
    if (!state || !mStateModifierString) return state;
    return TextFormat::Format(*mStateModifierString, *state);
}

// Builds the final display name in three steps: the upgrade level may replace the state, the
// modifier wraps it, and the extension is appended last. The main display, the mesh lookup, the
// shadow and the debug overlays then all follow that one name.
void Simulated::DisplayState(const std::optional<std::string>& state) {
    std::optional<std::string> shown = state;
    const auto type = PropertyBag::GetNullable<int32_t>(Invariable(), "type");
    // A missing type compares unequal, so such an object keeps the state it was asked for.
    if (type == static_cast<int32_t>(EntityType::BUILDING) && HasEntity<ErectableDecorator>()) {
        const std::optional<int32_t> level = GetEntity<ErectableDecorator>()->UpgradeLevel();
        // A building at level 2 shows "upgrade2" whatever state was passed, also when none was.
        // Level 0 or no level leaves the request as it is.
        if (level && *level > 0) shown = "upgrade" + std::to_string(*level);
    }
    std::optional<std::string> name = UseStateModifierString(shown);
    if (name) *name += displayControllerExtension;
    if (displayController) displayController->DisplayState(name);
    if (name && displayController) {
        // The key holds the finished name: "upgrade2" with no modifier and an empty extension
        // reads "display.upgrade2.mesh_name". Without an entry both hitMeshName and the mesh stay
        // as they were.
        if (auto mesh = PropertyBag::GetNullable<std::string>(Invariable(),
                                                              "display." + *name + ".mesh_name")) {
            hitMeshName = mesh;
            // Comes after DisplayState, so the mesh is changed on a display that has already been
            // given the new state.
            displayController->ChangeMesh(name, mesh);
        }
    }
    if (dropShadowDisplayController) dropShadowDisplayController->SetVisible(name.has_value());
    if (KXSettings::DebugDisplayControllers()) {
        // Here the overlays depend on whether there is a state to show, whereas ShowDebugOverlays
        // goes by the visible field; whichever ran last decides.
        const bool shownNow = name.has_value();
        if (debugQuadHitBoxDisplayController)
            debugQuadHitBoxDisplayController->SetVisible(shownNow && debugHitBoxesVisible);
        if (debugAlignedBoxDisplayController)
            debugAlignedBoxDisplayController->SetVisible(shownNow && debugFootprintsVisible);
        if (debugThoughtBoxDisplayController)
            debugThoughtBoxDisplayController->SetVisible(shownNow && debugHitBoxesVisible &&
                                                         ShowsState(thoughtDisplayController));
    }
}

std::optional<std::string> Simulated::GetDisplayState() const {
    return displayController ? displayController->GetDisplayState() : std::nullopt;
}

// Gives the thought display, its mask and the item bubble the same state and adopts the bubble
// offset stored for that state. It does nothing unless both the thought and the item display
// exist.
void Simulated::DisplayThoughtState(const std::optional<std::string>& state,
                                    Simulation& simulation) {
    if (!thoughtDisplayController || !thoughtItemBubbleDisplayController) return;
    // Has to be read before the item gets its new state further down, or a bubble that is just
    // appearing would look as if it had been there already.
    const bool appearing = state && !thoughtItemBubbleDisplayController->GetDisplayState();
    thoughtDisplayController->DisplayState(state);
    if (appearing) {
        // Missing offsets must be filled before AnimateOtherControllers reads them. Placing the
        // bubble now spares it a wait for the next frame's placement.
        ComputeWorldOffsets(simulation);
        AnimateOtherControllers(simulation);
    }
    const ReadOnlyIndexer& invariable = Invariable();
    std::string key = "thought_display." + state.value_or("") + ".position_offset";
    // A state "hungry" looks for "thought_display.hungry.position_offset" first and falls back to
    // the default entry. If that is missing as well, the offset last used stays.
    if (!invariable.ContainsKey(key)) key = "thought_display.default.position_offset";
    if (auto offset = StoredOffset(invariable, key);
        offset && *offset != thoughtDisplayOffsetScreen) {
        // Both forms of the offset have to change together. ComputeWorldOffsets would not do it,
        // since it skips a world offset that is already filled.
        thoughtDisplayOffsetScreen = *offset;
        SetDisplayOffsetWorld(simulation);
    }
    if (thoughtMaskDisplayController) thoughtMaskDisplayController->DisplayState(state);
    thoughtItemBubbleDisplayController->DisplayState(state);
    if (KXSettings::DebugDisplayControllers() && debugThoughtBoxDisplayController) {
        // The thought's debug box is shown only along with the quad hit box, so the two appear as
        // one overlay.
        const bool hitBoxShown =
            debugQuadHitBoxDisplayController && debugQuadHitBoxDisplayController->Visible();
        debugThoughtBoxDisplayController->SetVisible(hitBoxShown &&
                                                     ShowsState(thoughtDisplayController));
    }
}

void Simulated::DisplayThoughtState(const std::optional<std::string>& overrideSubjectMaterial,
                                    const std::optional<std::string>& state,
                                    Simulation& simulation) {
    if (!thoughtDisplayController || !thoughtItemBubbleDisplayController) return;
    // The state goes first, because it also reaches the item display; the override material is
    // applied on top of it, and the item's state is then given once more.
    DisplayThoughtState(state, simulation);
    thoughtItemBubbleDisplayController->UpdateMaterialOrTexture(overrideSubjectMaterial);
    DisplayThoughtItemBubbleState(state, simulation);
}

void Simulated::DisplayThoughtItemBubbleState(const std::optional<std::string>& state,
                                              Simulation& simulation) {
    if (!thoughtItemBubbleDisplayController) return;
    // Taken before the state changes, since afterwards a first appearance could no longer be told
    // from a change of state.
    const bool appearing = state && !thoughtItemBubbleDisplayController->GetDisplayState();
    thoughtItemBubbleDisplayController->DisplayState(state);
    if (appearing) {
        ComputeWorldOffsets(simulation);
        AnimateOtherControllers(simulation);
    }
}

// Remembers the wish as well as applying it, because ShowDebugOverlays reads the visible field and
// must therefore run last.
void Simulated::SetVisible(bool value) {
    visible = value;
    if (displayController) displayController->SetVisible(value);
    if (dropShadowDisplayController) {
        dropShadowDisplayController->SetVisible(value);
        if (value) dropShadowDisplayController->SetAlpha(kDropShadowAlpha);
    }
    ShowDebugOverlays();
}

// Applies the two debug switches together with the object's own visibility. Without the debug
// setting it returns at once and leaves the overlays untouched, though the switches themselves are
// still stored by their setters.
void Simulated::ShowDebugOverlays() {
    if (!KXSettings::DebugDisplayControllers()) return;
    if (debugQuadHitBoxDisplayController)
        debugQuadHitBoxDisplayController->SetVisible(visible && debugHitBoxesVisible);
    if (debugAlignedBoxDisplayController) {
        debugAlignedBoxDisplayController->SetVisible(visible && debugFootprintsVisible);
        // The footprint plane is resized each time it is shown, as the object may have been
        // flipped since and then uses another box.
        if (visible && debugFootprintsVisible) UpdateDebugFootprint();
    }
    if (debugThoughtBoxDisplayController)
        debugThoughtBoxDisplayController->SetVisible(visible && debugHitBoxesVisible &&
                                                     ShowsState(thoughtDisplayController));
}

// An object without a display reports full opacity; Color reports white in the same case.
float Simulated::Alpha() const { return displayController ? displayController->Alpha() : 1.0f; }

// Thought displays that are hidden are skipped and keep their old alpha. The mask is reached only
// through a visible thought display, while the item bubble is tested by itself.
void Simulated::SetAlpha(float value) {
    if (displayController) displayController->SetAlpha(value);
    if (thoughtDisplayController && thoughtDisplayController->Visible()) {
        thoughtDisplayController->SetAlpha(value);
        if (thoughtMaskDisplayController && thoughtMaskDisplayController->Visible())
            thoughtMaskDisplayController->SetAlpha(value);
    }
    if (thoughtItemBubbleDisplayController && thoughtItemBubbleDisplayController->Visible())
        thoughtItemBubbleDisplayController->SetAlpha(value);
}

platform::Color Simulated::Color() const {
    return displayController ? displayController->Color() : platform::Color::white;
}

// Spreads the colour by the same rules as SetAlpha: the main display always, the bubble's parts
// only while visible.
void Simulated::SetColor(platform::Color value) {
    if (displayController) displayController->SetColor(value);
    if (thoughtDisplayController && thoughtDisplayController->Visible()) {
        thoughtDisplayController->SetColor(value);
        if (thoughtMaskDisplayController && thoughtMaskDisplayController->Visible())
            thoughtMaskDisplayController->SetColor(value);
    }
    if (thoughtItemBubbleDisplayController && thoughtItemBubbleDisplayController->Visible())
        thoughtItemBubbleDisplayController->SetColor(value);
}

// Affects only objects whose display is a Paperdoll; for others, or with no display, it does
// nothing. An object without an entity passes 0 as the definition id.
void Simulated::SetCostume(const CostumeManager::Costume* costume) {
    auto doll = std::dynamic_pointer_cast<Paperdoll>(displayController);
    if (!doll) return;
    doll->ApplyCostumeWithLOD(costume, entity ? entity->DefinitionId() : 0);
}

void Simulated::SetDebugHitBoxesVisible(bool value) {
    debugHitBoxesVisible = value;
    ShowDebugOverlays();
}

void Simulated::SetDebugFootprintsVisible(bool value) {
    debugFootprintsVisible = value;
    ShowDebugOverlays();
}

void Simulated::UpdateDebugFootprint() {
    // With both switches off the sprite is not shown, so the lookup and the resize are spared.
    if (!debugHitBoxesVisible && !debugFootprintsVisible) return;
    auto sprite = std::dynamic_pointer_cast<BasicSprite>(debugAlignedBoxDisplayController);
    if (!sprite) return;
    // A flipped object has its own stored box. If the one needed is missing, the sprite keeps its
    // previous size.
    auto ground =
        PropertyBag::GetObject<AlignedBox>(Invariable(), Flip() ? "footprint.flip" : "footprint");
    if (!ground) return;
    const float w = ground->Width();
    const float h = ground->ymax - ground->ymin;
    // The first argument is minus half the size: a footprint of 20 by 10 passes (-10, -5).
    sprite->Resize(platform::Vector2(-w / 2.0f, -h / 2.0f), w, h);
    simFlags |= FORCE_ANIMATE_FOOTPRINT;
}

}  // namespace town
