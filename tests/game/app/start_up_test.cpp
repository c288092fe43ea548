/*
 * Starts the game on a data folder, restarts it on the same folder and checks what comes back:
 * account, settings, bans and remote values. Several tests damage the session file, kill a process
 * while it saves or make a server read fail, then launch again. Order matters in them: a fault is
 * planted after the restart and before the launch that has to cope with it. The remaining tests
 * look at the lobby's lookup textures, the timing of music and looped sounds, and the choice of a
 * quality level.
 */
#include <csignal>

#include <sys/wait.h>

#include "game/app/api/application_state_context.h"
#include "game/app/api/audio_manager.h"
#include "game/app/api/session.h"
#include "game/backend/api/remote_profile_manager.h"
#include "game/module.h"
#include "game/support/game_test.h"
#include "platform/device/launch_settings.h"
#include "platform/device/system_info.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_inspector.h"

namespace game {
namespace {

class StartUp : public GameTest {
protected:
    static Session& TheSession() { return Game::CoreHandle().Session(); }
    std::filesystem::path SessionFile() const { return DataFolder() / "game_data.cdata"; }

    void Relaunch() {
        Restart();
        LaunchToLobby();
    }

    // Writes the file that stands for the server's remote configuration, so it has to be called
    // before the launch that should read it.
    void SetRemoteValues(std::string_view yaml) {
        WriteFileAtomically(DataFolder() / "server/remote_config.yaml", yaml);
    }
};

TEST_F(StartUp, ASecondStartFindsTheSameAccountAndWhatChangedAfterTheFocusWasLost) {
    LaunchToLobby();
    const std::string id = Profile().UserProfileId.Value();
    EXPECT_EQ(id.size(), 19u);
    GetWorld().OnFocusEvent(false);
    // The volume changes after the focus was lost, so a save made at that moment cannot contain
    // it. 0.125 is exact in binary, which allows an exact comparison after the reload.
    TheSession().Settings.MusicVolume.Set(0.125f);

    Relaunch();
    EXPECT_EQ(Profile().UserProfileId.Value(), id);
    EXPECT_EQ(Profile().LaunchCounter.Value(), 2);
    EXPECT_EQ(TheSession().Settings.MusicVolume.Value(), 0.125f);
    EXPECT_TRUE(Await(RemoteProfileManager::UpdateLeaderboard(120, true)));
}

// Decrypts the session file with the openssl command line and compares the plain text with the
// session's JSON, which pins the key derivation, cipher, encoding and padding together. The three
// settings must be in place before the launch.
TEST_F(StartUp, TheSessionFileIsWhatOpensslReads) {
    LaunchSettings& settings = Service<LaunchSettings>();
    settings.Set("sessionPassPhrase", "phrase");
    settings.Set("sessionSalt", "SSSSSSSSSSSSSSSS");
    settings.Set("sessionVector", "VVVVVVVVVVVVVVVV");
    LaunchToLobby();
    GameData::SaveSession(TheSession());

    // The key is 16 bytes of PBKDF2 with SHA-1 and 1000 rounds. openssl prints it as hex pairs
    // with colons, which tr removes because -K wants bare hex. The vector is the letter V, 0x56,
    // sixteen times. With -nopad the padding bytes stay in the output and can be compared too.
    const std::string command = fmt::format(
        "cd '{}' && key=$(openssl kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:phrase -kdfopt salt:SSSSSSSSSSSSSSSS "
        "-kdfopt iter:1000 PBKDF2 | tr -d :) && openssl enc -d -aes-128-cbc -nopad -a -A -K $key "
        "-iv 56565656565656565656565656565656 -in game_data.cdata -out plain",
        DataFolder().string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string expected = ToJson(TheSession());
    EXPECT_THAT(expected,
                testing::StartsWith(R"({"Ads":{"LatestShowInterstitialTime":0},"LowFpsConfigEventIsSent":false,)"));
    // Rounds the length up to whole 16-byte blocks and fills with zero bytes: 100 becomes 115 / 16
    // * 16 = 112, while 112 stays 112.
    expected.resize((expected.size() + 15) / 16 * 16, '\0');
    EXPECT_EQ(ReadFile(DataFolder() / "plain"), expected);
}

// A forked child saves without pause and is killed at twenty different moments, from 5 ms to about
// 19 ms after the fork. Whatever the moment, the file must still load and name the same account.
TEST_F(StartUp, TheSessionFileSurvivesAKillDuringASave) {
    LaunchToLobby();
    GameData::SaveSession(TheSession());
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            for (;;) // saves until the parent kills it in the middle of one
                GameData::SaveSession(TheSession());
        usleep(5000 + 731 * attempt);
        kill(saver, SIGKILL);
        // Waiting reaps the child and makes sure that it is gone before the file is read.
        waitpid(saver, nullptr, 0);
        ASSERT_EQ(GameData::LoadSession()->UserProfile.UserProfileId.Value(), Profile().UserProfileId.Value());
    }
}

TEST_F(StartUp, ADamagedSessionFileIsSetAsideAndTheAccountComesBack) {
    LaunchToLobby();
    const std::string id = Profile().UserProfileId.Value();
    // The damage ranges from an empty file through text that is not base64 to well-formed base64
    // that holds no session.
    for (const char* damage : {"", "not base64", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
        Restart();
        WriteFileAtomically(SessionFile(), damage);
        LaunchToLobby();
        EXPECT_EQ(Profile().UserProfileId.Value(), id);
        // The += appends to the file name itself, giving game_data.cdata.damaged beside the
        // original. Each round expects its own damage there, so a later one replaces the earlier
        // copy.
        EXPECT_EQ(ReadFile(SessionFile() += ".damaged"), damage);
    }
}

TEST_F(StartUp, AFailedAccountReadIsNotANewPlayer) {
    LaunchToLobby();
    Restart();
    Server().FailRead(2);
    LaunchToLobby(/*skipTutorial=*/false);
    EXPECT_FALSE(Profile().tutorialNeed);
}

TEST_F(StartUp, ARememberedBanOutlastsAFailedReadAndEndsWhenItIsLifted) {
    LaunchToLobby();
    Server().Database().SetBanned(DeviceId(), true);
    Restart();
    // The server still holds the ban in the first round and drops it at the end of that round. In
    // the second, the dialog can therefore come only from what the game remembered.
    for (const int failingRead : {0, 1}) {
        Server().FailRead(failingRead);
        LaunchGame();
        EXPECT_TRUE(RunUntil([] { return FindVisibleElement("BannedDialog").has_value(); }));
        Server().Database().SetBanned(DeviceId(), false);
        Restart();
    }
    LaunchToLobby();
}

TEST_F(StartUp, RemoteValuesThatAreAbsentOrUnreadableKeepWhatTheyWere) {
    // 4294967646 is 2^32 + 350, so its low 32 bits alone would read 350, the limit expected below.
    // "soon" is no number and leaves the multiplier at 1.5 without an error, the lone brace is
    // reported, and the plain 0 is a real value that must be applied.
    SetRemoteValues(
        "{ping_limit: 4294967646, prem_mult_xp: soon, actual_game_versions: '{', prem_show_each_launch_game: 0}");
    LaunchToLobby();
    RunSeconds(2);
    EXPECT_EQ(TheSession().RemoteConfig().pingLimit, 350);
    EXPECT_EQ(TheSession().RemoteConfig().premMultXp, 1.5f);
    EXPECT_EQ(TheSession().RemoteConfig().premShowEachLaunchGame, 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("actual_game_versions")));
}

TEST_F(StartUp, TheLobbyOffersTheLitShaderItsThreeLookupPictures) {
    LaunchToLobby();
    const ShaderInputs& globals = Service<Graphics>().globals;
    for (const char* name : {"_EnvBRDF_LUT", "_RimLUT", "_SpecularLut"}) {
        const Texture* lookup = globals.GetTexture(name);
        ASSERT_NE(lookup, nullptr) << name;
        EXPECT_GE(lookup->Width(), 32) << name;
    }
    EXPECT_TRUE(globals.HasKeyword("COMMON_LUTS"));
    // Across the rim's picture the glow grows from nothing at a face turned to the eye to full at the edge.
    const Pixels& rim = globals.GetTexture("_RimLUT")->Contents();
    EXPECT_EQ(rim.bytes[rim.OffsetOf(0, 0)], 0);
    EXPECT_EQ(rim.bytes[rim.OffsetOf(rim.width - 1, 0)], 255);
}

TEST_F(StartUp, AFadeOutActsOnTheMusicThatPlaysAndSparesWhatStartsNext) {
    LaunchToLobby();
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    audio.PlayMusic(Audio::Music::AfterMatch);
    audio.StopMusicFadeOut(0.5f);
    RunSeconds(0.6);
    EXPECT_FALSE(audio.CurrentMusicSourcePlaying());

    // The fade is asked for while the menu music plays, and another tune starts before its half
    // second is over. After two seconds that tune must still be current, and the unknown name must
    // have cost it nothing but an error.
    audio.PlayMusicCrossFade(Audio::Music::MainMenu);
    audio.StopMusicFadeOut(0.5f);
    audio.PlayMusic(Audio::Music::AfterMatch);
    audio.PlayMusicFade("no_such_tune");
    RunSeconds(2);
    EXPECT_EQ(audio.CurrentMusicNamePlaying(), Audio::Music::AfterMatch);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("There is no music with name no_such_tune"));
}

TEST_F(StartUp, TheTimerOfALoopThatWasStoppedDoesNotEndTheNext) {
    LaunchToLobby();
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    audio.PlaySoundLooped(Audio::Sounds::Click, 0.5f);
    audio.StopSoundLooped(Audio::Sounds::Click);
    audio.PlaySoundLooped(Audio::Sounds::SliderStep, 5);
    // One second lies past the first loop's 0.5 s timer and well before the second loop's 5 s, so
    // a leftover timer would show as silence here.
    RunSeconds(1);
    EXPECT_TRUE(std::ranges::any_of(GetWorld().FindAll<AudioSource>(), [](const AudioSource* source) {
        return source->IsPlaying() && source->Clip() && source->Clip()->Name() == Audio::Sounds::SliderStep;
    }));
}

// Four processors give Low even with 6000 of memory. With five, going from 3001 to 5001 raises
// Medium to High, and Ultra is expected where the chip is named as well.
TEST(Quality, TheFirstRunGoesByMemoryProcessorsAndChip) {
    EXPECT_EQ(Settings::DetectQuality({6000, 4}), QualityType::Low);
    EXPECT_EQ(Settings::DetectQuality({3001, 5}), QualityType::Medium);
    EXPECT_EQ(Settings::DetectQuality({5001, 5}), QualityType::High);
    EXPECT_EQ(Settings::DetectQuality({8000, 8, "", "An Adreno 740"}), QualityType::Ultra);
}

} // namespace
} // namespace game
