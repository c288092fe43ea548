/*
 * Drives the audio manager inside a launched game and judges it by what can be observed: the audio
 * sources playing in the world, the name of the current music, the mixer's level and the error
 * log. Fades, loop timers and the choice between prioritized sounds need time to pass, so the
 * tests run frames between a request and its check. Many of the waits are chosen to fall just
 * before or just after such a moment.
 */
#include "game/app/api/audio_manager.h"
#include "game/app/api/session.h"
#include "game/meta/api/resource_looks.h"
#include "game/support/game_test.h"

namespace game {
namespace {

using namespace Audio;
using testing::ElementsAre;

class AudioManagerTest : public GameTest {
protected:
    // Music left over from the lobby would be counted by Playing, so it is stopped before each
    // test. The first wait lets the lobby come up, the second lets the stop take effect.
    void SetUp() override {
        LaunchToLobby();
        RunSeconds(2);
        Manager().StopMusicFadeOut(0);
        RunSeconds(2);
    }

    static IAudioManager& Manager() { return Game::CoreHandle().AudioManager(); }

    // Searches the whole world, then drops the sources that are idle or belong to another group,
    // so the size of the result is the number of sounds heard in that group.
    std::vector<AudioSource*> Playing(MixerGroup group) {
        std::vector<AudioSource*> sources = GetWorld().FindAll<AudioSource>();
        std::erase_if(sources, [=](AudioSource* source) { return source->group != group || !source->IsPlaying(); });
        return sources;
    }
};

TEST_F(AudioManagerTest, TheListHoldsEveryNameThatCodeAndRaritiesPlay) {
    for (const std::string_view sound : Sounds::k_all)
        EXPECT_GT(Manager().GetDurationSound(sound), 0) << sound;
    for (const std::string_view music : Music::k_all) {
        Manager().PlayMusic(music);
        EXPECT_EQ(Manager().CurrentMusicNamePlaying(), music);
    }
    // Each rarity unlocks with a sound of its own.
    const auto& rarities = RequireAsset<RarityConfig>("Rarities");
    std::set<std::string> unlocks;
    for (const ERarityType rarity :
         {ERarityType::Common, ERarityType::Rare, ERarityType::Epic, ERarityType::Legendary, ERarityType::Mythical}) {
        const std::string& sound = rarities.GetUnlockSoundNameOfRarity(rarity);
        EXPECT_GT(Manager().GetDurationSound(sound), 0) << sound;
        unlocks.insert(sound);
    }
    // The set drops duplicates, so two rarities sharing a sound would leave fewer than five names.
    EXPECT_EQ(unlocks.size(), 5u);
}

TEST_F(AudioManagerTest, AVolumeSetWhileSoundIsOffWaitsUntilItIsOn) {
    Settings& settings = Game::CoreHandle().Session().Settings;
    // A reference, so each check below reads the mixer's level of that moment.
    const float& decibels = Service<AudioMixer>()[MixerGroup::Sound].volumeDecibels;
    settings.SoundOn.Set(false);
    settings.SoundVolume.Set(0.5f);
    EXPECT_EQ(decibels, AudioMixer::k_offDecibels);
    settings.SoundOn.Set(true);
    // Half the volume is 20 * log10(0.5), about -6.02 dB. It was set while sound was off and shows
    // only now.
    EXPECT_NEAR(decibels, -6.02f, 0.01f);
    // The formula would give -60 dB here, but so small a volume is expected at the same level as
    // sound switched off.
    settings.SoundVolume.Set(0.001f);
    EXPECT_EQ(decibels, AudioMixer::k_offDecibels);
}

TEST_F(AudioManagerTest, OnlyTheMostUrgentSoundOfAFrameIsHeard) {
    // The lower number is the more urgent. The winner is asked for second, so neither the first
    // nor the last request wins by its position.
    Manager().PlaySoundWithPriority(Sounds::InGameYouAreChampion, SoundPriority::_3);
    Manager().PlaySoundWithPriority(Sounds::Countdown, SoundPriority::_2);
    Manager().PlaySoundWithPriority(Sounds::InGameYourTeamWins, SoundPriority::_3);
    // Requests are only collected until a frame runs.
    EXPECT_TRUE(Playing(MixerGroup::Sound).empty());
    RunFrames(2);
    EXPECT_EQ(Playing(MixerGroup::Sound).size(), 1u);
    EXPECT_FALSE(Manager().ExistsPlayingPrioritizedSound());
    // The two that lost are much longer.
    RunSeconds(Manager().GetDurationSound(Sounds::Countdown) + 0.1);
    EXPECT_TRUE(Playing(MixerGroup::Sound).empty());
}

TEST_F(AudioManagerTest, TheTimerOfAStoppedLoopSparesTheNextLoop) {
    Manager().PlaySoundLooped(Sounds::RangProgressBar, 1);
    Manager().StopSoundLooped(Sounds::RangProgressBar);
    Manager().PlaySoundLooped(Sounds::Countdown, 3);
    // At two seconds the first loop's timer of one second would have run out, while the second
    // loop still has a second to go. The next wait ends at 3.1 seconds, just past its end.
    RunSeconds(2);
    EXPECT_EQ(Playing(MixerGroup::Sound).size(), 1u);
    RunSeconds(1.1);
    EXPECT_TRUE(Playing(MixerGroup::Sound).empty());
}

TEST_F(AudioManagerTest, AFadeOutEndsMusicThatWasStartedAtOnce) {
    Manager().PlayMusic(Music::AfterMatch);
    Manager().StopMusicFadeOut(1);
    RunSeconds(0.5);
    ASSERT_EQ(Playing(MixerGroup::Music).size(), 1u);
    // Halfway through a fade of one second the volume is half of full; the tolerance allows for
    // the length of a frame.
    EXPECT_NEAR(Playing(MixerGroup::Music).front()->volume, 0.5f, 0.05f);
    RunSeconds(0.6);
    EXPECT_TRUE(Playing(MixerGroup::Music).empty());
}

TEST_F(AudioManagerTest, MusicStartedDuringAFadeOutPlaysOn) {
    // Covers both restarting the very track that is fading and starting another one.
    for (const std::string_view next : {Music::MainMenu, Music::AfterMatch}) {
        Manager().PlayMusic(Music::MainMenu);
        Manager().StopMusicFadeOut(1);
        RunSeconds(0.3);
        Manager().PlayMusic(next);
        // The fade had 0.7 seconds left, so one that was still running would have ended the music
        // by now.
        RunSeconds(2);
        EXPECT_EQ(Manager().CurrentMusicNamePlaying(), next);
    }
}

TEST_F(AudioManagerTest, TracksOverlapOnlyDuringACrossFadeAndAreNotRestarted) {
    Manager().PlayMusic(Music::MainMenu);
    Manager().PlayMusicCrossFade(Music::AfterMatch);
    RunSeconds(0.5);
    EXPECT_EQ(Playing(MixerGroup::Music).size(), 2u);
    RunSeconds(1);
    // The track is already playing, so this request must not restart it: its play time stays at
    // the 1.5 seconds run so far.
    Manager().PlayMusicCrossFade(Music::AfterMatch);
    ASSERT_EQ(Playing(MixerGroup::Music).size(), 1u);
    EXPECT_NEAR(Playing(MixerGroup::Music).front()->PlayTime(), 1.5f, 0.1f);

    Manager().PlayMusicFade(Music::PreFinishMatch);
    RunSeconds(0.5);
    // Unlike a cross fade, this one lets the old track finish first, so halfway through the old
    // name still stands.
    EXPECT_EQ(Manager().CurrentMusicNamePlaying(), Music::AfterMatch);
    RunSeconds(1);
    EXPECT_EQ(Manager().CurrentMusicNamePlaying(), Music::PreFinishMatch);
}

TEST_F(AudioManagerTest, AnUnknownNameIsLoggedAndChangesNothing) {
    Manager().PlayMusic(Music::MainMenu);
    Manager().PlayMusicFade("a");
    Manager().PlayMusicCrossFade("b");
    EXPECT_EQ(Manager().PlaySound("c"), 0);
    EXPECT_EQ(Manager().PlayOneShot("d"), nullptr);
    // Long enough for a fade to end, had an unknown name started one on the current music.
    RunSeconds(2);
    EXPECT_THAT(TakeErrors(), ElementsAre("There is no music with name a", "There is no music with name b",
                                          "There is no sound with name c", "No sound found with name d"));
    EXPECT_EQ(Manager().CurrentMusicNamePlaying(), Music::MainMenu);
}

} // namespace
} // namespace game
