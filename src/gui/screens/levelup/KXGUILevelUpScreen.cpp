/*
 * Fills the level-up screen and animates its entrance. Setup writes the texts and rewards of the
 * input record, starts the looping spin sound and gathers the unlocked blueprints; CreateUI then
 * turns that gathered list into portraits, hides the window's parts and starts SpinIn, so Setup
 * has to run first. SpinIn scales and turns the whole screen frame by frame, then shows the parts
 * again and ends the sound. The spin sound's player is borrowed from a pool, which is why the
 * screen keeps a weak reference beside the raw pointer and resets the player before letting it go.
 */
#include "gui/screens/levelup/KXGUILevelUpScreen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/leveling/LevelingManager.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/levelup/KXGUILevelUpSlot.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/IDisplayController.h"
#include "presentation/SoundService.h"
#include "session/Session.h"

namespace town {

namespace {

constexpr const char* kRewardWidget = "Prefabs/GUI/Widgets/RewardWidget";
// The turn of each reward widget about z, in degrees.
constexpr float kRewardTilt = 8.94f;
// How far the level line moves right per character of the "IS" text, in GUI units.
constexpr float kLevelShiftPerCharacter = 0.225f;
constexpr float kSpinDegreesPerSecond = -20.0f;

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values other than EOF, which a plain char may hold for non-ASCII text.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A prefab without the named label is skipped silently, so the rest of the screen still fills.
void Write(const KXGUIElement& screen, const char* child, const std::string& text) {
    if (auto* label = screen.FindChildAs<KXGUILabel>(child)) label->SetText(text);
}

// A texture path takes the variant of the device's texture level; a frame name is shown as
// its atlas holds it.
void ShowTexture(KXGUIAtlasImage* image, const std::string& path) {
    if (!image || path.empty()) return;
    // rfind with position 0 can match only at the very start, so this is a prefix test:
    // "Textures/GUI/x" passes, while "GUI/Textures/x" is taken as a frame name.
    const bool texturePath = path.rfind("Textures/", 0) == 0;
    image->SetTextureFromSearch(texturePath ? TextureLibrarian::PathLookUp(path) : path);
}

// The optional text of a blueprint's invariable; none when absent or not a text.
std::optional<std::string> InvariableText(const Blueprint& blueprint, const char* key) {
    Value value;
    if (!blueprint.Invariable().TryGetValue(key, value) || !value.IsString()) return std::nullopt;
    return value.AsString();
}

bool InvariableFlag(const Blueprint& blueprint, const char* key) {
    Value value;
    return blueprint.Invariable().TryGetValue(key, value) && value.IsBool() && value.AsBool();
}

// A missing key and a value of another type both come back as none, so callers can tell "not
// given" from a real 0.
std::optional<int32_t> InvariableInt(const Blueprint& blueprint, const char* key) {
    Value value;
    if (!blueprint.Invariable().TryGetValue(key, value) || !value.IsInteger()) return std::nullopt;
    return static_cast<int32_t>(value.NumberAsDouble());
}

// The resident who moves into the house: "resident" when the blueprint keeps it, else the one
// entry of "residents", which is how a blueprint holds a definition's "resident". A house of
// several residents names no single one.
std::optional<int32_t> MovingInResident(const Blueprint& blueprint) {
    if (std::optional<int32_t> resident = InvariableInt(blueprint, "resident")) return resident;
    Value residents;
    if (!blueprint.Invariable().TryGetValue("residents", residents) || !residents.IsList() ||
        residents.AsList()->Count() != 1)
        return std::nullopt;
    const Value& only = residents.AsList()->Get(0);
    if (!only.IsInteger()) return std::nullopt;
    return static_cast<int32_t>(only.NumberAsDouble());
}

// The material the building's display draws with: its reward icon.
std::string DisplayMaterial(int32_t buildingDid) {
    std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(EntityType::BUILDING, buildingDid, true);
    // Each missing link, be it blueprint, display or material name, ends in an empty string, which
    // AddRewardItem logs and drops instead of showing a blank widget.
    if (!blueprint) return "";
    std::shared_ptr<IDisplayController> display =
        blueprint->InvariableObject<IDisplayController>("display");
    return display ? display->MaterialName().value_or("") : "";
}

// Goes through direct children only. A child with a GUI element is switched through that element,
// a plain scene object directly; the element passed as except keeps its present state.
void ActivateChildren(KXGUIElement* element, const KXGUIElement* except, bool active) {
    if (!element || !element->sceneObject()) return;
    for (const platform::SceneObjectPtr& object : element->sceneObject()->children()) {
        if (!object) continue;
        auto gui = object->GetComponent<KXGUIElement>();
        if (gui && gui.get() == except) continue;
        if (gui)
            gui->SetActive(active);
        else
            object->SetActive(active);
    }
}

// Changes visibility, not activation, and only for direct children that carry a GUI element; plain
// scene objects are left alone.
void ShowChildren(KXGUIElement* element, bool shown) {
    if (!element || !element->sceneObject()) return;
    for (const platform::SceneObjectPtr& object : element->sceneObject()->children()) {
        if (auto gui = object ? object->GetComponent<KXGUIElement>() : nullptr)
            gui->SetVisible(shown);
    }
}

}  // namespace

void KXGUILevelUpScreen::RegisterComponentType() {
    RegisterScreenType<KXGUILevelUpScreen>("KXGUILevelUpScreen");
}

void KXGUILevelUpScreen::Awake() {
    KXGUIScreen::Awake();
    // A template assigned beforehand is kept; the default prefab is loaded only when there is
    // none.
    if (!rewardWidgetTemplate)
        rewardWidgetTemplate = platform::Resources::Load<platform::ObjectTemplate>(kRewardWidget);
    rewardMarker = FindChild("reward_marker").get();
    unlocked_marker = FindChild("unlocked_marker").get();
    windows = FindChildAs<KXGUIAtlasImage>("windows");
    spinningPaper = FindChildAs<KXGUIAtlasImage>("spinning_paper");
}

void KXGUILevelUpScreen::OnDestroy() {
    // The screen may be destroyed before SpinIn reaches its end, so the looping sound is stopped
    // here too; after a finished spin this call does nothing.
    StopSpinSound();
    KXGUIScreen::OnDestroy();
}

void KXGUILevelUpScreen::Deactivate() {
    unlockedItems.clear();
    KXGUIScreen::Deactivate();
}

void KXGUILevelUpScreen::SetManagers(EntityManager* emgr, ResourceManager* resMgr,
                                     SoundEffectManager* sfxMgr) {
    entityMgr = emgr;
    resourceMgr = resMgr;
    soundEffectMgr = sfxMgr;
}

// Without inputData the texts and rewards stay as they are, but the spin sound still starts and
// the unlocks are still gathered.
void KXGUILevelUpScreen::Setup(Session* session,
                               const std::shared_ptr<LevelUpDialogInputData>& inputData) {
    ShowTexture(spinningPaper, kSpinningTexture);
    ShowTexture(windows, kWindowsTexture);
    if (inputData) {
        const int32_t level = inputData->NewLevel();
        SetTexts(session, level);
        Game* game = session ? session->TheGame().get() : nullptr;
        if (LevelingManager* leveling = game ? game->levelingManager.get() : nullptr) {
            ShowTexture(FindChildAs<KXGUIAtlasImage>("headline_image"),
                        leveling->HeadlineImage(level));
            SoundService* sounds = ServiceRegistry<SoundService>::Installed();
            if (sounds && !leveling->VoiceOver(level).empty())
                sounds->PlayAfter(soundEffectMgr, leveling->VoiceOver(level), kVoiceOverDelay);
        }
        SetRewardIcons(session, *inputData);
    }
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed()) {
        if (platform::AudioSource* spin = sounds->Play(soundEffectMgr, kSpinSound)) {
            // Play hands back a player that has already been started, so it is stopped, given its
            // loop, pitch and volume, and started again with them.
            spin->Stop();
            spin->loop = true;
            spin->SetPitch(kSpinPitch);
            spin->SetVolume(kSpinVolume);
            spin->Play();
            spinningAudio = spin;
            // The raw pointer alone cannot tell whether the player still exists; StopSpinSound
            // asks this weak reference before it touches the player.
            spinningAudioAlive_ = spin->shared_from_this();
        }
    }
    QueueUnlocks(session);
}

