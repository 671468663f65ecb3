/*
 * Plays a list of prompts as a chat, one line at a time. ShowDialog is the hub: it records the
 * index, picks a slide or a plain text change, and leads to StartText, which localises, wraps and
 * voices the line, fires DialogChange and starts TypeText. Skip either completes the line or calls
 * ShowDialog with the next index, and an index past the end slides the chat out. The slides and
 * the typing are routines on the dialog that share currentPrompt, dialogIndex, localizedPrompt and
 * currentlyTyping, so the order in which these are set matters.
 */
#include "gui/screens/chat/KXGUICharacterDialog.h"

#include <algorithm>

#include "foundation/Dictionary.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/Utf16.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "presentation/SoundService.h"
#include "session/AndroidBack.h"
#include "session/Session.h"

namespace town {

namespace {

float FrameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

void Place(KXGUIElement* element, platform::Vector3 at) {
    if (platform::Transform* node = element ? element->tform() : nullptr)
        node->SetLocalPosition(at);
}

// Does not clamp t; the slides limit it to 1 before calling.
platform::Vector3 Lerp(platform::Vector3 from, platform::Vector3 to, float t) {
    return from + (to - from) * t;
}

// The image's own alpha, which its sprite takes into its next mesh.
void Fade(KXGUIImage* image, float alpha) {
    if (image) image->SetAlpha(alpha);
}

// The bytes of the UTF-8 character that starts at `at`.
size_t CharacterLength(const std::string& text, size_t at) {
    // UTF-8 continuation bytes have the top bits 10. For a two-byte letter such as C3 A9, the
    // second byte matches, so the length is 2. The caller must pass a position inside the text.
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

void KXGUICharacterDialog::RegisterComponentType() {
    RegisterScreenType<KXGUICharacterDialog>("KXGUICharacterDialog");
}

void KXGUICharacterDialog::Awake() {
    characterIcon = FindChildAs<KXGUIAtlasImage>("character_icon");
    dialogText = FindChildAs<KXGUILabel>("dialog_label");
    skipButton = FindChildAs<KXGUIButton>("skip_button");
    speechBubble = FindChildAs<KXGUIAtlasImage>("speech_bubble");
    dialogBoundary = FindChildAs<KXGUIAtlasImage>("dialog_area_boundary");
    Fade(speechBubble, 0.0f);
    Fade(skipButton, 0.0f);
    Fade(dialogText, 0.0f);
    if (characterIcon) {
        const platform::Vector2 size = characterIcon->Size();
        m_pPortraitSize = platform::Vector3(size.x, size.y, 0.0f);
    }
    KXGUIButton* const skip = skipButton;
    // One shared action is made here and kept, because the back-key stack is asked to pop this
    // same pointer later; a fresh one for each push could not be matched.
    m_pSkipAction = std::make_shared<const std::function<void()>>([skip] {
        if (skip) skip->MockClick();
    });
    KXGUIModalDialog::Awake();
}

void KXGUICharacterDialog::Start() {
    KXGUIModalDialog::Start();
    if (skipButton) {
        skipButton->analyticsTag = "skip";
        skipButton->AddClickEvent([this] { Skip(); });
    }
    if (autoPlay && !prompts.empty()) {
        dialogIndex = std::max(dialogIndex, 0);
        // This may run before the position and bounds below are read, because AnimateIn waits a
        // frame before it uses them.
        ShowDialog(0);
    }
    if (characterIcon && characterIcon->tform())
        characterPosition = characterIcon->tform()->localPosition();
    // A portrait whose sprite had no size yet at creation is measured now.
    if (characterIcon && (m_pPortraitSize.x <= 0.0f || m_pPortraitSize.y <= 0.0f)) {
        const platform::Vector2 size = characterIcon->Size();
        m_pPortraitSize = platform::Vector3(size.x, size.y, 0.0f);
    }
    if (GUIMainView* main = GUIMainView::GetInstance()) viewBounds = main->ViewBounds();
}

void KXGUICharacterDialog::OnDisable() {
    StopAllRoutines();
    // A typing routine stopped midway never reaches its own reset of the flag, and a flag left set
    // would make the next skip complete a line instead of moving on.
    currentlyTyping = false;
    // A chat out of sight (hidden at its end, or left under another mode's screens) no longer
    // takes the back key from the screens in front of it.
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop(m_pSkipAction);
    KXGUIModalDialog::OnDisable();
}

void KXGUICharacterDialog::OnDestroy() {
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop(m_pSkipAction);
    KXGUIModalDialog::OnDestroy();
}

void KXGUICharacterDialog::LoadSequence(const ListPtr& sequence) {
    prompts.clear();
    if (sequence) {
        // Entries that are not dictionaries are dropped, so indices count the kept prompts only:
        // dictionary, string, dictionary gives prompts 0 and 1.
        for (const Value& prompt : *sequence)
            if (prompt.IsDictionary()) prompts.emplace_back(prompt.AsDictionary());
    }
    dialogIndex = std::max(dialogIndex, 0);
    ShowDialog(0);
}

void KXGUICharacterDialog::StartSequence() {
    dialogIndex = std::max(dialogIndex, 0);
    ShowDialog(0);
}

void KXGUICharacterDialog::RepushSkipAction() {
    AndroidBack* back = AndroidBack::getInstance();
    if (!back) return;
    // Popping first keeps a single entry for this dialog and moves it to the top.
    back->pop(m_pSkipAction);
    back->push(m_pSkipAction, this);
}

void KXGUICharacterDialog::ShowDialog(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= prompts.size()) {
        StartRoutine(AnimateOut(this, kSlideOutSeconds, [this] {
            SetActive(false);
            dialogIndex = 0;
            // The last statement: a listener may close and destroy the dialog.
            DialogChange.FireEvent(-1);
        }));
        return;
    }
    RepushSkipAction();
    if (!IsActive()) SetActive(true);
    // Set before any slide begins, so a skip during the slide counts on from this prompt and
    // StartTextIfShown can tell that an earlier slide is out of date.
    dialogIndex = index;
    const DialogPrompt& prompt = prompts[static_cast<size_t>(index)];
    if (!currentPrompt) {
        currentPrompt = prompt;
        StartRoutine(AnimateIn(this, kSlideInSeconds, [this, index] { StartTextIfShown(index); }));
    } else if (currentPrompt->texture == prompt.texture) {
        currentPrompt = prompt;
        ShowPortraitFrame(false);
        StartText(index);
    } else {
        StartRoutine(AnimateOut(this, kSlideOutSeconds, [this, index] {
            // The prompt changes only once the old portrait is off screen; AnimateIn then draws
            // the new one from currentPrompt.
            currentPrompt = prompts[static_cast<size_t>(index)];
            StartRoutine(
                AnimateIn(this, kSlideInSeconds, [this, index] { StartTextIfShown(index); }));
        }));
    }
}

void KXGUICharacterDialog::StartText(int32_t index) {
    const DialogPrompt& prompt = prompts[static_cast<size_t>(index)];
    localizedPrompt = Language::Get(prompt.text);
    // Wraps localizedPrompt in place, so it must come after the translation and before TypeText
    // reads the string.
    AdjustText();
    if (prompt.voiceover && session) {
        if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
            sounds->Play(session->TheSoundEffectManager, *prompt.voiceover);
    }
    DialogChange.FireEvent(index);
    // Ends an earlier line's routine before the new one starts, so two never write to the label
    // together.
    StopTyping();
    StartRoutine(kTypingRoutine, TypeText(this));
}

void KXGUICharacterDialog::StartTextIfShown(int32_t index) {
    // A skip during the slide has moved on already: the slide's end leaves the later line be.
    if (index == dialogIndex) StartText(index);
}

void KXGUICharacterDialog::AdjustText() {
    if (!dialogText) return;
    // The label serves as the measuring tool below, so it is cleared here and again at the end to
    // leave no measured fragment showing.
    dialogText->Text(std::string());
    if (dialogBoundary) {
        // The label measures its last line, so it is given only the line being filled: the same
        // breaks as laying out the whole text so far, in time linear in the line's length.
        const int width = dialogBoundary->Width();
        std::u16string text = Utf16::FromUtf8(localizedPrompt);
        size_t lineStart = 0;
        std::u16string line;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'|') lineStart = i + 1;
            line.assign(text, lineStart, i + 1 - lineStart);
            dialogText->Text(Utf16::ToUtf8(line));
            if (width >= dialogText->Width()) continue;
            // The search includes position i, so a blank that itself overflows becomes the break.
            // If ten characters fit, "HELLO BIG WORLD" overflows at the W, the blank at index 9
            // turns into "|", and measuring goes on from index 10.
            const size_t space = text.rfind(u' ', i);
            if (space == std::u16string::npos) continue;
            text[space] = u'|';
            // A blank found on an earlier line leaves the last line where it was.
            lineStart = std::max(lineStart, space + 1);
        }
        localizedPrompt = Utf16::ToUtf8(text);
    }
    dialogText->Text(std::string());
}

