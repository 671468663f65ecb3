// A world object's per-frame drawing: the first-frame set-up, placement at rest or between two
// positions, the thought bubble, the debug overlays and the tap bounce.
#include "foundation/CommonUtils.h"
#include "foundation/PeriodicPattern.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/services/Clock.h"
#include "presentation/IDisplayController.h"
#include "presentation/SplineInterpolator.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedAnimated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

platform::Vector3 Ground(const platform::Vector2& p) { return platform::Vector3(p.x, p.y, 0.0f); }

// The midpoint of the box on the ground plane: x from 10 to 30 and y from 0 to 20 give (20, 10,
// 0).
platform::Vector3 BoxCentre(const AlignedBox& box) {
    return platform::Vector3((box.xmin + box.xmax) / 2.0f, (box.ymin + box.ymax) / 2.0f, 0.0f);
}

// The per-frame update when the display's flags ask for it, then SWITCHED_STATE cleared.
void UpdateByFlags(IDisplayController& display, Simulation& simulation) {
    const DisplayControllerFlags flags = display.Flags();
    if (!HasAnyFlag(flags,
                    DisplayControllerFlags::SWITCHED_STATE | DisplayControllerFlags::NEED_UPDATE))
        return;
    display.OnUpdate(simulation.TheCamera(), simulation.particleSystemManager.get());
    // The flags are read afresh, not taken from the copy above, so that bits OnUpdate changed are
    // kept. NEED_UPDATE is not cleared here.
    display.SetFlags(display.Flags() & ~DisplayControllerFlags::SWITCHED_STATE);
}

// The bounce's clock: the process's real time, except on an engine run on a fixed frame step
// (scripted runs), whose frames it follows so that a scripted tap bounces alike on every machine.
double LocalNow() {
    platform::Engine* engine = platform::Engine::Current();
    // With no current engine, or one on another kind of clock, the process clock below is used.
    // The start times and the elapsed times both come from this function, so the two clocks must
    // not be mixed within one bounce.
    if (engine && dynamic_cast<const platform::FixedStepClock*>(&engine->clock()))
        return engine->realtimeSinceStartup();
    return platform::Clock::RealtimeSinceStartup();
}

}  // namespace

void Simulated::FirstAnimate(Simulation& simulation) {
    ComputeWorldOffsets(simulation);
    simFlags &= ~static_cast<uint32_t>(FIRST_ANIMATE);
}

// Fills only the offsets that are still empty, so repeated calls are cheap and a value once set is
// kept even if the camera or the screen offset changes later. Whoever changes a screen offset has
// to assign the world offset again, as FlipWarp and SetDisplayOffsetWorld do.
void Simulated::ComputeWorldOffsets(Simulation& simulation) {
    const platform::Camera* camera = simulation.TheCamera();
    if (!displayOffsetWorld)
        displayOffsetWorld = CameraOffsetToWorldVector(displayOffsetScreen, camera);
    if ((simFlags & BUILDING_ANIM_PATH) && !textureOriginWorld) {
        textureOriginWorld = textureOriginScreen == platform::Vector3::zero
                                 ? platform::Vector3::zero
                                 : CameraOffsetToWorldVector(textureOriginScreen, camera);
    }
    if (thoughtDisplayController) {
        // One unit towards the camera.
        const platform::Vector3 towards =
            -CameraOffsetToWorldVector(platform::Vector3(0.0f, 0.0f, 1.0f), camera);
        if (!thoughtDisplayOffsetWorld)
            thoughtDisplayOffsetWorld =
                CameraOffsetToWorldVector(thoughtDisplayOffsetScreen, camera);
        // The item and mask offsets are relative to the thought display, not to the object. The
        // item lies one unit nearer the camera than the thought display and the mask two, which
        // fixes their depth order apart from their own screen offsets.
        if (thoughtItemBubbleDisplayController && !thoughtItemBubbleDisplayOffsetWorld)
            thoughtItemBubbleDisplayOffsetWorld =
                CameraOffsetToWorldVector(thoughtItemBubbleDisplayOffsetScreen, camera) + towards;
        if (!thoughtMaskDisplayOffsetWorld)
            thoughtMaskDisplayOffsetWorld =
                CameraOffsetToWorldVector(thoughtMaskDisplayOffsetScreen, camera) + towards * 2.0f;
    }
}