// Each text is looked up in the current language. With "Level" as the translation and level 7, the
// first line reads "LEVEL 7!". Without a game the headline is empty and the population counts as
// 0.
void KXGUILevelUpScreen::SetTexts(Session* session, int32_t level) {
    Write(*this, "level_label",
          Upper(Language::Get("!!PREFAB_LEVEL")) + " " + std::to_string(level) + "!");
    Write(*this, "reward_label", Language::Get("!!PREFAB_REWARD"));
    Write(*this, "levelup_ribbon_label", Upper(Language::Get("!!PREFAB_LEVELUP")));
    Game* game = session ? session->TheGame().get() : nullptr;
    if (auto* headline = FindChildAs<KXGUILabel>("headline_label")) {
        headline->SetText(game && game->levelingManager
                              ? Language::Get(game->levelingManager->Headline(level))
                              : std::string());
        // The fitting comes after SetText because it has to work on the new headline, not on the
        // text the label held before.
        if (auto* boundary = FindChildAs<KXGUIAtlasImage>("headline_label_boundary"))
            headline->AdjustText(boundary);
    }
    const std::string is = Upper(Language::Get("!!PREFAB_IS"));
    Write(*this, "levelheadline2_label", is);
    Write(*this, "unlocked_label", Upper(Language::Get("!!PREFAB_NOW_AVAILABLE")));
    char population[16];
    // Pads with zeros to five digits, so 42 becomes "00042"; larger numbers are not cut. The
    // longest 32-bit value takes 11 characters plus the terminator, which fits the 16 bytes.
    std::snprintf(population, sizeof population, "%05d", game ? game->GetResidentPopulation() : 0);
    Write(*this, "population_label", Language::Get("!!PREFAB_POPULATION") + " " + population);
    if (std::shared_ptr<KXGUIElement> line = FindChild("level_label"); line && line->tform()) {
        platform::Transform* node = line->tform();
        // Makes room for the "IS" text by moving the level line from its current position: two
        // characters move it 2 * 0.225 = 0.45 units to the right.
        node->SetLocalPosition(
            node->localPosition() +
            platform::Vector3(kLevelShiftPerCharacter * static_cast<float>(is.size()), 0.0f, 0.0f));
    }
}

