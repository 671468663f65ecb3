/*
 * Fills a pooled panel inside a scroll region with the texts of two or three saves and wires a
 * button for each save. CreateUI takes the panel from a pool shared by these screens, sizes the
 * scroll area from it, fills its labels, then starts PlacePanel, which shifts the surrounding
 * objects after a short wait. Whether the offline title is empty decides the panel, the labels to
 * fill and the size of the shift. Deactivate stops that wait before the panels go back to the
 * pool.
 */
#include "gui/screens/menus/SaveGameScrollScreen.h"

#include <utility>

#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town {

namespace {

const char* const kPlacePanel = "PlacePanel";

// Null when no child has the name or when the child is not a label, so callers test the result or
// go through Show.
std::shared_ptr<KXGUILabel> Label(const KXGUIElement& element, const std::string& name) {
    return std::dynamic_pointer_cast<KXGUILabel>(element.FindChild(name));
}

void Show(const std::shared_ptr<KXGUILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// One save's labels in the panel, found by their names with the save's suffix, and its texts.
struct SaveBox {
    // Addresses of the screen's own label fields, so FillBox assigns those fields directly. The
    // braces in CreateUI fill them by position, so this order must match there.
    std::shared_ptr<KXGUILabel>*info, *title, *level, *money, *jelly, *patty, *timeStamp;
};

// The label fields, name stems and texts run in parallel, so index 0 is the title in all three and
// 5 the time stamp. With the suffix "server", index 2 looks up "money_server" and writes texts[2]
// into it. A label that is not found leaves its field null and its text unshown.
void FillBox(const KXGUIElement& slot, const SaveBox& box, const char* infoName,
             const std::string& suffix, const std::string (&texts)[6]) {
    *box.info = Label(slot, infoName);
    std::shared_ptr<KXGUILabel>* labels[] = {box.title, box.level, box.money,
                                             box.jelly, box.patty, box.timeStamp};
    const char* names[] = {"title_", "level_", "money_", "jelly_", "patty_", "timeStamp_"};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = Label(slot, names[i] + suffix);
        Show(*labels[i], texts[i]);
    }
}

}  // namespace

void SaveGameScrollScreen::RegisterComponentType() {
    KXGUICreditsSlot::RegisterComponentType();
    // A repeated call stops here, so the type and its fields are registered once.
    if (platform::ComponentRegistry::Find("SaveGameScrollScreen")) return;
    auto type = platform::ComponentRegistry::Register<SaveGameScrollScreen>("SaveGameScrollScreen");
    type.Inherit<KXGUIElement>();
    type.Field("region", &SaveGameScrollScreen::region);
    type.Field("slotTemplate", &SaveGameScrollScreen::slotTemplate);
}

void SaveGameScrollScreen::Setup(const std::string& message1, const std::string& message2) {
    messageLabel1 = Label(*this, "message1");
    messageLabel1_bottom = Label(*this, "message1_bottom");
    messageLabel2 = Label(*this, "message2");
    messageLabel2_bottom = Label(*this, "message2_bottom");
    Show(messageLabel1, message1);
    Show(messageLabel1_bottom, message1);
    Show(messageLabel2, message2);
    Show(messageLabel2_bottom, message2);
}

