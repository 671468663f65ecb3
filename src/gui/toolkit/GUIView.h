// Base of the GUI views: the GUI's resolution factor and the per-view portal.
#pragma once

namespace town {

class GUIView {
  public:
    GUIView() = default;
    virtual ~GUIView() = default;
    GUIView(const GUIView&) = delete;
    GUIView& operator=(const GUIView&) = delete;

    // The last factor computed; -1 when not computed. Nothing reads it instead of computing.
    static float RESOLUTION_FACTOR;

    // The GUI's scale of the screen against the 800 x 600 design resolution, computed afresh
    // (single precision) and kept in RESOLUTION_FACTOR: the height ratio when the screen grows
    // at least as much in height as in width, else the width ratio; on screens taller than 1153
    // pixels it is further multiplied by height / 1153. Never consults the quality settings.
    static float ResolutionScaleFactor();
    // RESOLUTION_FACTOR = -1.
    static void ResetResolutionFactor();

    // Recomputes the view's portal for the current resolution factor; the base view has no
    // camera of its own yet.
    virtual void ResizePortal() {}
};

}  // namespace town
