// The shared text prompt widget: a speech bubble with a word-wrapped label, placed at one of its
// three anchor children with that anchor's offset.
#pragma once

#include <map>

#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/TextPrompt.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUILabel;

class SessionActionTextPromptTemplate : public KXGUIElement {
  public:
    // Settings the widget's template gives.
    float ZDepth = 0.1f;
    platform::Vector2 BottomOffset;
    platform::Vector2 CenterOffset;
    platform::Vector2 TopOffset;
    // The widget's scale on a 3:2 landscape screen.
    platform::Vector3 LowResolutionScale{1.0f, 1.0f, 1.0f};

    // Under its class name with its settings, so the template can make it.
    static void RegisterComponentType();

    // Finds the bubble, the label, its boundary and the anchors among the children.
    void Awake() override;

    // The label's text, word-wrapped to the boundary.
    void SetLabel(const std::string& text);
    // The bubble's local position: the anchor child's plus that anchor's offset.
    void SetAnchoredPosition(TextPrompt::Anchor anchor);
    // The bubble's only tap listener becomes the callback.
    void SetClickCallback(KXGUIButton::ClickAction clickCallback);

    KXGUIButton* Frame() const { return frame; }
    KXGUILabel* Label() const { return label; }

    // The prompt that shows the widget now: one that ends after the next took it over leaves
    // the widget to that one.
    const void* Holder() const { return holder; }
    void SetHolder(const void* prompt) { holder = prompt; }

  private:
    KXGUIButton* frame = nullptr;
    KXGUILabel* label = nullptr;
    KXGUIAtlasImage* labelBoundary = nullptr;
    std::map<TextPrompt::Anchor, KXGUIElement*> anchors;
    std::map<TextPrompt::Anchor, platform::Vector3> offsets;
    const void* holder = nullptr;
};

}  // namespace town
