// The screen builder's confirmation family: yes/no questions, the expansion purchase, the
// premium offer, acknowledgements, the premium-spend bubble, not-enough-resources and clearing.
#include <algorithm>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIClearingScreen.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/store/KXGUIGetJellyDialog.h"
#include "gui/screens/store/KXGUIInsufficientResourcesDialog.h"
#include "gui/screens/store/KXGUIMicroConfirmDialog.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "presentation/SoundService.h"
#include "session/Session.h"

namespace town {

namespace {

// Asset names are joined straight onto this prefix with nothing in between, so any separator has
// to be part of the folder value itself.
const std::string kScreens = KXUIBuilder::kScreensFolder;

// Steps 1 to 5 shared by the confirmation, expansion and premium-offer dialogs: made fresh,
// the session set, the buttons made unmutable when asked, the input bound, the buttons wired
// and a tap beside the window swallowed.
template <class T>
std::shared_ptr<T> MakeQuestion(const std::string& asset, Session* session,
                                const KXUIBuilder::GuiEventHandler& guiEventHandler,
                                const std::function<void()>& okButtonHandler,
                                const std::function<void()>& cancelButtonHandler, bool unmutable) {
    // A template that can't be instantiated ends the call here, before the session's event handler
    // or the HUD has been touched. The null travels back through each caller, so whoever asked for
    // a dialog has to check the result.
    std::shared_ptr<T> dialog = KXUIBuilder::InstantiateScreen<T>(kScreens + asset);
    if (!dialog) return nullptr;
    dialog->session = session;
    if (unmutable) {
        // The children are looked up by name and cast, so a template that lacks one of them, or
        // has something other than a KXGUIButton under that name, is passed over quietly.
        for (const char* name : {"cancel_button", "okay_button"})
            if (auto button = std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild(name)))
                button->unmutable = true;
    }
    // An empty handler means "keep the current one": the session's event handler is replaced only
    // when the caller supplies another.
    if (guiEventHandler) KXUIBuilder::UpdateGuiEventHandler(session, guiEventHandler);
    // Without a cancel handler nothing is attached to the cancel button here, while the okay
    // button is always wired.
    if (cancelButtonHandler) dialog->AttachActionToButton("cancel_button", cancelButtonHandler);
    // The empty lambda is a real action that does nothing, so a tap on the background neither
    // accepts nor cancels. The not-enough-resources and clearing dialogs differ: there the
    // background runs the cancel handler.
    dialog->AttachActionToButton(KXUIBuilder::kBackground, [] {});
    dialog->AttachActionToButton("okay_button", okButtonHandler);
    return dialog;
}

// The confirmation and expansion rows differ only in their template and the costs' prefix.
std::shared_ptr<KXGUIConfirmationDialog> PushConfirmation(
    const std::string& asset, const std::string& prefix, Session* session,
    const KXUIBuilder::GuiEventHandler& guiEventHandler, const std::string& title,
    const std::string& message, const std::string& acceptLabel,
    const std::optional<std::string>& cancelLabel, const KXUIBuilder::Resources& resources,
    const std::function<void()>& okButtonHandler, const std::function<void()>& cancelButtonHandler,
    bool unmutable) {
    auto dialog = MakeQuestion<KXGUIConfirmationDialog>(
        asset, session, guiEventHandler, okButtonHandler, cancelButtonHandler, unmutable);
    if (!dialog) return nullptr;
    dialog->SetUp(title, message, acceptLabel, cancelLabel, resources, prefix);
    // Done only once the dialog exists and is filled in. Turning the HUD off earlier would leave
    // it off with no dialog on top when instantiation fails.
    KXUIBuilder::TurnHudOff(session);
    KXUIBuilder::PushScreen(dialog.get());
    return dialog;
}

// Half of a bounds extent in screen pixels, in integer arithmetic as the placement rule has it.
int32_t HalfPixels(float worldExtent) {
    // Dividing by 0.01 counts 100 pixels to a world unit before scaling. The cast cuts off the
    // fraction first and the halving then drops any odd pixel: an extent of 3.0 at a scale of 0.25
    // gives 75 pixels and a half of 37, not 37.5.
    return static_cast<int32_t>(worldExtent / 0.01f * GUIView::ResolutionScaleFactor()) / 2;
}

// Keeps a centre at least `half` from both edges of a screen side of `size` pixels.
float KeepOnScreen(float at, int32_t half, float size) {
    // With a half of 100 on a side of 800, a centre at 30 moves to 100 and one at 750 moves to
    // 700; anything from 100 to 700 stays where it is.
    if (at - static_cast<float>(half) < 0.0f) at = static_cast<float>(half);
    // This test sees the value already corrected above, so the far edge wins when the box is
    // larger than the screen. With a half of 100 on a side of 150, a centre at 30 becomes 100 and
    // then 50, and the box overhangs the near edge.
    if (static_cast<float>(half) + at > size) at = size - static_cast<float>(half);
    return at;
}

bool IsEventCurrency(int32_t id) {
    // SPECIAL_CURRENCY takes part only while it is zero or above. Without that guard, a negative
    // value there would match a resource id holding the same negative number.
    return id == ResourceManager::HALLOWEEN_CURRENCY || id == ResourceManager::CHRISTMAS_CURRENCY ||
           id == ResourceManager::CHRISTMAS_CURRENCY_V2 ||
           id == ResourceManager::VALENTINES_CURRENCY ||
           id == ResourceManager::QUIBBLY_GAMES_CURRENCY ||
           (ResourceManager::SPECIAL_CURRENCY >= 0 && id == ResourceManager::SPECIAL_CURRENCY);
}

// The translated name of a resource; the id as text when the game has no such resource.
std::string ResourceName(Session* session, int32_t id) {
    const Game* game = session ? session->TheGame().get() : nullptr;
    if (game && game->resourceManager) {
        const ResourceTable& table = game->resourceManager->Resources();
        auto found = table.find(id);
        // A table entry holding a null pointer is treated like a missing one and falls through to
        // the number, as do a null session, game or resource manager. An id of 7 then reads "7".
        if (found != table.end() && found->second) return Language::Get(found->second->Name());
    }
    return std::to_string(id);
}

bool FeatureOn(Session* session, std::string_view feature) {
    const Game* game = session ? session->TheGame().get() : nullptr;
    // Anything missing on the way to the feature manager counts as the feature being off, so
    // callers need no null checks of their own.
    return game && game->featureManager && game->featureManager->CheckFeature(feature);
}

// Loses its handlers and is disabled.
void DisableButton(KXGUIElement& dialog, const char* name) {
    if (auto button = std::dynamic_pointer_cast<KXGUIButton>(dialog.FindChild(name))) {
        // Takes away handlers attached earlier, so this has to run after the dialog's buttons are
        // wired; an action attached later would not be covered.
        dialog.ClearButtonActions(button.get());
        button->SetButtonEnabled(false);
    }
}

void Hide(KXGUIElement& dialog, const char* name) {
    if (std::shared_ptr<KXGUIElement> child = dialog.FindChild(name)) child->SetActive(false);
}

}  // namespace