void KXGUILevelUpScreen::SetRewardIcons(Session* session, const LevelUpDialogInputData& inputData) {
    rewardMarker = FindChild("reward_marker").get();
    // Read before any widget is added or the marker is moved, because the centring at the end
    // measures against this position.
    if (rewardMarker) rewardCenter = rewardMarker->WorldPosition();
    // Widgets of an earlier Setup are destroyed and the offset goes back to 0, so the new row
    // starts at the marker and the limit of kMaxRewards counts from zero again.
    for (const auto& widget : rewards)
        if (widget && widget->sceneObject()) platform::SceneObject::Destroy(widget->sceneObject());
    rewards.clear();
    markerXOffset = 0.0f;

    // Two levels at once bring two rewards: they are summed per did.
    tsl::ordered_map<int32_t, int32_t> resources;
    // Both maps keep the order in which the dids first appear, and that becomes the order of the
    // widgets. If two rewards bring 100 and 150 of one did, a single widget shows 250.
    tsl::ordered_map<int32_t, int32_t> buildings;
    for (const RewardPtr& reward : inputData.Rewards()) {
        if (!reward) continue;
        if (const AmountMapPtr& amounts = reward->ResourceAmounts())
            for (const auto& [did, amount] : *amounts) resources[did] += amount;
        if (const AmountMapPtr& amounts = reward->BuildingAmounts())
            for (const auto& [did, amount] : *amounts) buildings[did] += amount;
    }
    Game* game = session ? session->TheGame().get() : nullptr;
    // The manager given through SetManagers wins; the game's own is the fallback. With neither,
    // the resource textures stay empty and AddRewardItem drops those rewards.
    ResourceManager* table = resourceMgr ? resourceMgr
                             : game      ? game->resourceManager.get()
                                         : nullptr;
    for (const auto& [did, amount] : resources) {
        std::string texture;
        if (table) {
            auto found = table->Resources().find(did);
            if (found != table->Resources().end() && found->second)
                texture = found->second->GetResourceTexture().value_or("");
        }
        AddRewardItem(texture, amount);
    }
    // Buildings come after the resources, so when there are more than kMaxRewards entries the
    // buildings at the end are the first to be left out.
    for (const auto& [did, amount] : buildings) AddRewardItem(DisplayMaterial(did), amount);

    if (rewardMarker && rewardMarker->tform()) {
        // The widgets were laid out rightwards from the marker, so the row's middle lies to its
        // right. If the marker stood at x = 2.0 and the bounds now centre on 2.6, the marker moves
        // 0.6 to the left.
        const platform::Vector3 centre = rewardMarker->TotalBounds().center;
        platform::Transform* node = rewardMarker->tform();
        node->SetLocalPosition(node->localPosition() -
                               platform::Vector3(centre.x - rewardCenter.x, 0.0f, 0.0f));
    }
}

