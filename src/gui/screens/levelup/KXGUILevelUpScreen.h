// The level-up screen: the new level, its headline and picture, the population, the rewards and
// the portraits of what became available, spun in over a second.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class AudioSource;
class Component;
class ObjectTemplate;
}  // namespace platform

class Blueprint;
class EntityManager;
class KXGUIAtlasImage;
class KXGUIRewardWidget;
class LevelUpDialogInputData;
class ResourceManager;
class Session;
class SoundEffectManager;

class KXGUILevelUpScreen : public KXGUIScreen {
  public:
    // Pixels between reward widgets and between portraits.
    static constexpr int32_t REWARD_GAP_SIZE = 5;
    static constexpr float BLUEPRINT_GAP_SIZE = 5.0f;
    static constexpr int32_t kMaxRewards = 4;
    static constexpr int32_t kMaxPortraits = 3;
    static constexpr float kSpinSeconds = 1.0f;
    static constexpr float kVoiceOverDelay = 1.0f;
    static constexpr const char* kSpinSound = "LevelUpSpin";
    // How the spin sound loops while the screen spins in.
    static constexpr float kSpinPitch = 1.4f;
    static constexpr float kSpinVolume = 0.3f;
    static constexpr const char* kSpinningTexture = "Textures/GUI/LevelUpScreen/levelup_spinning";
    static constexpr const char* kWindowsTexture = "Textures/GUI/LevelUpScreen/levelup_bg";

    std::shared_ptr<platform::ObjectTemplate> rewardWidgetTemplate;
    std::vector<std::shared_ptr<KXGUIRewardWidget>> rewards;
    // GUI units along the marker where the next reward widget goes.
    float markerXOffset = 0.0f;
    KXGUIElement* rewardMarker = nullptr;
    // Kept from the screen's design; nothing reads or writes it.
    int32_t unlocked_count = 0;
    KXGUIElement* unlocked_marker = nullptr;
    // The reward marker's world position before the row was centred.
    platform::Vector3 rewardCenter;
    KXGUIAtlasImage* windows = nullptr;
    KXGUIAtlasImage* spinningPaper = nullptr;
    // The spin sound's player while it loops; none otherwise.
    platform::AudioSource* spinningAudio = nullptr;
    // Kept from the screen's design: the portraits come from KXGUILevelUpSlot's own template.
    std::shared_ptr<platform::ObjectTemplate> slotTemplate;
    // What became available at the level, in the entity table's order.
    std::vector<std::shared_ptr<Blueprint>> unlockedItems;
    EntityManager* entityMgr = nullptr;
    ResourceManager* resourceMgr = nullptr;
    SoundEffectManager* soundEffectMgr = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // unlockedItems emptied, then the screen's deactivation.
    void Deactivate() override;

    void SetManagers(EntityManager* emgr, ResourceManager* resMgr, SoundEffectManager* sfxMgr);
    // Textures, texts, headline picture, voice-over and rewards of the record's level; the spin
    // sound; the blueprints available at the player's level, with a move-in record queued for
    // each that brings a resident.
    void Setup(Session* session, const std::shared_ptr<LevelUpDialogInputData>& inputData);
    // The portraits (at most three), the window's parts hidden and the spin-in started.
    void CreateUI(Session* session, const std::shared_ptr<LevelUpDialogInputData>& inputData);
    // One reward widget, unless its amount is 0, four are shown or it has no texture (each
    // logged).
    void AddRewardItem(const std::string& texture, int32_t amount);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // Whether the spin sound's player still exists: the pool that owns it may be gone first
    // when the game shuts down mid-spin.
    std::weak_ptr<platform::Component> spinningAudioAlive_;

    void SetTexts(Session* session, int32_t level);
    void SetRewardIcons(Session* session, const LevelUpDialogInputData& inputData);
    void QueueUnlocks(Session* session);
    // The window's parts (all but the portraits' marker) and the portraits shown or hidden.
    void ShowParts(bool shown);
    // Loop off, pitch and volume back to 1, stopped, forgotten: the player goes back to the
    // pool and may serve another sound afterwards.
    void StopSpinSound();
    static platform::Routine SpinIn(KXGUILevelUpScreen* screen, float duration);
};

}  // namespace town