std::shared_ptr<KXGUIConfirmationDialog> KXUIBuilder::MakeAndPushConfirmationDialog(
    Session* session, GuiEventHandler guiEventHandler, const std::string& title,
    const std::string& message, const std::string& acceptLabel,
    const std::optional<std::string>& cancelLabel, const Resources& resources,
    std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
    bool unmutable) {
    return PushConfirmation("ConfirmationDialog", "", session, guiEventHandler, title, message,
                            acceptLabel, cancelLabel, resources, okButtonHandler,
                            cancelButtonHandler, unmutable);
}

std::shared_ptr<KXGUIConfirmationDialog> KXUIBuilder::MakeAndPushExpansionDialog(
    Session* session, GuiEventHandler guiEventHandler, const std::string& title,
    const std::string& message, const std::string& acceptLabel,
    const std::optional<std::string>& cancelLabel, const Resources& resources,
    std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
    bool unmutable) {
    // The prefix is looked up here and reaches SetUp as finished text, whereas the title, message
    // and labels are passed on just as the caller gave them.
    return PushConfirmation("ExpansionDialog", Language::Get("!!PREFAB_COSTS"), session,
                            guiEventHandler, title, message, acceptLabel, cancelLabel, resources,
                            okButtonHandler, cancelButtonHandler, unmutable);
}

