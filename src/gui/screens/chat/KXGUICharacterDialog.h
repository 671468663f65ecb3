// The character chat: the prompts of one dialog sequence, each a portrait sliding in beside a
// speech bubble whose line is wrapped to the bubble and typed letter by letter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/List.h"
#include "gui/screens/DialogPrompt.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;

// A tap on skip (or the back key) completes the line being typed, then moves to the next
// prompt; after the last one the dialog slides out, hides and reports -1.
class KXGUICharacterDialog : public KXGUIModalDialog {
  public:
    // Seconds between two typed letters.
    static constexpr float DELAY_BETWEEN_LETTERS = 0.025f;
    static constexpr float kSlideInSeconds = 0.25f;
    static constexpr float kSlideOutSeconds = 0.2f;
    // The bubble's, the text's and the skip button's alpha once slid in.
    static constexpr float kShownAlpha = 0.5f;
    static constexpr const char* kTypingRoutine = "TypeText";

    std::vector<DialogPrompt> prompts;
    KXGUIAtlasImage* characterIcon = nullptr;
    KXGUILabel* dialogText = nullptr;
    KXGUIButton* skipButton = nullptr;
    KXGUIAtlasImage* speechBubble = nullptr;
    // Its width is the width the lines wrap to.
    KXGUIAtlasImage* dialogBoundary = nullptr;
    // The prompt shown; -1 before the first.
    int32_t dialogIndex = -1;
    std::optional<DialogPrompt> currentPrompt;
    bool currentlyTyping = false;
    // The current prompt's localised text with its line breaks ("|").
    std::string localizedPrompt;
    // The back key's action: a simulated tap on skip.
    std::shared_ptr<const std::function<void()>> m_pSkipAction;
    // The prompt index when its text starts; -1 once the sequence has ended.
    EventDispatcher<int32_t> DialogChange;
    // Set in the template: the sequence starts by itself when the dialog starts.
    bool autoPlay = false;
    // The portrait's size in the template, in pixels.
    platform::Vector3 m_pPortraitSize;
    // The portrait's resting local position, taken when the dialog starts.
    platform::Vector3 characterPosition;
    // The main GUI view's bounds, taken when the dialog starts.
    platform::Bounds viewBounds;

    void Awake() override;
    void Start() override;
    // Typing and slides stop with the dialog.
    void OnDisable() override;
    void OnDestroy() override;

    // One prompt per dictionary of the list, then the first shown; an empty list ends at once.
    void LoadSequence(const ListPtr& sequence);
    void StartSequence();
    // The prompt at `index`, sliding the portrait when the speaker changes; an index outside
    // the prompts slides the dialog out and ends the sequence.
    void ShowDialog(int32_t index);
    // Turns the last blank before each overflow of the boundary's width into "|"; a word wider
    // than the boundary is never cut.
    void AdjustText();
    void StopTyping();
    // The skip button's tap.
    void Skip();

    // The routines, each started on the dialog: the line typed, a blank with the letter before
    // it; the portrait slid in from the left edge (the skip button shown again at its end);
    // the portrait slid out and the bubble and text faded.
    static platform::Routine TypeText(KXGUICharacterDialog* dialog);
    static platform::Routine AnimateIn(KXGUICharacterDialog* dialog, float duration,
                                       std::function<void()> completeAction);
    static platform::Routine AnimateOut(KXGUICharacterDialog* dialog, float duration,
                                        std::function<void()> completeAction);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // The prompt's text localised, wrapped, voiced, reported and typed.
    void StartText(int32_t index);
    // The same at a slide's end, unless a skip has moved past that prompt meanwhile.
    void StartTextIfShown(int32_t index);
    // The skip action made the top of the back-key stack, owned by the dialog.
    void RepushSkipAction();
    void ShowPortraitFrame(bool keepSmallSize);
    // Just off the screen's left edge, level with the portrait's resting place.
    platform::Vector3 OffScreenPoint();

    // Guards the stop of an earlier typing.
    std::mutex typingLock;
};

}  // namespace town
