// Mirroring a world object: its footprint and its main display swap to their flipped forms.
#include <string>

#include "presentation/IDisplayController.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

// The screen offset under key when it holds one (a 3-vector, or a 2-vector with z 0); none for
// an absent or empty key; another kind is a cast error naming the key.
std::optional<platform::Vector3> OffsetIfGiven(const ReadOnlyIndexer& invariable,
                                               std::string_view key) {
    Value value;
    if (!invariable.TryGetValue(key, value)) return std::nullopt;
    if (auto v3 = value.AsObject<platform::Vector3>()) return *v3;
    if (auto v2 = value.AsObject<platform::Vector2>()) return platform::Vector3(v2->x, v2->y, 0);
    PropertyBag::ThrowCast(key, value, "Vector3");
}

// A display state name without its last "." part ("default.flip" gives "default").
std::optional<std::string> WithoutExtension(const std::optional<std::string>& state) {
    if (!state) return state;
    const size_t dot = state->rfind('.');
    return dot == std::string::npos ? *state : state->substr(0, dot);
}

}  // namespace

void Simulated::SetFlip(bool value) {
    displayControllerFlipped = value;
    const std::optional<std::string> shown =
        WithoutExtension(displayController ? displayController->GetDisplayState() : std::nullopt);
    const ReadOnlyIndexer& invariable = Invariable();
    const char* footprintKey = nullptr;
    if (value) {
        if (displayController) displayController->SetDefaultDisplayState("default.flip");
        if (auto offset = OffsetIfGiven(invariable, "display.default.flip.position_offset"))
            displayOffsetScreen = *offset;
        displayControllerExtension = DC_EXT_FLIP;
        footprintKey = "footprint.flip";
    } else {
        if (auto offset = OffsetIfGiven(invariable, "display.position_offset"))
            displayOffsetScreen = *offset;
        if (displayController) displayController->SetDefaultDisplayState("default");
        displayControllerExtension = DC_EXT_NONE;
        footprintKey = "footprint";
    }
    // An absent key is a lookup error; a value that is no box leaves the object without one.
    auto ground = invariable.Item(footprintKey).AsObject<AlignedBox>();
    footprint = ground ? std::optional<AlignedBox>(*ground) : std::nullopt;
    DisplayState(shown);
    UpdateBoxes();
    UpdateDebugFootprint();
}

}  // namespace town