void SaveGameScrollScreen::CreateUI(
    const std::string& infoText1, const std::string& titleServer, const std::string& levelServer,
    const std::string& moneyServer, const std::string& jellyServer, const std::string& pattyServer,
    const std::string& timeStampServer, const std::string& infoText2, const std::string& titleLocal,
    const std::string& levelLocal, const std::string& moneyLocal, const std::string& jellyLocal,
    const std::string& pattyLocal, const std::string& timeStampLocal, const std::string& infoText3,
    const std::string& titleOffline, const std::string& levelOffline,
    const std::string& moneyOffline, const std::string& jellyOffline,
    const std::string& pattyOffline, const std::string& timeStampOffline, Action local,
    Action server, Action offline) {
    (void)infoText1;
    (void)infoText2;
    (void)infoText3;
    // Without a scroll region nothing is taken from the pool and the label and button fields stay
    // as they were.
    if (!region) return;
    // The title alone decides: with an empty one the other offline texts and the offline action
    // are ignored.
    const bool withOffline = !titleOffline.empty();
    std::shared_ptr<KXGUICreditsSlot> slot =
        KXGUICreditsSlot::Take(slotPool, withOffline ? &KXGUICreditsSlot::MakeCreditsSlot2
                                                     : &KXGUICreditsSlot::MakeCreditsSlot1);
    if (!slot) return;
    std::shared_ptr<KXGUIImage> boundary =
        std::dynamic_pointer_cast<KXGUIImage>(slot->FindChild("slot_boundary"));
    const platform::Vector2 size = boundary ? boundary->Size() : platform::Vector2();
    // Panel sizes are scaled by 0.01 for the scroll area: a boundary of 500 by 300 gives a rect of
    // 5 by 3.
    region->ResetScroll(platform::Rect(0.0f, 0.0f, size.x * 0.01f, size.y * 0.01f));
    region->ResetToMinScroll();
    slot->Setup(session, this, region->Marker(), platform::Vector3::zero);

    // The info labels are found and left as the panel has them.
    FillBox(*slot,
            {&info1, &title_server, &level_server, &money_server, &jelly_server, &patty_server,
             &timeStamp_server},
            "infoText1", "server",
            {titleServer, levelServer, moneyServer, jellyServer, pattyServer, timeStampServer});
    FillBox(*slot,
            {&info2, &title_local, &level_local, &money_local, &jelly_local, &patty_local,
             &timeStamp_local},
            "infoText2", "local",
            {titleLocal, levelLocal, moneyLocal, jellyLocal, pattyLocal, timeStampLocal});
    localBtn = std::dynamic_pointer_cast<KXGUIButton>(slot->FindChild("local_button"));
    serverBtn = std::dynamic_pointer_cast<KXGUIButton>(slot->FindChild("server_button"));
    if (localBtn) AttachActionToButton(localBtn.get(), local);
    if (serverBtn) AttachActionToButton(serverBtn.get(), server);
    if (withOffline) {
        FillBox(*slot,
                {&info3, &title_offline, &level_offline, &money_offline, &jelly_offline,
                 &patty_offline, &timeStamp_offline},
                "infoText3", "offline",
                {titleOffline, levelOffline, moneyOffline, jellyOffline, pattyOffline,
                 timeStampOffline});
        offlineBtn = std::dynamic_pointer_cast<KXGUIButton>(slot->FindChild("offline_button"));
        if (offlineBtn) AttachActionToButton(offlineBtn.get(), offline);
    }
    // A placement still waiting from an earlier call is dropped first, since each run that
    // finishes adds its offset to the parent's height.
    StopRoutine(kPlacePanel);
    StartRoutine(kPlacePanel, PlacePanel(withOffline));
}

platform::Routine SaveGameScrollScreen::PlacePanel(bool offlineLayout) {
    co_await platform::WaitForSeconds{0.2};
    platform::SceneGraph* scene = platform::SceneGraph::Current();
    // The panel is looked up by name after the wait, not held across it, so one that has gone by
    // then just ends the routine.
    platform::SceneObjectPtr panel =
        scene ? scene->Find(offlineLayout ? "CreditsSlot2" : "CreditsSlot1") : nullptr;
    if (!panel) co_return;
    platform::SceneObjectPtr parent = panel->parent();
    platform::SceneObjectPtr grandparent = parent ? parent->parent() : nullptr;
    if (grandparent) {
        // The view two levels up gets a fixed position, whereas the parent below is moved relative
        // to where it stands.
        if (std::shared_ptr<GUISubView> view = grandparent->GetComponent<GUISubView>())
            view->sceneObject()->transform().SetLocalPosition({0.0f, -1.1f, 21.0f});
    }
    if (parent) {
        platform::Transform& at = parent->transform();
        platform::Vector3 p = at.localPosition();
        // A parent at y 0.5 ends at 1.9 with the offline layout and at 1.8 without it.
        p.y += offlineLayout ? 1.4f : 1.3f;
        at.SetLocalPosition(p);
    }
}

void SaveGameScrollScreen::Deactivate() {
    // Stopped first, so that a pending placement cannot move objects once the panels are back in
    // the pool.
    StopRoutine(kPlacePanel);
    KXGUICreditsSlot::GiveBackAll(slotPool);
    KXGUIScrollableDialog::Deactivate();
}

}  // namespace town
