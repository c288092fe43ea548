#include "game/app/api/session.h"
#include "game/character/combat/holder.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "platform/input/input_injector.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

/// The player on the practice range, at the keyboard.
class Combat : public MatchFlow {
protected:
    Combat() {
        Play("practice");
        RunSeconds(1);
    }

    static StandInCharacter& Me() { return Body(Local()); }
    static StandInCharacter& Dummy() { return Body(*Gameplay().Characters().back()->CharacterData()); }
    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }
    static ObservableValue<int>& Clip() {
        return Me().WeaponManager().CurrentWeapon()->ItemCounter()->AdditionalItemCounter;
    }
    static float Toughness(const StandInCharacter& body) { return body.Health() + body.Armor(); }

    void Draw(Key slot) {
        m_user.Tap(slot);
        RunSeconds(0.7);
    }

    void Hold(MouseButton button, double seconds) {
        m_user.SetMouseButton(button, true);
        RunSeconds(seconds);
        m_user.SetMouseButton(button, false);
        RunFrames(2);
    }

    /// Puts that height of the dummy under the crosshair, that far from the camera.
    void StandDummyInSights(float distance, float height) {
        const Transform& eye = Me().CharacterCamera().CompCameraTransform();
        Dummy().Teleport(eye.Position() + eye.Forward() * distance - Vector3::Up() * height, {});
    }

    InputInjector m_user;
};

TEST_F(Combat, ARifleKeepsItsRateAndReloadsItsMagazine) {
    Draw(Key::Digit2);
    Hold(MouseButton::Left, 1);
    EXPECT_EQ(Clip().Value(), 30 - 7);

    m_user.Tap(Key::R);
    RunSeconds(0.3);
    m_user.Tap(Key::R);
    RunSeconds(0.1);
    EXPECT_TRUE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    EXPECT_EQ(Clip().Value(), 30 - 7);
    RunSeconds(2);
    EXPECT_FALSE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    EXPECT_EQ(Clip().Value(), 30);
}

TEST_F(Combat, AShotgunFiresOnceAPressAndLoadsShellByShell) {
    Draw(Key::Digit3);
    Hold(MouseButton::Left, 2);
    Hold(MouseButton::Left, 1);
    EXPECT_EQ(Clip().Value(), 3);

    m_user.Tap(Key::R);
    ASSERT_TRUE(RunUntil([] { return Clip().Value() == 4; }, 2));
    RunSeconds(2);
    EXPECT_EQ(Clip().Value(), 5);
    EXPECT_FALSE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
}

TEST_F(Combat, AScopedShotDoesItsConfiguredDamageAndHidesTheBody) {
    Draw(Key::Digit4);
    m_user.SetMouseButton(MouseButton::Right, true);
    RunSeconds(1);
    const WeaponConfig& sniper = *Me().WeaponManager().CurrentWeaponConfig();
    const ICharacterCamera& camera = Me().CharacterCamera();
    EXPECT_NEAR(camera.Camera().fieldOfView, camera.Config().defaultFov + sniper.aimFovOffset, 0.1);
    EXPECT_EQ(Me().WeaponManager().CurrentWeapon()->Root().Object().Layer(), LayerNamed("NonVisible"));

    StandDummyInSights(6, 0.8f);
    const float before = Toughness(Dummy());
    Hold(MouseButton::Left, 0.1);
    EXPECT_NEAR(before - Toughness(Dummy()), sniper.damage, sniper.damageRandomErrorRange);
}

TEST_F(Combat, ASwingHitsOnlyWithinReach) {
    Draw(Key::Digit1);
    const float before = Toughness(Dummy());
    StandDummyInSights(7, 0.8f);
    Hold(MouseButton::Left, 0.1);
    RunSeconds(1);
    EXPECT_EQ(Toughness(Dummy()), before);

    // The dummy stands with its back to the player, and a swing from behind hits harder.
    StandDummyInSights(4, 0.8f);
    Hold(MouseButton::Left, 0.1);
    RunSeconds(1);
    const auto& mallet = *Me().WeaponManager().CurrentWeaponConfig()->As<MeleeWeaponConfig>();
    EXPECT_NEAR(before - Toughness(Dummy()), 35 * mallet.damageEnemiesRearMult, 3);
}

