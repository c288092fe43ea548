#pragma once

#include "game/app/api/audio_manager.h"
#include "game/match/api/game_mode_settings.h"

/// The announcer and the music of a match. A clip that is not set plays nothing.
namespace game::ModeAudio {

void Play(const AudioClip* clip);
void Announce(const AudioClip* clip, SoundPriority priority);
void AnnounceOneOf(const std::vector<const AudioClip*>& clips, SoundPriority priority);

void PlayMatchStart(const GameModeSettings& mode);
void PlayPreFinishMusic(const GameModeSettings& mode);
void PlayResult(const GameModeSettings& mode, EGameModeResult result);
/// Silences the match's music, and gives the lobby its mixer effects back.
void StopMusic();

} // namespace game::ModeAudio
