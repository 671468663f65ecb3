/*
 * Forwards each scale-service call to the GUIView static that does the work, keeping no state of
 * its own.
 */
#include "gui/toolkit/ToolkitGuiScale.h"

#include "gui/toolkit/GUIView.h"

namespace town {

float ToolkitGuiScale::ResolutionFactor() { return GUIView::ResolutionScaleFactor(); }

void ToolkitGuiScale::ResetResolutionFactor() { GUIView::ResetResolutionFactor(); }

void ToolkitGuiScale::ResizeOpenViews() { GUIView::ResizeOpenViews(); }

}  // namespace town