void KXGUICharacterDialog::StopTyping() {
    StopRoutine(kTypingRoutine);
    currentlyTyping = false;
}

void KXGUICharacterDialog::Skip() {
    // The first tap shows the whole wrapped line, the second moves on. On the last prompt the next
    // index equals the prompt count, which ShowDialog treats as the end.
    if (currentlyTyping) {
        StopTyping();
        if (dialogText) dialogText->Text(localizedPrompt);
        RepushSkipAction();
        return;
    }
    ShowDialog(dialogIndex + 1);
}

void KXGUICharacterDialog::ShowPortraitFrame(bool keepSmallSize) {
    if (!characterIcon || !currentPrompt) return;
    // Restores the template's size before each texture, so every portrait starts from the same box
    // whatever the previous one left.
    characterIcon->SetSize(platform::Vector2(m_pPortraitSize.x, m_pPortraitSize.y));
    characterIcon->SetTextureFromAtlas(currentPrompt->texture, true, false, true, keepSmallSize,
                                       false, 0.0f);
}

platform::Vector3 KXGUICharacterDialog::OffScreenPoint() {
    platform::Vector3 point = characterPosition;
    const float width = characterIcon ? static_cast<float>(characterIcon->Width()) : 0.0f;
    // Moves left of the view by a hundredth of the icon's width: a left edge at -4.8 and a width
    // of 120 give -6.0. Height and depth stay those of the resting place.
    point.x = viewBounds.min().x - width * 0.01f;
    return point;
}

