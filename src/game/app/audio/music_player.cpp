/*
 * Starts, fades and swaps music on two sources of one host object. A request for the piece that is
 * already playing is dropped, unless that piece is on its way out. Otherwise Begin loads the piece
 * into the current source, and the fading variants then raise its volume from zero with a linear
 * tween.
 */
#include "game/app/audio/music_player.h"

namespace game {

MusicPlayer::MusicPlayer(GameObject& host) : m_current(&host.Add<AudioSource>()), m_other(&host.Add<AudioSource>()) {
    for (AudioSource* source : {m_current.Get(), m_other.Get()}) {
        source->group = MixerGroup::Music;
        source->priority = 0;
    }
}

void MusicPlayer::Play(const Piece& piece) {
    if (!Keeps(piece))
        Begin(piece, 1);
}

// Takes twice `seconds` in all, half of it for each fade. The lambda copies the piece, since the
// reference would be long dead when the fade-out completes.
void MusicPlayer::FadeThroughSilence(const Piece& piece, float seconds) {
    if (!Keeps(piece))
        FadeOut(*m_current, seconds).OnComplete(this, [=, this] { FadeIn(piece, seconds); });
}

void MusicPlayer::CrossFade(const Piece& piece, float seconds) {
    if (Keeps(piece))
        return;
    FadeOut(*m_current, seconds);
    // The fade-out stays with the old source, now m_other, while FadeIn works on the one that was
    // idle or still fading from an earlier change.
    std::swap(m_current, m_other);
    FadeIn(piece, seconds);
}

// The volume is relative to the piece's own: 0.5 on a piece listed at 0.8 fades to 0.4. In silence
// or during a fade-out the call does nothing, so FadeIn has to call Begin first.
void MusicPlayer::TweenVolume(float volume, float seconds) {
    if (Playing() && !m_isLeaving)
        Fade(*m_current, m_listVolume * volume, seconds);
}

void MusicPlayer::Begin(const Piece& piece, float volume) {
    // A fade-out left over from an earlier cross-fade would otherwise pull the new piece down to
    // zero and stop it.
    KillTweens(*m_current);
    m_isLeaving = false;
    m_listVolume = piece.entry.volume;
    m_current->Stop();
    m_current->SetClip(piece.entry.clip);
    m_current->SetPlayTime(piece.time);
    m_current->SetLooping(piece.loop);
    m_current->volume = volume;
    m_current->Play();
}

void MusicPlayer::FadeIn(const Piece& piece, float seconds) {
    Begin(piece, 0);
    TweenVolume(piece.volume, seconds);
}

Tween MusicPlayer::FadeOut(AudioSource& source, float seconds) {
    // Set while the clip can still be heard, so that Keeps lets the same piece be started afresh
    // and TweenVolume cannot cancel the fade-out.
    m_isLeaving = true;
    return Fade(source, 0, seconds).OnComplete(&source, &AudioSource::Stop);
}

Tween MusicPlayer::Fade(AudioSource& source, float volume, float seconds) {
    KillTweens(source);
    return TweenValue(
               source, [&source] { return source.volume; }, [&source](float value) { source.volume = value; }, volume,
               seconds)
        .SetEase(Ease::Linear)
        .SetUnscaled();
}

} // namespace game