TEST_F(Combat, AKitIsSpentOnlyWhenItsUseCompletes) {
    Draw(Key::Digit2);
    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 1, 0));
    Me().Damage(Me().Armor() + 50, nullptr);
    m_user.Tap(Key::F1);
    RunSeconds(1);
    EXPECT_FALSE(Me().WeaponManager().ExistEquipedWeapon());
    Draw(Key::Digit2);
    RunSeconds(3);
    EXPECT_EQ(Me().Health(), 50);

    m_user.Tap(Key::F1);
    RunSeconds(3.2);
    EXPECT_EQ(Me().Health(), 90);
    EXPECT_FALSE(Me().ItemsStorage().ExistItemInStorage(Item("med_kit")));
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));
}

TEST_F(Combat, AWallBehindPushesTheCameraInAtOnce) {
    const Transform& body = Me().Root();
    const auto cameraDepth = [&] { return -body.InverseTransformPoint(Me().CharacterCamera().CamRoot().Position()).z; };
    EXPECT_GT(cameraDepth(), 2.5f);
    InstantiateYaml("{BoxCollider: {size: [9, 9, 0.2]}}",
                    {.position = body.TransformPoint({0, 0, -1.1f}), .rotation = body.Rotation()});
    RunFrames(1);
    EXPECT_LT(cameraDepth(), 0.8f);
}

TEST_F(Combat, TheAssistPullsTheViewToAnEnemyOnlyWhileItIsSwitchedOn) {
    Draw(Key::Digit2);
    Settings& settings = Game::CoreHandle().Session().Settings;
    settings.AimAssist.Set(false);
    const Transform& eye = Me().CharacterCamera().CompCameraTransform();
    const auto offAxis = [&] { return std::abs(eye.InverseTransformPoint(Dummy().Root().Position()).x); };
    StandDummyInSights(9, 1);
    Dummy().Teleport(Dummy().Root().Position() + eye.Right() * 0.35f, {});
    RunSeconds(1.5);
    EXPECT_NEAR(offAxis(), 0.35f, 0.01f);

    settings.AimAssist.Set(true);
    RunSeconds(1.5);
    EXPECT_LT(offAxis(), 0.1f);

    for (int frame = 0; frame < 30; ++frame) {
        m_user.MoveMouseBy({10, 0});
        RunFrames(1);
    }
    EXPECT_GT(offAxis(), 1) << "the player can pull away";
}

TEST_F(Combat, AutoFireShootsAnEnemyUntilItIsDead) {
    Draw(Key::Digit2);
    Game::CoreHandle().Session().Settings.AutoFireWeapons.Set(true);
    StandDummyInSights(6, 0.8f);
    ASSERT_TRUE(RunUntil([] { return Dummy().Stats().IsDead(); }, 5));
    RunFrames(3);
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponAutoFireState.Value(), AutoFireState::Off);
    EXPECT_EQ(Local().Kills.Value(), 1);
}

TEST_F(Combat, ADanceEmptiesTheHandsUntilItEndsOrThePlayerMoves) {
    for (const bool moves : {true, false}) {
        Draw(Key::Digit2);
        Me().EmotionManager().ShowEmotion(Item("e_wave"));
        RunSeconds(0.5);
        EXPECT_TRUE(Me().EmotionManager().IsEmotionActive.Value());
        EXPECT_FALSE(Me().WeaponManager().ExistEquipedWeapon());
        if (moves)
            m_user.Tap(Key::W);
        RunSeconds(moves ? 0.1 : 8);
        EXPECT_FALSE(Me().EmotionManager().IsEmotionActive.Value());
        EXPECT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));
    }
}

TEST_F(Combat, AStickerGoesByItself) {
    Me().StickerManager().ShowSticker(Item("sticker_smile"));
    RunSeconds(1);
    EXPECT_TRUE(Me().StickerManager().IsPlayingSticker());
    RunSeconds(2);
    EXPECT_FALSE(Me().StickerManager().IsPlayingSticker());
}

TEST_F(Combat, AKillZoneKillsWhoeverLeavesIt) {
    InstantiateYaml(
        "{layer: Trigger, BoxCollider: {size: [3, 9, 3], trigger: true}, DeathArea: {layerMask: PlayerCollider}}",
        {.position = Me().Root().Position()});
    RunSeconds(0.5);
    EXPECT_FALSE(Me().Stats().IsDead());
    m_user.SetKey(Key::S, true);
    EXPECT_TRUE(RunUntil([] { return Me().Stats().IsDead(); }, 1));
}

} // namespace
} // namespace game