// On the building path the display sits at the centre of its box and is not interpolated;
// otherwise it glides between the last two positions. The world offsets must have been filled by
// ComputeWorldOffsets beforehand.
void Simulated::Animate(Simulation& simulation) {
    if (simFlags & BUILDING_ANIM_PATH) {
        platform::Vector3 extra = platform::Vector3::zero;
        if (simFlags & FORCE_ANIMATE_ACTION) {
            // An action that is not Animated, or no action, leaves the extra offset at zero.
            if (auto* animated = dynamic_cast<Animated*>(action))
                extra = animated->Animate(simulation, *this);
        }
        if ((simFlags & FORCE_ANIMATE_FOOTPRINT) && footprintDisplayController)
            PlaceFootprintSprite();
        if (displayController) {
            displayController->SetPosition(
                BoxCentre(Box()) + Computed(displayOffsetWorld, "displayOffsetWorld") -
                Computed(textureOriginWorld, "textureOriginWorld") + extra);
        }
    } else {
        const platform::Vector2& previous = PreviousPosition();
        // Blends the previous and current simulation positions by the interpolant: from x 10 to x
        // 20 at 0.25 the object is drawn at 12.5.
        const platform::Vector2 p = previous + (Position() - previous) * simulation.Interpolant();
        const platform::Vector3 at = Ground(p) + Computed(displayOffsetWorld, "displayOffsetWorld");
        if (displayController) displayController->SetPosition(at);
        if (dropShadowDisplayController) dropShadowDisplayController->SetPosition(at);
    }
    // Each of the three sets the display's whole scale, so when several flags are on, the later
    // one decides what is seen in this frame.
    if (simFlags & FORCE_ANIMATE_BOUNCE) AnimateBounce(simulation);
    if (simFlags & FORCE_ANIMATE_BOUNCE_START) AnimateBounceStart(simulation);
    if (simFlags & FORCE_ANIMATE_BOUNCE_END) AnimateBounceEnd(simulation);
}

// Places the bubble from the main display's current position, so it has to run after Animate to
// follow this frame's movement. Nothing moves unless both the thought and the item display exist
// and the thought display is visible.
void Simulated::AnimateOtherControllers(Simulation& simulation) {
    if (!thoughtDisplayController || !thoughtItemBubbleDisplayController) return;
    if (!HasAnyFlag(thoughtDisplayController->Flags(),
                    DisplayControllerFlags::VISIBLE_AND_VALID_STATE))
        return;
    const auto t = static_cast<float>(simulation.Time());
    // The bob shifts the thought display along z; the mask and the item inherit it because they
    // are placed from the same point.
    const float bob = periodicMovement ? periodicMovement->ValueAtTime(t) : 0.0f;
    const platform::Vector3 main =
        displayController ? displayController->Position() : platform::Vector3::zero;
    const platform::Vector3 pos = main +
                                  Computed(thoughtDisplayOffsetWorld, "thoughtDisplayOffsetWorld") +
                                  platform::Vector3(0.0f, 0.0f, bob);
    thoughtDisplayController->SetPosition(pos);
    if (thoughtMaskDisplayController) {
        thoughtMaskDisplayController->SetPosition(
            pos + Computed(thoughtMaskDisplayOffsetWorld, "thoughtMaskDisplayOffsetWorld"));
        UpdateByFlags(*thoughtMaskDisplayController, simulation);
    }
    IDisplayController& item = *thoughtItemBubbleDisplayController;
    // The mask has been placed and updated by now, so a hidden item holds back only its own
    // placement, scale and update.
    if (!HasAnyFlag(item.Flags(), DisplayControllerFlags::VISIBLE_AND_VALID_STATE)) return;
    item.SetPosition(
        pos + Computed(thoughtItemBubbleDisplayOffsetWorld, "thoughtItemBubbleDisplayOffsetWorld"));
    // The pulse is the product of two periodic curves, for example 1.2 times 0.5 gives 0.6 on
    // every axis. It also needs periodicMovement to be set, though its value is not used here.
    if (periodicMovement && thoughtItemBubbleScalingMajor && thoughtItemBubbleScalingMinor) {
        const float s = thoughtItemBubbleScalingMajor->ValueAtTime(t) *
                        thoughtItemBubbleScalingMinor->ValueAtTime(t);
        item.SetScale(platform::Vector3(s, s, s));
    }
    UpdateByFlags(item, simulation);
}

void Simulated::AnimateDebugHitBox(Simulation& simulation) {
    if (debugQuadHitBoxDisplayController && displayController) {
        // The hit box follows the position the display was given, offsets included, while the
        // footprint box below follows the bare interpolated ground position.
        debugQuadHitBoxDisplayController->SetPosition(displayController->Position());
        debugQuadHitBoxDisplayController->OnUpdate(simulation.TheCamera(),
                                                   simulation.particleSystemManager.get());
    }
    if (debugAlignedBoxDisplayController) {
        const platform::Vector2& previous = PreviousPosition();
        debugAlignedBoxDisplayController->SetPosition(
            Ground(previous + (Position() - previous) * simulation.Interpolant()));
    }
    if (debugThoughtBoxDisplayController && thoughtDisplayController &&
        thoughtDisplayController->GetDisplayState())
        debugThoughtBoxDisplayController->SetPosition(thoughtDisplayController->Position());
}

// Puts the display where the building path of Animate would, but without the action's extra
// offset. The texture origin is subtracted only on request, so callers that have not filled it
// must pass false.
void Simulated::PlaceAtRest(bool withTextureOrigin) {
    if (!displayController) return;
    platform::Vector3 at = BoxCentre(Box()) + Computed(displayOffsetWorld, "displayOffsetWorld");
    if (withTextureOrigin) at -= Computed(textureOriginWorld, "textureOriginWorld");
    displayController->SetPosition(at);
}