void KXGUILevelUpScreen::AddRewardItem(const std::string& texture, int32_t amount) {
    if (amount == 0) {
        MVUtils::WarningLog(Value("rewarding 0 of :" + texture));
        return;
    }
    // Checked before the push, so the fourth widget still gets in and a fifth is refused. Dropped
    // rewards never reach the list and so do not use up a place.
    if (static_cast<int32_t>(rewards.size()) >= kMaxRewards) {
        MVUtils::WarningLog(Value("only showing first 4 rewards"));
        return;
    }
    if (NumberText::TrimSpace(texture).empty()) {
        MVUtils::WarningLog(Value("resource has no material"));
        return;
    }
    std::shared_ptr<KXGUIRewardWidget> widget = KXGUIRewardWidget::Create(
        rewardWidgetTemplate, rewardMarker, markerXOffset, texture, amount, "");
    if (!widget) return;
    if (widget->tform()) widget->tform()->Rotate(platform::Vector3(0.0f, 0.0f, 1.0f), kRewardTilt);
    widget->CreateTextStroke(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    widget->SetTextColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Turns pixels into GUI units at 100 to 1: a widget 95 wide plus the gap of 5 moves the next
    // one by 1.0. Only a widget that was really made advances the offset, so dropped rewards leave
    // no hole in the row.
    markerXOffset += static_cast<float>(widget->Width() + REWARD_GAP_SIZE) * 0.01f;
    rewards.push_back(widget);
}

// Starts from an empty list, so a repeated Setup does not double the portraits. Without a resource
// manager the player's level is unknown and the list stays empty.
void KXGUILevelUpScreen::QueueUnlocks(Session* session) {
    unlockedItems.clear();
    Game* game = session ? session->TheGame().get() : nullptr;
    ResourceManager* table = resourceMgr ? resourceMgr
                             : game      ? game->resourceManager.get()
                                         : nullptr;
    if (!table) return;
    // Unlocks are matched against the player's level as the resource manager holds it, not against
    // the record's NewLevel, so that manager must already be at the new level when Setup runs.
    const int32_t level = table->PlayerLevelAmount();
    for (const auto& [name, blueprint] : EntityManager::Blueprints()) {
        // The minimum must equal the level exactly: at level 5, blueprints with minimum 4 or 6 are
        // passed over. One without "level.minimum" yields none, which never equals a number, so it
        // is passed over as well.
        if (!blueprint || InvariableInt(*blueprint, "level.minimum") != level) continue;
        unlockedItems.push_back(blueprint);
        const std::optional<int32_t> resident = MovingInResident(*blueprint);
        // The blueprint is already in unlockedItems here, so one without the flag or without a
        // single resident still gets its portrait; only the move-in dialog is left out.
        if (!InvariableFlag(*blueprint, "has_move_in") || !resident) continue;
        if (!game || !game->dialogPackageManager) continue;
        std::shared_ptr<Blueprint> character =
            EntityManager::GetBlueprint(EntityType::RESIDENT, *resident, true);
        // A missing character or name does not stop the dialog; the record then carries none in
        // that place. Names that are present go through Language::Get first.
        std::optional<std::string> characterName =
            character ? InvariableText(*character, "name") : std::nullopt;
        std::optional<std::string> buildingName = InvariableText(*blueprint, "name");
        auto moveIn = std::make_shared<MoveInDialogInputData>(
            characterName ? std::optional<std::string>(Language::Get(*characterName))
                          : std::nullopt,
            buildingName ? std::optional<std::string>(Language::Get(*buildingName)) : std::nullopt,
            InvariableText(*blueprint, "portrait"), std::string("Beat_MoveIn"));
        game->dialogPackageManager->AddDialogInputBatch(*game, {moveIn}, DialogInputData::NO_ID);
    }
}

void KXGUILevelUpScreen::CreateUI(Session* session,
                                  const std::shared_ptr<LevelUpDialogInputData>& inputData) {
    (void)inputData;
    // Index of the last portrait: five unlocks give 2, and an empty list gives -1, so neither the
    // loop nor the centring below runs.
    const int32_t last = std::min(static_cast<int32_t>(unlockedItems.size()), kMaxPortraits) - 1;
    platform::Vector3 offset;
    for (int32_t i = 0; i <= last; ++i) {
        std::shared_ptr<KXGUILevelUpSlot> slot =
            KXGUILevelUpSlot::Create(session, this, unlocked_marker, offset,
                                     InvariableText(*unlockedItems[i], "portrait").value_or(""));
        // No step is added after the last portrait, so offset.x ends as the distance from the
        // first slot to the last. A slot that could not be made adds no step either, and the next
        // one takes its place.
        if (!slot || i == last) continue;
        auto* background = slot->FindChildAs<KXGUIAtlasImage>("slot_background");
        const float width = background ? static_cast<float>(background->Width()) : 0.0f;
        // Pixels become GUI units: a background 145 wide plus the gap of 5 moves the next slot 1.5
        // to the right. Each step also raises it by 0.01.
        offset += platform::Vector3((width + BLUEPRINT_GAP_SIZE) * 0.01f, 0.01f, 0.0f);
    }
    if (last >= 0 && unlocked_marker && unlocked_marker->tform()) {
        platform::Transform* node = unlocked_marker->tform();
        // Shifts the marker left by half the row: three slots at 0, 1.5 and 3.0 give -1.5, which
        // puts the middle slot where the marker stood.
        node->SetLocalPosition(node->localPosition() + platform::Vector3(-0.5f * offset.x, 0, 0));
    }
    // Has to follow the loop above, since it hides the slots that exist at this moment. The paper
    // is activated afterwards so that it shows even if it is one of the window's children.
    ShowParts(false);
    if (spinningPaper) spinningPaper->SetActive(true);
    StartRoutine(SpinIn(this, kSpinSeconds));
}

void KXGUILevelUpScreen::ShowParts(bool shown) {
    // The portraits' marker is spared here and its children are switched by visibility instead, so
    // the marker itself stays active throughout the spin.
    ActivateChildren(windows, unlocked_marker, shown);
    ShowChildren(unlocked_marker, shown);
}

void KXGUILevelUpScreen::StopSpinSound() {
    if (!spinningAudio) return;
    // When the pool has already destroyed the player, the raw pointer dangles and may only be
    // cleared. Clearing it on both paths also makes a second call harmless.
    if (spinningAudioAlive_.expired()) {
        spinningAudio = nullptr;
        return;
    }
    spinningAudio->loop = false;
    spinningAudio->SetPitch(1.0f);
    spinningAudio->SetVolume(1.0f);
    spinningAudio->Stop();
    spinningAudio = nullptr;
}

// A coroutine that holds the screen as a raw pointer across frames, so the screen must still exist
// each time it resumes. The duration must be above zero, because the frame time is divided by it.
platform::Routine KXGUILevelUpScreen::SpinIn(KXGUILevelUpScreen* screen, float duration) {
    platform::Transform* node = screen->tform();
    float t = 0.0f;
    while (t <= 1.0f) {
        const platform::Engine* engine = platform::Engine::Current();
        const float dt = engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
        t += dt / duration;
        // The last step usually overshoots, and the clamp makes the screen end at exactly full
        // size. With frames of 0.3 s and a duration of 1, t runs 0.3, 0.6, 0.9, 1.2 and the scale
        // 0.3, 0.6, 0.9, 1.
        const float s = std::min(t, 1.0f);
        if (node) {
            node->SetLocalScale(platform::Vector3(s, s, s));
            node->Rotate(platform::Vector3(0.0f, 0.0f, 1.0f), kSpinDegreesPerSecond * dt);
        }
        co_await platform::WaitForFrame{};
    }
    screen->ShowParts(true);
    if (screen->spinningPaper) screen->spinningPaper->SetActive(false);
    // The turn depends on the frame times and does not end upright: 1.2 s at -20 degrees per
    // second leaves -24. The rotation is therefore reset, and before the colliders are updated, so
    // that they take the final pose.
    if (node) node->SetLocalRotation(platform::Quaternion::identity);
    // The touch bodies still stand where the spin placed them: a tap on "okay" would miss it.
    screen->UpdateColliderTransforms();
    screen->StopSpinSound();
}

}  // namespace town
