/*
 * Builds the tab entirely in the base constructor; DebugText supplies its printed form.
 */
#include "content/KXCommunityEventCategory.h"

namespace town {

KXCommunityEventCategory::KXCommunityEventCategory(const DictPtr& cat) : KXTabCategory(cat) {}

std::string KXCommunityEventCategory::ToString() const { return DebugText(*this); }

}  // namespace town
