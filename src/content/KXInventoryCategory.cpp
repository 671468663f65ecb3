/*
 * Leaves all field reading to the base constructor and printing to DebugText.
 */
#include "content/KXInventoryCategory.h"

namespace town {

KXInventoryCategory::KXInventoryCategory(const DictPtr& cat) : KXTabCategory(cat) {}

std::string KXInventoryCategory::ToString() const { return DebugText(*this); }

}  // namespace town
