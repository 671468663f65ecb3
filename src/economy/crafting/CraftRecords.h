// Start-up registration of the craft records' readers, and the building state they share.
#pragma once

namespace town {

class Simulated;
class Simulation;

// Installs the readers of "cs", "cf", "cc" and "lr" with the record registry; called by the
// layer hooks.
void RegisterCraftRecords();

// Puts a building straight into its behaviour state "reflecting", which picks the display of
// its crafting; a state table without it is logged and the building stays as it is.
void EnterReflectingState(Simulated& building, Simulation& simulation);

}  // namespace town
