/*
 * Fills in and moves the one bubble widget that text prompts share. Awake must run first, since it
 * looks up the children and builds the offset of each anchor from the template's settings. The
 * setters then work on those cached pointers and return without effect when the child they need
 * was not found.
 */
#include "guidance/SessionActionTextPromptTemplate.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void SessionActionTextPromptTemplate::RegisterComponentType() {
    using T = SessionActionTextPromptTemplate;
    // A second registration under the same name is skipped, so this may be called repeatedly.
    if (platform::ComponentRegistry::Find("SessionActionTextPromptTemplate")) return;
    platform::ComponentRegistry::Register<T>("SessionActionTextPromptTemplate")
        .Inherit<KXGUIElement>()
        .Field("ZDepth", &T::ZDepth)
        .Field("BottomOffset", &T::BottomOffset)
        .Field("CenterOffset", &T::CenterOffset)
        .Field("TopOffset", &T::TopOffset)
        .Field("LowResolutionScale", &T::LowResolutionScale);
}

void SessionActionTextPromptTemplate::Awake() {
    using Anchor = TextPrompt::Anchor;
    frame = FindChildAs<KXGUIButton>("speech_bubble");
    label = FindChildAs<KXGUILabel>("label");
    labelBoundary = FindChildAs<KXGUIAtlasImage>("label_boundary");
    // The anchors are kept as raw pointers without a share, so they are valid only while these
    // children exist.
    anchors[Anchor::Top] = FindChild("top").get();
    anchors[Anchor::Center] = FindChild("center").get();
    anchors[Anchor::Bottom] = FindChild("bottom").get();
    offsets[Anchor::Top] = platform::Vector3(TopOffset.x, TopOffset.y, ZDepth);
    offsets[Anchor::Center] = platform::Vector3(CenterOffset.x, CenterOffset.y, ZDepth);
    offsets[Anchor::Bottom] = platform::Vector3(BottomOffset.x, BottomOffset.y, ZDepth);
    if (MVUtils::GetDeviceLandscapeAspectRatio() == "3:2")
        sceneObject()->transform().SetLocalScale(LowResolutionScale);
}

void SessionActionTextPromptTemplate::SetLabel(const std::string& text) {
    if (!label) return;
    label->SetText(text);
    // The text has to be set first, because the wrapping works on the label's current text.
    label->AdjustText(labelBoundary);
}

void SessionActionTextPromptTemplate::SetAnchoredPosition(TextPrompt::Anchor anchor) {
    // An anchor that was never filled in reads as null here and ends the call at the next check.
    KXGUIElement* at = anchors[anchor];
    if (!frame || !at || !frame->sceneObject() || !at->sceneObject()) return;
    platform::Transform& bubble = frame->sceneObject()->transform();
    const platform::Vector3 position =
        at->sceneObject()->transform().localPosition() + offsets[anchor];
    // Asked every frame: an unmoved anchor changes nothing.
    if (bubble.localPosition() == position) return;
    bubble.SetLocalPosition(position);
    ZNSprite::MeshUpdateHierarchy(frame->sceneObject());
    frame->UpdateColliderTransforms();
}

void SessionActionTextPromptTemplate::SetClickCallback(KXGUIButton::ClickAction clickCallback) {
    if (!frame) return;
    // The widget is reused from prompt to prompt; without clearing, a tap would also run the
    // callbacks of earlier prompts.
    frame->ClearClickEvents();
    frame->AddClickEvent(std::move(clickCallback));
}

}  // namespace town