void Simulated::PlaceFootprintSprite() {
    if (!footprintDisplayController) return;
    const platform::Vector2& snap = SnapPosition();
    // The sprite goes half its width and height beyond the snap position: a snap at (10, 20) with
    // a plane of 8 by 4 gives (14, 22). The plane must therefore have its final size before this
    // is called.
    footprintDisplayController->SetPosition(
        platform::Vector3(snap.x + footprintDisplayController->Width() / 2.0f,
                          snap.y + footprintDisplayController->Height() / 2.0f, 0.0f));
}

void Simulated::EnableAnimateAction(bool enable) {
    if (enable) {
        simFlags |= FORCE_ANIMATE_ACTION;
        return;
    }
    // Once the flag is off the action no longer supplies its offset, so the display is put back at
    // once; otherwise the last offset would stay until the next placement.
    simFlags &= ~static_cast<uint32_t>(FORCE_ANIMATE_ACTION);
    PlaceAtRest(true);
}

void Simulated::FlipWarp(Simulation& simulation) {
    const bool footprintShown = (simFlags & FORCE_ANIMATE_FOOTPRINT) != 0;
    // The flags are replaced, not masked: a running bounce, FORCE_ANIMATE_ACTION and FIRST_ANIMATE
    // are all dropped, and the footprint flag alone is carried over.
    simFlags = BUILDING_ANIM_PATH | (footprintShown ? FORCE_ANIMATE_FOOTPRINT : 0u);
    if (footprintShown) PlaceFootprintSprite();
    // Assigned outright, because ComputeWorldOffsets would keep the value already there.
    displayOffsetWorld = CameraOffsetToWorldVector(displayOffsetScreen, simulation.TheCamera());
    PlaceAtRest(false);
}

// Converts the thought bubble's screen offset, not the main display's, and overwrites the stored
// world value. DisplayThoughtState calls it after changing that screen offset.
void Simulated::SetDisplayOffsetWorld(Simulation& simulation) {
    thoughtDisplayOffsetWorld =
        CameraOffsetToWorldVector(thoughtDisplayOffsetScreen, simulation.TheCamera());
}

// Only marks the bounce and notes its start; Animate draws it frame by frame. A call during a
// running bounce starts it again from the beginning.
void Simulated::Bounce() {
    simFlags |= FORCE_ANIMATE_BOUNCE;
    bounceStartTime = LocalNow();
}

void Simulated::BounceStart() {
    simFlags |= FORCE_ANIMATE_BOUNCE_START;
    bounceStartStartTime = LocalNow();
}

void Simulated::BounceEnd() {
    simFlags |= FORCE_ANIMATE_BOUNCE_END;
    bounceEndStartTime = LocalNow();
}

// Plays the closing bounce for an object whose opening bounce has drawn at least one frame. If the
// closing one is already running it is left alone, since calling BounceEnd again would reset its
// start time.
void Simulated::BounceCleanup() {
    if (calledBounceStart && !(simFlags & FORCE_ANIMATE_BOUNCE_END)) BounceEnd();
}

void Simulated::AnimateScaleAndFlip(platform::Vector3 scale) {
    if (CommonUtils::IsNonScalingDevice() || !displayController) return;
    // A flipped object is mirrored by a negative x scale, so (1.1, 0.9, 1) becomes (-1.1, 0.9, 1).
    // Setting the scale without this sign would turn the object back.
    displayController->SetScale(platform::Vector3(Flip() ? -scale.x : scale.x, scale.y, scale.z));
}

bool Simulated::RunBounce(const SplineInterpolator& spline, double startTime) {
    // The subtraction is done in double and only the small difference is narrowed to float, which
    // keeps precision when the process has run for long.
    const auto elapsed = static_cast<float>(LocalNow() - startTime);
    AnimateScaleAndFlip(spline.GetHermiteAtTime(elapsed));
    // The scale is set before the end is tested, so the finishing frame is drawn too. With a
    // MaxTime of 0.5 an elapsed 0.5 still counts as running.
    return elapsed > spline.MaxTime();
}

void Simulated::AnimateBounce(Simulation& simulation) {
    if (RunBounce(simulation.bounceInterpolator, bounceStartTime))
        simFlags &= ~static_cast<uint32_t>(FORCE_ANIMATE_BOUNCE);
}

void Simulated::AnimateBounceStart(Simulation& simulation) {
    // Stays true after the spline has ended, until the closing bounce draws its first frame;
    // BounceCleanup relies on that to know that an end is still due.
    calledBounceStart = true;
    if (RunBounce(simulation.bounceStartInterpolator, bounceStartStartTime))
        simFlags &= ~static_cast<uint32_t>(FORCE_ANIMATE_BOUNCE_START);
}

void Simulated::AnimateBounceEnd(Simulation& simulation) {
    // Animate runs this after AnimateBounceStart, so when both are active in one frame the value
    // left is false.
    calledBounceStart = false;
    if (RunBounce(simulation.bounceEndInterpolator, bounceEndStartTime))
        simFlags &= ~static_cast<uint32_t>(FORCE_ANIMATE_BOUNCE_END);
}

}  // namespace town
