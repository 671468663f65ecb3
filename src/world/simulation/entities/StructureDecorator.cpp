/*
 * Reads the ground footprint and placement flags from the invariable bag, with a fallback for each
 * flag but none for the footprint.
 */
#include "world/simulation/entities/StructureDecorator.h"

#include "foundation/Exception.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

AlignedBox StructureDecorator::Footprint() const {
    auto box = PropertyBag::GetObject<AlignedBox>(Invariable(), "footprint");
    // GetObject passes a stored null through as a null pointer, so it is caught before the
    // dereference below.
    if (!box) throw NullReferenceException("Property 'footprint' is null.");
    return *box;
}

bool StructureDecorator::Immobile() const {
    return PropertyBag::GetOr<bool>(Invariable(), "immobile", true);
}

bool StructureDecorator::ShareableSpace() const {
    return PropertyBag::GetOr<bool>(Invariable(), "shareable_space", false);
}

bool StructureDecorator::ShareableSpaceSnap() const {
    return PropertyBag::GetOr<bool>(Invariable(), "shareable_space_snap", false);
}

}  // namespace town
