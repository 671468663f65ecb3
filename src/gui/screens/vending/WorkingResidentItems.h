// Fills the strip of residents working at a building, shared by the vendor and crafting windows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace town {

class KXGUICharacterArrowList;
class Session;

// No dids hide the strip; else one unlocked item per resident (its quest-reminder icon), those
// still walking to the building ignored, the first selected, taps reported by did.
void FillWorkingResidentStrip(Session* session, KXGUICharacterArrowList* strip,
                              const std::vector<int32_t>& dids,
                              std::function<void(int32_t)> clicked);

}  // namespace town