platform::Routine KXGUICharacterDialog::TypeText(KXGUICharacterDialog* dialog) {
    {
        // The lock covers only this set-up and is released before the first wait, so it is never
        // held while the routine is suspended. The flag is already set during that wait, so a skip
        // then completes the line.
        std::lock_guard<std::mutex> hold(dialog->typingLock);
        if (dialog->currentlyTyping) dialog->StopTyping();
        dialog->currentlyTyping = true;
        if (dialog->dialogText) dialog->dialogText->Text(std::string());
    }
    co_await platform::WaitForFrame{};
    // A reference, not a copy: StartText rewrites this string but stops the typing in the same
    // call, before the routine could resume on changed text.
    const std::string& text = dialog->localizedPrompt;
    std::string shown;
    shown.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = CharacterLength(text, at);
        shown.append(text, at, length);
        at += length;
        // Blanks and line breaks go with the letter before them: typing never pauses on one.
        while (at < text.size() && (text[at] == ' ' || text[at] == '|'))
            shown.push_back(text[at++]);
        if (dialog->dialogText) dialog->dialogText->Text(shown);
        // "Hi you" takes five steps, since the blank joins the i: about 0.125 s in all. The wait
        // also follows the last letter, so the line counts as typing until it is over.
        co_await platform::WaitForSeconds{DELAY_BETWEEN_LETTERS};
    }
    dialog->currentlyTyping = false;
}

platform::Routine KXGUICharacterDialog::AnimateIn(KXGUICharacterDialog* dialog, float duration,
                                                  std::function<void()> completeAction) {
    // Hidden for the first frame so the portrait is not seen at its old place before it is moved
    // off screen.
    if (dialog->characterIcon) dialog->characterIcon->SetActive(false);
    co_await platform::WaitForFrame{};
    float t = 0.0f;
    if (dialog->dialogText) dialog->dialogText->Text(std::string());
    const platform::Vector3 start = dialog->OffScreenPoint();
    Place(dialog->characterIcon, start);
    if (dialog->characterIcon) dialog->characterIcon->SetActive(true);
    if (dialog->speechBubble) dialog->speechBubble->SetActive(true);
    dialog->ShowPortraitFrame(true);
    // Progress is a fraction of the duration. At 0.25 s with 0.1 s frames, t runs 0.4, 0.8, 1.2;
    // the clamp makes the last 1, and the bubble's alpha goes 0.2, 0.4, 0.5.
    while (t <= 1.0f) {
        t += FrameTime() / duration;
        const float s = std::min(t, 1.0f);
        Place(dialog->characterIcon, Lerp(start, dialog->characterPosition, s));
        Fade(dialog->speechBubble, kShownAlpha * s);
        co_await platform::WaitForFrame{};
    }
    Place(dialog->characterIcon, dialog->characterPosition);
    // The slide-out before it hid the skip button: shown again here, wherever the template
    // puts it, so a change of speaker never leaves the chat without a way on.
    if (dialog->skipButton) dialog->skipButton->SetActive(true);
    Fade(dialog->skipButton, kShownAlpha);
    Fade(dialog->dialogText, kShownAlpha);
    // Runs last, when the label is visible again and the portrait is at rest, since it usually
    // starts the text.
    if (completeAction) completeAction();
}

platform::Routine KXGUICharacterDialog::AnimateOut(KXGUICharacterDialog* dialog, float duration,
                                                   std::function<void()> completeAction) {
    // The button stays hidden for the whole slide and until a later AnimateIn shows it again.
    if (dialog->skipButton) dialog->skipButton->SetActive(false);
    const platform::Vector3 end = dialog->OffScreenPoint();
    float t = 0.0f;
    while (t <= 1.0f) {
        t += FrameTime() / duration;
        const float s = std::min(t, 1.0f);
        // Text and bubble fade together as the portrait leaves: a quarter of the way through,
        // their alpha is 0.375.
        Fade(dialog->dialogText, kShownAlpha * (1.0f - s));
        Fade(dialog->speechBubble, kShownAlpha * (1.0f - s));
        Place(dialog->characterIcon, Lerp(dialog->characterPosition, end, s));
        co_await platform::WaitForFrame{};
    }
    Place(dialog->characterIcon, end);
    Fade(dialog->dialogText, 0.0f);
    Fade(dialog->speechBubble, 0.0f);
    if (completeAction) completeAction();
}

}  // namespace town
