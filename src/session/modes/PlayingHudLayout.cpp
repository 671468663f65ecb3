// The play mode's HUD laid out on entry: the own town's elements, or the friend town's with its
// way home.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEffectManager.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "session/modes/Playing.h"

namespace town {

namespace {

// A HUD without one of these cannot be played: the error names it.
KXGUIElement& Required(KXGUIStandardScreen& hud, std::string_view name) {
    // The local pointer ends with this call, so the returned reference is good only as long as the
    // HUD keeps the element.
    std::shared_ptr<KXGUIElement> element = hud.FindChild(name);
    if (!element)
        throw NullReferenceException("The play HUD has no element \"" + std::string(name) + "\"");
    return *element;
}

// An element the HUD does not have is passed over silently, unlike in Required.
void SetOptional(KXGUIStandardScreen& hud, std::string_view name, bool active) {
    if (std::shared_ptr<KXGUIElement> element = hud.FindChild(name)) element->SetActive(active);
}

// The setting that disables friend towns wins over the quest. Otherwise the town opens once quest
// 2400 is active and stays open after it is completed.
bool FriendTownOpen(const Game* game) {
    if (KXSettings::DisableFriendPark() || game == nullptr || !game->questManager) return false;
    return game->questManager->IsQuestActive(Session::Playing::kFriendTownQuest) ||
           game->questManager->IsQuestCompleted(Session::Playing::kFriendTownQuest);
}

// Back from a visit: the camera home and the sound switches as they were before it.
void RestoreAfterVisit(Session& session) {
    if (session.TheCamera) session.TheCamera->ResetCameraPosition();
    if (session.musicManager) {
        // These values were saved by Playing::OnLeave at the start of the visit. If music was off
        // then, the track OnEnter has just started is stopped again.
        session.musicManager->SetEnabled(session.musicStateBeforeWT);
        if (!session.musicStateBeforeWT) session.musicManager->StopTrack();
    }
    SoundEffectManager* sounds = session.TheSoundEffectManager;
    if (sounds == nullptr) sounds = SoundEffectManager::Instance();
    if (sounds) sounds->SetEnabled(session.sfxStateBeforeWT);
    // Clearing the flag makes the restore happen once per visit and lets OnLeave save the switches
    // anew before the next one.
    session.WasInFriendsGame = false;
}

void LayOutOwnTown(Session& session, KXGUIStandardScreen& hud) {
    for (std::string_view name : {"quest", "marketplace", "inventory_widget"})
        Required(hud, name).SetActive(true);
    for (std::string_view name : {"wendle_title_bg", "wendle_title_icon", "wendle_title_label"})
        SetOptional(hud, name, false);
    SetOptional(hud, "inventory", true);
    SetOptional(hud, "edit", true);
    // LayOutHud has already hidden "wendle", so it stays hidden unless the friend town is open.
    if (FriendTownOpen(session.TheGame().get())) Required(hud, "wendle").SetActive(true);
    if (session.WasInFriendsGame) RestoreAfterVisit(session);
    // This comes after "inventory_widget" was activated above, so a wish list the player closed
    // does not reopen with each entry into the mode.
    if (KXGUIStandardScreen::userClosedWishList) hud.CloseInventoryWidget();
}

void LayOutFriendTown(KXGUIStandardScreen& hud) {
    // The friend-town button serves as the way home here, so it is shown whatever the state of the
    // quest.
    KXGUIElement& wendle = Required(hud, "wendle");
    wendle.SetActive(true);
    if (platform::Transform* node = wendle.tform()) {
        // This replaces the whole position, including the z of 0.9 that LayOutHud has just set.
        node->SetLocalPosition(platform::Vector3(1.538977f, 0.65f, 1.0f));
        node->SetLocalScale(platform::Vector3(1.0f, 1.0f, 1.0f));
    }
    // An element of another type keeps its picture but is still shown.
    if (auto* button = dynamic_cast<KXGUIAtlasButton*>(&wendle))
        button->SetTextureFromAtlas("GoHomeMenuButton.png", true, false, false, 0.0f);
    for (std::string_view name : {"marketplace", "quest", "inventory_widget"})
        Required(hud, name).SetActive(false);
    for (std::string_view name : {"jj_bar", "money_bar", "special_bar", "community_event",
                                  "inventory", "edit", "quest_marker"})
        SetOptional(hud, name, false);
    // The scroll arrows are switched off in two ways, inactive and invisible; the other elements
    // are only made inactive.
    for (std::string_view name : {"quest_scroll_down", "quest_scroll_up"}) {
        if (std::shared_ptr<KXGUIElement> element = hud.FindChild(name)) {
            element->SetActive(false);
            element->SetVisible(false);
        }
    }
    for (std::string_view name : {"wendle_title_bg", "wendle_title_icon", "wendle_title_label"})
        SetOptional(hud, name, true);
    SetOptional(hud, "happyface", false);
}

}  // namespace

void Session::Playing::LayOutHud(Session& session, KXGUIStandardScreen& hud) {
    MVUtils::DebugLog("SessionPlaying.OnEnter - setting wendle false");
    KXGUIElement& wendle = Required(hud, "wendle");
    // The button starts hidden for both towns, and the chosen layout turns it on again where it
    // belongs.
    wendle.SetActive(false);
    if (platform::Transform* node = wendle.tform()) {
        platform::Vector3 at = node->localPosition();
        // Only the depth changes; x and y stay as the HUD has them.
        at.z = 0.9f;
        node->SetLocalPosition(at);
    }
    SetOptional(hud, "settings", true);
    // The currencies are shown before the town's layout runs, so the bars that the friend town
    // hides stay hidden.
    hud.ShowCurrencies();
    if (InFriendsGame())
        LayOutFriendTown(hud);
    else
        LayOutOwnTown(session, hud);
    // Done last for both towns; a HUD without this counter throws, like one without "wendle".
    Required(hud, "red_counter").SetActive(false);
}

}  // namespace town
