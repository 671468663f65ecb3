/*
 * Forwards sound requests to a SoundEffectManager: the one the caller passes, or the process-wide
 * one when that is null. PlayerOr makes this choice afresh on each call, so a request made before
 * the process-wide player exists does nothing, and later ones reach it without any registration.
 */
#include "presentation/SoundPlayerService.h"

#include "presentation/MusicManager.h"
#include "presentation/SoundEffectManager.h"

namespace town {

namespace {

// The given player, else the host's (none before its engine runs).
SoundEffectManager* PlayerOr(SoundEffectManager* player) {
    return player ? player : SoundEffectManager::Instance();
}

}  // namespace

platform::AudioSource* SoundPlayerService::Play(SoundEffectManager* player,
                                                const std::string& soundId) {
    SoundEffectManager* sounds = PlayerOr(player);
    // The source returned still belongs to the manager's pool, which may give it to another sound
    // once it stops.
    return sounds ? sounds->PlaySound(soundId) : nullptr;
}

void SoundPlayerService::PlayAfter(SoundEffectManager* player, const std::string& soundId,
                                   float delaySeconds) {
    if (SoundEffectManager* sounds = PlayerOr(player)) sounds->PlaySound(soundId, delaySeconds);
}

void SoundPlayerService::Clear(SoundEffectManager* player) {
    if (SoundEffectManager* sounds = PlayerOr(player)) sounds->Clear();
}

void SoundPlayerService::StartPlay(SoundEffectManager* player, MusicManager* music,
                                   const std::string& track) {
    if (SoundEffectManager* sounds = PlayerOr(player)) sounds->StartSoundEffectsManager();
    // Independent of the effects: the track starts even when there is no effect player.
    if (music) music->PlayTrack(track);
}

void SoundPlayerService::SwitchEffects(SoundEffectManager* player, bool on, bool stored) {
    SoundEffectManager* sounds = PlayerOr(player);
    if (!sounds) return;
    if (stored)
        sounds->SetEnabled(on);
    else
        sounds->SetEnabledUnsaved(on);
}

void SoundPlayerService::RestartEffects(SoundEffectManager* player) {
    if (SoundEffectManager* sounds = PlayerOr(player)) sounds->StartSoundEffectsManager();
}

}  // namespace town