std::shared_ptr<KXGUIGetJellyDialog> KXUIBuilder::MakeAndPushGetJellyDialog(
    Session* session, GuiEventHandler guiEventHandler, const std::string& title,
    const std::string& message, const std::string& question, const std::string& acceptLabel,
    const std::optional<std::string>& cancelLabel, const Resources& resources,
    std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
    bool unmutable) {
    // PushConfirmation can't be reused because this SetUp takes a separate question and no costs
    // prefix. The steps after MakeQuestion are therefore repeated here, and a change to their
    // order there needs the same change here.
    auto dialog =
        MakeQuestion<KXGUIGetJellyDialog>("GetJellyDialog", session, guiEventHandler,
                                          okButtonHandler, cancelButtonHandler, unmutable);
    if (!dialog) return nullptr;
    dialog->SetUp(title, message, question, acceptLabel, cancelLabel, resources);
    TurnHudOff(session);
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIFoundItemScreen> KXUIBuilder::MakeAndPushAcknowledgeDialog(
    Session* session, GuiEventHandler guiEventHandler, const std::string& title,
    const std::string& message, const std::optional<std::string>& texture,
    const std::string& /*acceptLabel*/, std::function<void()> okButtonHandler) {
    auto dialog = InstantiateScreen<KXGUIFoundItemScreen>(kScreens + "FoundItemScreen");
    if (!dialog) return nullptr;
    dialog->session = session;
    if (guiEventHandler) UpdateGuiEventHandler(session, guiEventHandler);
    // This template's button is named "okay", not "okay_button" as in the question dialogs, which
    // is one reason MakeQuestion doesn't fit. The accept label passed in is not used.
    dialog->AttachActionToButton("okay", okButtonHandler);
    dialog->AttachActionToButton(kBackground, [] {});
    dialog->Setup(title, message, texture, false, "");
    // The dialog still opens when no sound service is installed; it just appears without the error
    // sound.
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Play(session ? session->TheSoundEffectManager : nullptr, "Error");
    TurnHudOff(session);
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIMicroConfirmDialog> KXUIBuilder::MakeAndPushJjMicroConfirmDialog(
    Session* session, GuiEventHandler overrideGuiEventHandler, const std::string& /*message*/,
    CostAtTime jjAmount, std::function<void()> acceptHandler, std::function<void()> cancelHandler,
    platform::Vector2 screenPosition) {
    // The bubble's session is left unset: it logs no dialog taps of its own.
    auto dialog = InstantiateScreen<KXGUIMicroConfirmDialog>(kScreens + "HardSpendMicroconfirm");
    if (!dialog) return nullptr;
    if (overrideGuiEventHandler) UpdateGuiEventHandler(session, overrideGuiEventHandler);
    // The cancel button and both covering elements run the same handler, so a tap on either cover
    // counts as a cancel rather than being swallowed.
    for (const char* name : {"cancel_button", "touch_mask", "modality_enforcer"})
        dialog->AttachActionToButton(name, cancelHandler);
    dialog->AttachActionToButton("okay_button", acceptHandler);
    if (auto label = std::dynamic_pointer_cast<KXGUILabel>(dialog->FindChild("message")))
        label->SetText(Language::Get("!!PREFAB_CONFIRM_PURCHASE_SHORT"));
    int32_t hard = 0;
    // The price is a function of time and is evaluated once, for the moment the bubble opens. An
    // empty function, a null cost, a null amount map or a cost without hard currency all leave the
    // amount at 0.
    if (std::shared_ptr<Cost> cost = jjAmount ? jjAmount(MVUtils::EpochTime()) : nullptr) {
        if (const AmountMapPtr& amounts = cost->ResourceAmounts()) {
            auto found = amounts->find(ResourceManager::HARD_CURRENCY);
            if (found != amounts->end()) hard = found->second;
        }
    }
    // The label text and the amount are set ahead of the refresh below, so that the bounds are
    // measured with the final content in place.
    dialog->SetHardAmount(hard);
    TurnHudOff(session);
    // A new sprite builds its mesh at the view's end-of-frame refresh; the bounds are measured
    // after that refresh is run now, or the bubble would measure empty.
    if (GUIView* view = dialog->View()) view->SendRefreshEvent();
    const platform::Vector3 size = dialog->TotalBounds().size();
    // The requested position is treated as the bubble's centre and pulled inwards if needed. A
    // bubble 3.0 units wide at a scale of 1 has a half of 150, so a requested x of 40 on a screen
    // 1000 wide becomes 150.
    dialog->SetScreenPosition(
        KeepOnScreen(screenPosition.x, HalfPixels(size.x), KXGUI::GetScreenWidth()),
        KeepOnScreen(screenPosition.y, HalfPixels(size.y), KXGUI::GetScreenHeight()));
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIInsufficientResourcesDialog>
KXUIBuilder::MakeAndPushInsufficientResourcesDialog(Session* session,
                                                    const ResourceAmounts& insufficientResourceIds,
                                                    const Resources& insufficientResourceTextures,
                                                    int64_t rmtCost, const std::string& rmtTexture,
                                                    const std::string& acceptLabel,
                                                    std::function<void()> okButtonHandler,
                                                    std::function<void()> cancelButtonHandler) {
    std::string title = Language::Get("!!PREFAB_NOT_ENOUGH_RESOURCES");
    // The resource is named in the title only when exactly one is short; an empty list or several
    // entries keep the general title.
    if (insufficientResourceIds.size() == 1)
        title = Language::Get("!!PREFAB_NOT_ENOUGH") + " " +
                ResourceName(session, insufficientResourceIds.front().first);
    const std::string message = Language::Get("!!PREFAB_STILL_NEED");

    auto dialog = InstantiateScreen<KXGUIInsufficientResourcesDialog>(
        kScreens + "InsufficientResourcesDialog");
    if (!dialog) return nullptr;
    dialog->session = session;
    // The parent is removed before the position is zeroed, so the zero is not taken relative to a
    // former parent.
    dialog->SetParent(nullptr);
    if (platform::Transform* node = dialog->tform()) node->SetLocalPosition({0.0f, 0.0f, 0.0f});
    dialog->AttachActionToButton("nevermind_button", cancelButtonHandler);
    dialog->AttachActionToButton(kBackground, cancelButtonHandler);
    dialog->AttachActionToButton("shopping_button", okButtonHandler);

    // One event currency among several missing resources is enough to withdraw the purchase for
    // the whole list; an empty list never does.
    const bool eventCurrency =
        std::any_of(insufficientResourceIds.begin(), insufficientResourceIds.end(),
                    [](const auto& entry) { return IsEventCurrency(entry.first); });
    // Cleared before SetUp, so the dialog is never filled in with a price for a purchase that is
    // about to be hidden.
    if (eventCurrency) rmtCost = 0;
    dialog->SetUp(title, message, acceptLabel, insufficientResourceTextures, rmtCost, rmtTexture,
                  "");

    // With the feature off the purchase stays visible but inactive: its button fades to 15 percent
    // opacity and the cost turns grey. It must follow the wiring above, since DisableButton strips
    // the handler attached there.
    if (!FeatureOn(session, "jit_jj_purchases")) {
        DisableButton(*dialog, "shopping_button");
        if (auto button =
                std::dynamic_pointer_cast<KXGUIImage>(dialog->FindChild("shopping_button")))
            button->SetColor({1.0f, 1.0f, 1.0f, 0.15f});
        if (auto cost = std::dynamic_pointer_cast<KXGUIImage>(dialog->FindChild("cost_label")))
            cost->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    }
    // Independent of the feature check, so both blocks can run for one dialog. Here the purchase
    // controls vanish altogether, and the remaining button moves to the middle.
    if (eventCurrency) {
        DisableButton(*dialog, "shopping_button");
        for (const char* name : {"shopping_buttonframe", "shopping_button", "shopping_label",
                                 "cost_label", "cost_marker"})
            Hide(*dialog, name);
        // Read after the dialog was moved to its origin, so the button lines up with the final
        // position. Only x changes; each child keeps its own height.
        const float centreX = dialog->GetScreenPosition().x;
        for (const char* name : {"nevermind_buttonframe", "nevermind_button"}) {
            if (std::shared_ptr<KXGUIElement> child = dialog->FindChild(name))
                child->SetScreenPosition(centreX, child->GetScreenPosition().y);
        }
    }
    // Unlike the confirmation, offer and acknowledgement builders, this one leaves the HUD as it
    // is.
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIClearingScreen> KXUIBuilder::MakeAndPushClearingUI(
    const std::shared_ptr<Cost>& cost, std::function<void()> okButtonHandler,
    std::function<void()> cancelButtonHandler) {
    auto dialog = InstantiateScreen<KXGUIClearingScreen>(kScreens + "ClearingScreen");
    if (!dialog) return nullptr;
    // No session is passed in, so none is set on the dialog and the HUD is not switched off. Both
    // the cancel button and the background run the cancel handler.
    dialog->AttachActionToButton("cancel_button", cancelButtonHandler);
    dialog->AttachActionToButton(kBackground, cancelButtonHandler);
    dialog->AttachActionToButton("okay_button", okButtonHandler);
    dialog->SetUp("Clear Debris?", "Removing this item costs:", cost);
    PushScreen(dialog.get());
    return dialog;
}

void KXUIBuilder::SetJjMicroConfirmHardAmount(KXGUIMicroConfirmDialog& dialog, int32_t amount) {
    // Replaces the amount set when the bubble was built. Neither the bounds nor the position are
    // worked out again, so the bubble stays where it was first placed.
    dialog.SetHardAmount(amount);
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::JjMicroConfirmScreen(
    const std::shared_ptr<KXGUIMicroConfirmDialog>& dialog) {
    // The conversion to the base pointer shares ownership with the argument, and null stays null.
    // It needs the full definition of the dialog class, which callers of this function can do
    // without.
    return dialog;
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::GetJellyScreen(
    const std::shared_ptr<KXGUIGetJellyDialog>& dialog) {
    return dialog;
}

platform::Vector2 KXUIBuilder::InsufficientResourcesHardSpendPosition(
    KXGUIInsufficientResourcesDialog& dialog) {
    // Takes a reference, so a caller holding the builder's result must rule out null before
    // calling.
    return dialog.GetHardSpendPosition();
}

}  // namespace town
