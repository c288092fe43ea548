/*
 * Plays a match's sounds and music through the game's audio manager, using the clips set in the
 * mode's settings. The functions keep no state and check for unset clips themselves, so callers
 * pass settings on unchecked. PlayMatchStart and StopMusic belong together, since the first turns
 * the music mixer's effects off and the second turns them on again.
 */
#include "game/match/modes/base/mode_audio.h"

#include "game/app/api/game.h"

namespace game::ModeAudio {
namespace {

constexpr float k_preFinishFadeSeconds = 1;
constexpr float k_preFinishVolume = 0.75f;

IAudioManager& Audio() {
    return Game::CoreHandle().AudioManager();
}

} // namespace

void Play(const AudioClip* clip) {
    if (clip)
        Audio().PlaySound(clip->Name());
}

void Announce(const AudioClip* clip, SoundPriority priority) {
    if (clip)
        Audio().PlaySoundWithPriority(clip->Name(), priority);
}

void AnnounceOneOf(const std::vector<const AudioClip*>& clips, SoundPriority priority) {
    // An empty list has nothing to pick from, so it must be caught before Pick.
    if (!clips.empty())
        Announce(Rng().Pick(clips), priority);
}

void PlayMatchStart(const GameModeSettings& mode) {
    Play(mode.onTimerStartSound);
    Play(mode.onGameStartSound);
    // The mixer effects are touched only if there is music to start.
    if (mode.onTimerStartMusic) {
        Audio().EnableMusicAudioMixerSfxEffects(false);
        Audio().PlayMusic(mode.onTimerStartMusic->Name(), 0, false);
    }
}

void PlayPreFinishMusic(const GameModeSettings& mode) {
    if (mode.onPreFinishMatchMusic)
        Audio().PlayMusicCrossFade(mode.onPreFinishMatchMusic->Name(), k_preFinishFadeSeconds, k_preFinishVolume, 0,
                                   true);
}

void PlayResult(const GameModeSettings& mode, EGameModeResult result) {
    // A tie has no announcement of its own and stays silent.
    if (result != EGameModeResult::Tie)
        AnnounceOneOf(result == EGameModeResult::Victory ? mode.onVictorySounds : mode.onDefeatSounds,
                      SoundPriority::_1);
}

void StopMusic() {
    // The effects come back even if no match music was played.
    Audio().StopMusicFadeOut(0);
    Audio().EnableMusicAudioMixerSfxEffects(true);
}

} // namespace game::ModeAudio
