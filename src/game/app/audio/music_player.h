#pragma once

#include "game/app/audio/audio_config.h"
#include "platform/audio/audio_source.h"
#include "platform/tween/tween.h"

namespace game {

/// Two sources that take turns, so that one piece can fade out while the next fades in. Fades run in real time, and a
/// source has at most one: whatever is asked of it last holds.
class MusicPlayer : public Tracked {
public:
    struct Piece {
        AudioData entry;
        float volume = 1;
        float time = 0;
        bool loop = true;
    };

    explicit MusicPlayer(GameObject& host);

    void Play(const Piece& piece);
    void FadeThroughSilence(const Piece& piece, float seconds);
    void CrossFade(const Piece& piece, float seconds);
    void FadeOut(float seconds) { FadeOut(*m_current, seconds); }
    void TweenVolume(float volume, float seconds);

    /// Null in silence.
    const AudioClip* Playing() const { return m_current->IsPlaying() ? m_current->Clip() : nullptr; }

private:
    bool Keeps(const Piece& piece) const { return Playing() == piece.entry.clip && !m_isLeaving; }
    void Begin(const Piece& piece, float volume);
    void FadeIn(const Piece& piece, float seconds);
    Tween FadeOut(AudioSource& source, float seconds);
    static Tween Fade(AudioSource& source, float volume, float seconds);

    Ref<AudioSource> m_current;
    Ref<AudioSource> m_other;
    float m_listVolume = 1;
    bool m_isLeaving = false;
};

} // namespace game
