#include "presentation/PresentationBuildingLooks.h"

#include "presentation/KXCamera.h"

namespace town {

PresentationBuildingLooks::PresentationBuildingLooks()
    : cameraBillboard_(&KXCamera::BillboardDefinition) {}

}  // namespace town
