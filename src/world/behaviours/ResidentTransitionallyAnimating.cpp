#include "world/behaviours/ResidentTransitionallyAnimating.h"

namespace town {

using Resident = Simulated::Resident;

void Resident::TransitionallyAnimating::Enter(Simulation&, Simulated&) {}
void Resident::TransitionallyAnimating::Leave(Simulation&, Simulated&) {}

}  // namespace town
