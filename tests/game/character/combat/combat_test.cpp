/*
 * Plays the practice range through simulated keys and mouse and checks weapons, kits, gliders,
 * camera, aim assist, emotes and a kill zone. The fixture enters the range, and its helpers find
 * the player's and the dummy's parts, place the dummy by the camera and run the game for a given
 * time. Input takes effect only while frames run, so a test alternates between acting, running and
 * reading state. Times and distances are chosen around the configured ones: a shorter wait shows
 * that something is still going on, a longer one that it has ended.
 */
#include "game/app/api/session.h"
#include "game/character/combat/holder.h"
#include "game/character/combat/items/kits_cache.h"
#include "game/character/combat/items/skydive_gadget_item.h"
#include "game/character/combat/items/skydive_gadgets_cache.h"
#include "game/character/core/config/rig_points.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_injector.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/effects/particle_system.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The player on the practice range, at the keyboard.
class Combat : public MatchFlow {
protected:
    Combat() {
        Play("practice");
        RunSeconds(1);
    }

    static CharacterHandler& Me() { return Body(Local()); }
    // Takes the last character in the match for the dummy, so a test that adds another character
    // would change what this returns.
    static CharacterHandler& Dummy() { return Body(*Gameplay().Characters().back()->CharacterData()); }
    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }
    // Rounds left in the magazine of the weapon in hand. The weapon is not checked for null, so
    // draw one first.
    static ObservableValue<int>& Clip() {
        return Me().WeaponManager().CurrentWeapon()->ItemCounter()->AdditionalItemCounter;
    }
    // Health and armour together, because a hit may be split between them. The drop in the sum is
    // the damage of the hit.
    static float Toughness(CharacterHandler& body) { return body.Stats().Health() + body.Stats().Armor(); }
    // Damage to the chest without an attacker. Armour is used up first, so the tests pass the
    // current armour plus the health they want gone: armour + 50 leaves 50 of 100 health.
    static void Hurt(float damage) {
        Me().Stats().TryApplyDamage(damage, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                    DamageSourceType::Default);
    }
    static ItemsStorage& Storage() { return Me().ItemsStorage(); }
    // An item that is not in the storage has no counter and counts as 0.
    static int Held(std::string_view id) {
        const ItemCounter* counter = Storage().TryGetCounterOfItem(Item(id));
        return counter ? counter->Count.Value() : 0;
    }
    // Searches inactive objects too, as a cached kit or gadget may be switched off. The result is
    // dereferenced, so the part must exist.
    template <typename Part>
    static Part& Find() {
        return *Me().Object().FindInDescendants<Part>(Inactive::Include);
    }

    // The wait lets the weapon come into the hands before a test goes on to use it.
    void Draw(Key slot) {
        m_user.Tap(slot);
        RunSeconds(0.7);
    }

    void Hold(MouseButton button, double seconds) {
        m_user.SetMouseButton(button, true);
        RunSeconds(seconds);
        m_user.SetMouseButton(button, false);
        // Lets the game see the release before the caller reads the magazine or presses again.
        RunFrames(2);
    }

    /// Puts that height of the dummy under the crosshair, that far from the camera.
    void StandDummyInSights(float distance, float height) {
        const Transform& eye = Me().CharacterCamera().CompCameraTransform();
        // The position given is the dummy's root, so the height is subtracted: with 0.8 the
        // crosshair points 0.8 above the root.
        Dummy().Teleport(eye.Position() + eye.Forward() * distance - Vector3::Up() * height, {});
    }

    /// In the sniper's place, with a full magazine, and a reserve that counts.
    void Arm(const RaycastWeaponConfig& weapon) {
        // Without this a reload would not draw on the reserve that the tests count.
        RunningMode()->infinityAmmoMode = false;
        ASSERT_TRUE(Storage().TryPopItem(Item("sniper"), 1));
        ASSERT_TRUE(Storage().TryPushItem(&weapon, 1, weapon.reloadConfig->clipSize));
        RunSeconds(0.7);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(Me().WeaponManager().CurrentWeaponConfig(), &weapon);
    }

    InputInjector m_user;
};

TEST_F(Combat, ARifleKeepsItsRateAndReloadsItsMagazine) {
    Draw(Key::Digit2);
    Hold(MouseButton::Left, 1);
    // One second of holding the trigger costs 8 rounds, which leaves 22.
    EXPECT_EQ(Clip().Value(), 30 - 8);

    m_user.Tap(Key::R);
    RunSeconds(0.3);
    // A second press 0.3 s into the reload must neither cancel nor finish it. The magazine stays
    // at 22 until the reload ends and then goes to 30 in one step.
    m_user.Tap(Key::R);
    RunSeconds(0.1);
    EXPECT_TRUE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    EXPECT_EQ(Clip().Value(), 30 - 8);
    RunSeconds(2);
    EXPECT_FALSE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    EXPECT_EQ(Clip().Value(), 30);
}

TEST_F(Combat, AShotgunFiresOnceAPressAndLoadsShellByShell) {
    Draw(Key::Digit3);
    // Two presses, however long, cost two shells: 5 - 2 = 3.
    Hold(MouseButton::Left, 2);
    Hold(MouseButton::Left, 1);
    EXPECT_EQ(Clip().Value(), 3);

    m_user.Tap(Key::R);
    // Stopping at 4 shows that the shells go in singly. A reload in one step would jump from 3 to
    // 5 and miss it.
    ASSERT_TRUE(RunUntil([] { return Clip().Value() == 4; }, 2));
    RunSeconds(2);
    EXPECT_EQ(Clip().Value(), 5);
    EXPECT_FALSE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
}

TEST_F(Combat, AShellReloadEndsWhenTheReserveRunsOutMidway) {
    RunningMode()->infinityAmmoMode = false;
    Draw(Key::Digit3);
    // Three presses leave 2 of 5 shells, so the reload has three to load and can be interrupted
    // after the first.
    for (int shot = 0; shot < 3; ++shot)
        Hold(MouseButton::Left, 0.9);
    ASSERT_EQ(Clip().Value(), 2);

    m_user.Tap(Key::R);
    ASSERT_TRUE(RunUntil([] { return Clip().Value() == 3; }, 2));
    // Empties the reserve while the reload is running. It must then end by itself with 3 shells
    // and not wait for a fourth.
    ASSERT_TRUE(Storage().TryPopItem(Item("ammo_buckshot"), Held("ammo_buckshot")));
    EXPECT_TRUE(RunUntil([] { return !Me().WeaponManager().CurrentWeaponFirearm()->IsReloading(); }, 2.5));
    EXPECT_EQ(Clip().Value(), 3);
}

struct FirearmCase {
    std::string_view id;
    /// Held down for so long, it fires so many rounds, give or take.
    double holdSeconds;
    int rounds;
    // Permitted difference in rounds, for guns whose count depends on the frame in which the
    // button is released. 0 demands the exact number.
    int tolerance;
};

class EachFirearm : public Combat, public testing::WithParamInterface<FirearmCase> {};

// Runs one gun through three steps that build on each other: a single aimed hit, a timed burst and
// a reload. The magazine carries over between them, so their order cannot change.
TEST_P(EachFirearm, HitsForItsDamageFiresAtItsRateAndReloadsItsMagazine) {
    const auto& weapon = *Item(GetParam().id)->As<RaycastWeaponConfig>();
    Arm(weapon);
    m_user.SetMouseButton(MouseButton::Right, true);
    RunSeconds(0.6);
    StandDummyInSights(5, 0.8f);
    const float before = Toughness(Dummy());
    Hold(MouseButton::Left, 0.01);
    EXPECT_NEAR(before - Toughness(Dummy()), weapon.damage, weapon.damageRandomErrorRange);
    EXPECT_EQ(Clip().Value(), weapon.reloadConfig->clipSize - 1);

    RunSeconds(1);
    // Moves the dummy 30 aside, so that the burst does not go into it.
    Dummy().Teleport(Dummy().Root().Position() + Vector3::Right() * 30, {});
    Hold(MouseButton::Left, GetParam().holdSeconds);
    // The first shot is already gone, hence the -1. For the smg 6 rounds with a tolerance of 1
    // accept 5 to 7.
    EXPECT_NEAR(weapon.reloadConfig->clipSize - 1 - Clip().Value(), GetParam().rounds, GetParam().tolerance);

    // Both numbers have to be taken before the reload. The egun has spent 1 + 3 = 4 rounds by now,
    // and exactly those must leave the reserve.
    const int reserve = Held("ammo_bullets");
    const int spent = weapon.reloadConfig->clipSize - Clip().Value();
    RunSeconds(0.5);
    m_user.Tap(Key::R);
    RunFrames(2);
    EXPECT_TRUE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    EXPECT_TRUE(RunUntil([] { return !Me().WeaponManager().CurrentWeaponFirearm()->IsReloading(); }, 3));
    EXPECT_EQ(Clip().Value(), weapon.reloadConfig->clipSize);
    EXPECT_EQ(Held("ammo_bullets"), reserve - spent);
}

// The burst gun fires three rounds, and then pauses for longer than its rate; semi-automatic guns fire once a press.
INSTANTIATE_TEST_SUITE_P(SmgAndElectricGuns, EachFirearm,
                         testing::Values(FirearmCase{"smg", 0.42, 6, 1}, FirearmCase{"egun", 0.45, 3, 0},
                                         FirearmCase{"egun_sniper", 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(Combat, AScopedShotDoesItsConfiguredDamageAndHidesTheBody) {
    Draw(Key::Digit4);
    m_user.SetMouseButton(MouseButton::Right, true);
    RunSeconds(1);
    const WeaponConfig& sniper = *Me().WeaponManager().CurrentWeaponConfig();
    const ICharacterCamera& camera = Me().CharacterCamera();
    // Zooming takes time, so the field of view is read after a full second of aiming, when it
    // should have reached the default plus the weapon's offset.
    EXPECT_NEAR(camera.Camera().fieldOfView, camera.Config().defaultFov + sniper.aimFovOffset, 0.1);
    EXPECT_EQ(Me().WeaponManager().CurrentWeapon()->Root().Object().Layer(), LayerNamed("NonVisible"));

    StandDummyInSights(6, 0.8f);
    const float before = Toughness(Dummy());
    Hold(MouseButton::Left, 0.1);
    EXPECT_NEAR(before - Toughness(Dummy()), sniper.damage, sniper.damageRandomErrorRange);
}

// Distances count from the camera, which hangs more than 2.5 behind the body. At 7 the dummy is
// thus out of the mallet's reach, while 4 puts it roughly 1.5 or less in front of the player.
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
    // The swing's random error is multiplied with it.
    EXPECT_NEAR(before - Toughness(Dummy()), mallet.damage * mallet.damageEnemiesRearMult,
                mallet.damageRandomErrorRange * mallet.damageEnemiesRearMult);
}

TEST_F(Combat, AKitIsSpentOnlyWhenItsUseCompletes) {
    Draw(Key::Digit2);
    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 1, 0));
    Hurt(Me().Stats().Armor() + 50);
    m_user.Tap(Key::F1);
    RunSeconds(1);
    EXPECT_FALSE(Me().WeaponManager().ExistEquipedWeapon());
    // Drawing the rifle breaks off the use. The three seconds after it would have been enough to
    // finish, so health still at 50 proves that nothing was healed later.
    Draw(Key::Digit2);
    RunSeconds(3);
    EXPECT_EQ(Me().Stats().Health(), 50);

    m_user.Tap(Key::F1);
    // An undisturbed use fits into 3.2 s and adds 40, from 50 to 90. The kit is then gone and the
    // rifle is back in the hands.
    RunSeconds(3.2);
    EXPECT_EQ(Me().Stats().Health(), 90);
    EXPECT_FALSE(Me().ItemsStorage().ExistItemInStorage(Item("med_kit")));
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));
}

TEST_F(Combat, AnArmourKitIsRefusedAtFullArmourAndRestoresOnlyArmour) {
    Draw(Key::Digit2);
    ASSERT_TRUE(Storage().TryPushItem(Item("armor_kit"), 1, 0));
    // Leaves no armour and 90 health, so the kit's points can be read directly as the armour
    // afterwards, and any healing would show.
    Hurt(Me().Stats().Armor() + 10);
    ASSERT_TRUE(RunUntil([] { return Me().Stats().Armor() == 0; }, 1));
    ASSERT_TRUE(Me().KitsManager().TryUseKit(Storage().TryGetKitItemDataInStorage(false)));
    ASSERT_TRUE(RunUntil([] { return !Me().KitsManager().ExistEquipedKit(); }, 5));
    const float points = Item("armor_kit")->As<KitConfig>()->kitPoints;
    EXPECT_EQ(Me().Stats().Armor(), points);
    EXPECT_EQ(Me().Stats().Health(), 90);
    EXPECT_EQ(Held("armor_kit"), 0);
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));

    // Full armour refuses one, though health is short.
    Me().Stats().TryAddArmor(200, false, false);
    RunFrames(2);
    ASSERT_TRUE(Storage().TryPushItem(Item("armor_kit"), 1, 0));
    m_user.Tap(Key::F2);
    RunFrames(2);
    EXPECT_FALSE(Me().KitsManager().ExistEquipedKit());
    // A refused kit must not be spent.
    EXPECT_EQ(Held("armor_kit"), 1);
}

TEST_F(Combat, AKitThatLeavesTheStorageDuringItsUseStopsWithoutHealing) {
    Draw(Key::Digit2);
    ASSERT_TRUE(Storage().TryPushItem(Item("med_kit"), 1, 0));
    Hurt(Me().Stats().Armor() + 50);
    int forcedStops = 0;
    Me().KitsManager().OnForceStopUsingKitEvent.Add(this, [&](KitUsingData& use) {
        ++forcedStops;
        EXPECT_EQ(use.kitConfig, Item("med_kit"));
    });
    m_user.Tap(Key::F1);
    RunSeconds(1);
    ASSERT_TRUE(Me().KitsManager().ExistEquipedKit());

    // No frame runs between this and the next two checks, so the use has to stop within the
    // removal itself, with one event.
    ASSERT_TRUE(Storage().TryPopItem(Item("med_kit"), 1));
    EXPECT_FALSE(Me().KitsManager().ExistEquipedKit());
    EXPECT_EQ(forcedStops, 1);
    RunSeconds(3);
    EXPECT_EQ(Me().Stats().Health(), 50);
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));
}

TEST_F(Combat, AKitWithoutAModelIsUsedButOneWithAnUnknownAnimationIsRefusedInHand) {
    Draw(Key::Digit2);
    Hurt(Me().Stats().Armor() + 50);
    RunFrames(2);
    // Kit and record live on this test's stack, so the use has to be over before the test returns.
    // The wait near the end sees to that.
    MedKitConfig kit;
    kit.kitPoints = 25;
    kit.equipPrefabName = "MedKit";
    kit.useKitAnimName = "no_such_animation";
    ItemDataInStorage record;
    record.itemConfig = &kit;
    record.itemCounter.Count.Set(1);
    // The refusal has to come before the hands are emptied, since the rifle must still be there.
    EXPECT_FALSE(Me().KitsManager().TryUseKit(&record));
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));

    kit.useKitAnimName = Item("med_kit")->As<KitConfig>()->useKitAnimName;
    kit.equipPrefabName = "NoSuchKit";
    ASSERT_TRUE(Me().KitsManager().TryUseKit(&record));
    // Nor has this made-up kit an id to name it by to the other clients.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NoSuchKit"), HasSubstr("failed to get kitItem"),
                                          HasSubstr("not found packedId")));
    // The use goes on without a model, so the current kit is null although a kit counts as
    // equipped. It still heals: 50 + 25 = 75.
    EXPECT_EQ(Me().KitsManager().CurrentKit(), nullptr);
    ASSERT_TRUE(RunUntil([] { return !Me().KitsManager().ExistEquipedKit(); }, 5));
    EXPECT_EQ(Me().Stats().Health(), 75);
}

TEST_F(Combat, AModelWhoseTemplateIsMissingIsReportedAndNotUsed) {
    RaycastWeaponConfig weapon;
    weapon.equipPrefabName = "NoSuchWeapon";
    EXPECT_FALSE(Me().WeaponManager().TryEquipWeapon(&weapon));
    MedKitConfig kit;
    kit.equipPrefabName = "NoSuchKit";
    EXPECT_EQ(Find<KitsCache>().TryGetKit(kit), nullptr);
    SkydiveGadgetConfig gadget;
    gadget.gameplayPrefabName = "NoSuchGadget";
    EXPECT_EQ(Find<SkydiveGadgetsCache>().TryGetSkydiveGadget(&gadget), nullptr);
    // The errors come in the order of the calls. The weapon gives two, one for the template and
    // one for the failed equip, and the kit and the gadget give one each.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("prefab[NoSuchWeapon]"), HasSubstr("failed to get weaponItem"),
                                          HasSubstr("prefab[NoSuchKit]"), HasSubstr("prefab[NoSuchGadget]")));
    EXPECT_FALSE(Me().WeaponManager().ExistEquipedWeapon());
}

TEST_F(Combat, TheBuilderKitShowsTheSelectedPieceWhileItIsOn) {
    ObservableValue<int>& selected = Me().BuildingSystemManager()->CurrentPreviewPlaceId;
    const GameObject& kit = Find<BuilderKit>().Object();
    // The list follows the order of the selection's numbers, 0 for the wall to 3 for the floor. It
    // reads the pieces' own flags, so it also works while the kit is switched off.
    const auto shown = [&] {
        std::vector<bool> pieces;
        for (const std::string_view piece : {"Wall", "Window", "Ladder", "Floor"})
            pieces.push_back(kit.FindChild(piece)->IsActiveSelf());
        return pieces;
    };
    selected.Set(2);
    Me().KitsManager().Cache().EnableBuilderKit(true);
    EXPECT_THAT(shown(), ElementsAre(false, false, true, false));
    EXPECT_EQ(kit.Require<Animator>().CurrentState(), AnimatorId("builder_start"));
    selected.Set(0);
    EXPECT_THAT(shown(), ElementsAre(true, false, false, false));

    Me().KitsManager().Cache().EnableBuilderKit(false);
    // A selection made while the kit is off changes nothing yet, and the wall stays marked.
    // Switching the kit on must catch up and show the floor.
    selected.Set(3);
    EXPECT_THAT(shown(), ElementsAre(true, false, false, false));
    Me().KitsManager().Cache().EnableBuilderKit(true);
    EXPECT_THAT(shown(), ElementsAre(false, false, false, true));
    // There is no piece 9, so all four are hidden rather than the last one kept.
    selected.Set(9);
    EXPECT_THAT(shown(), ElementsAre(false, false, false, false));
}

TEST_F(Combat, AJetGliderLightsItsJetsAndTheirFlamesFollowTheEngine) {
    SkydiveGadgetsCache& cache = Find<SkydiveGadgetsCache>();
    const auto* config = Item("glider_jets")->As<SkydiveGadgetConfig>();
    ISkydiveGadgetItem* gadget = cache.TryGetSkydiveGadget(config);
    ASSERT_NE(gadget, nullptr);
    // A second request must give the same object and not build another model.
    EXPECT_EQ(cache.TryGetSkydiveGadget(config), gadget);
    // Casting to a reference throws if the gadget is of another type, which ends the test here.
    auto& jets = dynamic_cast<SkydiveGadgetSkinJetItem&>(*gadget);
    const GameObject& model = gadget->Root().Object();
    const AudioSource& engine = model.FindChild("Engine")->Require<AudioSource>();
    const AudioSource& thrust = model.FindChild("Thrust")->Require<AudioSource>();
    const ParticleSystem& flame = model.FindChild("LJet/Burn")->Require<ParticleSystem>();

    gadget->Activate();
    EXPECT_FALSE(model.FindChild("LJet")->IsActiveSelf());
    jets.EnableJets(true);
    EXPECT_TRUE(model.FindChild("LJet")->IsActiveSelf());
    EXPECT_TRUE(model.FindChild("RJet")->IsActiveSelf());
    RunSeconds(0.9);
    EXPECT_EQ(engine.volume, 0) << "the engine starts a second later";
    RunSeconds(0.8);
    EXPECT_EQ(engine.volume, 1);

    jets.SetForwardDirectionFactor01(0.5f);
    EXPECT_FLOAT_EQ(thrust.volume, 0.5f);
    // Half thrust puts the flame's lowest speed midway between 14.23 and 32, at 23.115.
    EXPECT_FLOAT_EQ(flame.settings.speed.min, Lerp(14.23f, 32, 0.5f));
    jets.EnableJets(false);
    EXPECT_FALSE(model.FindChild("LJet")->IsActiveSelf());
}

TEST_F(Combat, TheAssistPullsTowardsADetectorThatBelongsToNoCharacter) {
    Draw(Key::Digit2);
    Game::CoreHandle().Session().Settings.AimAssist.Set(true);
    const Transform& eye = Me().CharacterCamera().CompCameraTransform();
    // Puts the dummy 30 behind the camera, so that the marker is the only thing ahead for the
    // assist to find.
    Dummy().Teleport(eye.Position() - eye.Forward() * 30, {});
    GameObject& marker = InstantiateYaml(
        "{tag: AimDetector, layer: AimDetector, CapsuleCollider: {radius: 0.45, height: 1.9, trigger: true},"
        " AimDetector: {capsuleCollider: .}}",
        {.position = eye.Position() + eye.Forward() * 9 + eye.Right() * 0.35f});
    // Sideways distance of the marker in the camera's own space. It starts at 0.35, inside the
    // capsule's radius of 0.45, and shrinks as the view turns towards it.
    const auto offAxis = [&] { return std::abs(eye.InverseTransformPoint(marker.Position()).x); };
    RunSeconds(1.5);
    EXPECT_LT(offAxis(), 0.1f);
}

TEST_F(Combat, ASniperScopeFindsATargetOnlyWhileItIsRaised) {
    Draw(Key::Digit4);
    Game::CoreHandle().Session().Settings.AimAssist.Set(true);
    StandDummyInSights(9, 1);
    RunFrames(3);
    EXPECT_EQ(Me().AimAssist()->DetectedAimTarget(), nullptr);
    m_user.SetMouseButton(MouseButton::Right, true);
    RunSeconds(0.5);
    // Farther than any other weapon's assist reaches, which needs room: back from the range's far wall, beside the
    // jump tower, and looking level rather than down at the ground.
    const Transform& body = Me().Root();
    Me().Teleport(body.Position() - body.Forward() * 15 + body.Right() * 4, body.Rotation());
    // Levels the view step by step. The limit of 120 frames keeps the test from hanging if the
    // camera does not respond.
    for (int frame = 0; frame < 120 && Me().CharacterCamera().CurrentRotX() < -0.5f; ++frame) {
        m_user.MoveMouseBy({0, 2});
        RunFrame();
    }
    // The dummy is placed along the camera's direction, so the camera has to settle first. At a
    // distance of 40 a small turn would carry it far off target.
    RunFrames(10);
    StandDummyInSights(40, 0.5f);
    RunFrames(3);
    EXPECT_EQ(Me().AimAssist()->DetectedAimTarget(), Dummy().AimDetector());
}

TEST_F(Combat, TheCameraAndTheAssistAllocateNothingInAFrame) {
    Draw(Key::Digit2);
    Game::CoreHandle().Session().Settings.AimAssist.Set(true);
    const Transform& eye = Me().CharacterCamera().CompCameraTransform();
    StandDummyInSights(9, 1);
    Dummy().Teleport(Dummy().Root().Position() + eye.Right() * 0.35f, {});
    // Long enough for the assist to take hold of the dummy, which the following assertion needs.
    RunSeconds(1.5);
    IAimAssist& assist = *Me().AimAssist();
    ASSERT_NE(assist.DetectedAimTarget(), nullptr);
    ICharacterCamera& camera = Me().CharacterCamera();
    // Repeats the camera's and the assist's updates inside the allocation counter, in addition to
    // the frame that the loop runs after each count.
    const auto step = [&] {
        assist.OnFixedUpdate();
        camera.OnUpdate();
        assist.OnUpdate();
        camera.OnPostUpdate();
        Me().Aiming().OnUpdate();
        camera.OnLateUpdate();
    };
    // The view is held on the target at first, and then the player pulls it off.
    int framesPulled = 0;
    for (int frame = 0; frame < 30; ++frame, RunFrame()) {
        m_user.MoveMouseBy({1, 1});
        ASSERT_EQ(CountAllocations(step), 0u);
        framesPulled += assist.StaticDirectionInfluenceFactor() > 0;
    }
    // At least ten of the thirty counted steps must have had the player's pull at work, and by the
    // end the target must be lost. Otherwise only the held view would have been measured.
    EXPECT_GE(framesPulled, 10);
    EXPECT_EQ(assist.DetectedAimTarget(), nullptr);
}

TEST_F(Combat, AWallBehindPushesTheCameraInAtOnce) {
    const Transform& body = Me().Root();
    // How far the camera is behind the body: local z is negative there, hence the minus.
    const auto cameraDepth = [&] { return -body.InverseTransformPoint(Me().CharacterCamera().CamRoot().Position()).z; };
    EXPECT_GT(cameraDepth(), 2.5f);
    // The wall is 0.2 thick and centred 1.1 behind, so its near face is at 1.0. The camera gets a
    // single frame to come closer than 0.8, which rules out a slow glide.
    InstantiateYaml("{BoxCollider: {size: [9, 9, 0.2]}}",
                    {.position = body.TransformPoint({0, 0, -1.1f}), .rotation = body.Rotation()});
    RunFrames(1);
    EXPECT_LT(cameraDepth(), 0.8f);
}

TEST_F(Combat, AWallAtTheBackLiftsTheCameraOntoTheHeadAsFarAsARoofAllows) {
    const Transform& body = Me().Root();
    const auto eye = [&] { return body.InverseTransformPoint(Me().CharacterCamera().CamRoot().Position()); };
    // The near face is only 0.4 behind the body, too close for the camera to fit in between, so it
    // has to go up instead.
    InstantiateYaml("{BoxCollider: {size: [9, 9, 0.2]}}",
                    {.position = body.TransformPoint({0, 0, -0.5f}), .rotation = body.Rotation()});
    RunFrames(1);
    const CharacterController& capsule = Me().Object().Require<CharacterController>();
    const float headTop = capsule.Height();
    EXPECT_GT(eye().y, headTop) << "out of the body, over the head";
    EXPECT_LT(Vector2(eye().x, eye().z).Length(), capsule.Radius());

    const float roof = headTop + 0.1f;
    // The box is 0.2 thick, so its centre lies 0.1 above the roof's underside. The camera must
    // stay below that underside by its near clip distance, or it would see through the roof.
    InstantiateYaml("{BoxCollider: {size: [9, 0.2, 9]}}",
                    {.position = body.TransformPoint({0, roof + 0.1f, 0}), .rotation = body.Rotation()});
    RunFrames(1);
    EXPECT_LE(eye().y, roof - Me().CharacterCamera().Config().nearClipPlane + 0.01f) << "not into the roof";
}

TEST_F(Combat, TheAssistPullsTheViewToAnEnemyOnlyWhileItIsSwitchedOn) {
    Draw(Key::Digit2);
    Settings& settings = Game::CoreHandle().Session().Settings;
    settings.AimAssist.Set(false);
    const Transform& eye = Me().CharacterCamera().CompCameraTransform();
    const auto offAxis = [&] { return std::abs(eye.InverseTransformPoint(Dummy().Root().Position()).x); };
    StandDummyInSights(9, 1);
    Dummy().Teleport(Dummy().Root().Position() + eye.Right() * 0.35f, {});
    // With the assist off the same offset must last for the same time. This shows that the pull
    // further down comes from the assist and not from the game.
    RunSeconds(1.5);
    EXPECT_NEAR(offAxis(), 0.35f, 0.01f);

    settings.AimAssist.Set(true);
    RunSeconds(1.5);
    EXPECT_LT(offAxis(), 0.1f);

    // Thirty frames of steady mouse movement must overcome the pull and leave the enemy more than
    // 1 off the axis.
    for (int frame = 0; frame < 30; ++frame) {
        m_user.MoveMouseBy({10, 0});
        RunFrames(1);
    }
    EXPECT_GT(offAxis(), 1) << "the player can pull away";
}

TEST_F(Combat, AutoFireShootsAnEnemyUntilItIsDead) {
    Draw(Key::Digit2);
    Game::CoreHandle().Session().Settings.AutoFireWeapons.Set(true);
    // No button is pressed in this test; putting the dummy under the crosshair is all that starts
    // the shooting.
    StandDummyInSights(6, 0.8f);
    ASSERT_TRUE(RunUntil([] { return Dummy().Stats().IsDead(); }, 5));
    RunFrames(3);
    EXPECT_EQ(Me().WeaponManager().CurrentWeaponAutoFireState.Value(), AutoFireState::Off);
    EXPECT_EQ(Local().Kills.Value(), 1);
}

TEST_F(Combat, ADanceEmptiesTheHandsUntilItEndsOrThePlayerMoves) {
    // The first round ends the dance by a step, which must work within 0.1 s. The second waits 8 s
    // for the dance to run out. Either way the rifle returns.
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

TEST_F(Combat, TheHUDWheelStartsADanceWhoseClipPlaysItsEffects) {
    UI().Get<IHUDScreen>()->EmotionsMenu().OnEmotionSelectedEvent(Item("e_robot"));
    // The clip itself starts the effects, so the test waits until it has played far enough to hang
    // one on the hand.
    RunSeconds(1.6);
    ASSERT_TRUE(Me().EmotionManager().IsEmotionActive.Value());
    const Transform& hand = *Me().RigPoints()->TryGetPivot("RHand");
    const ParticleSystem* held = hand.Object().FindInDescendants<ParticleSystem>();
    ASSERT_TRUE(held) << "the hand's effect follows the hand";
    EXPECT_TRUE(held->Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(held->Object().LocalScale().x, 0.5f);

    m_user.Tap(Key::W);
    RunFrames(3);
    EXPECT_FALSE(Me().EmotionManager().IsEmotionActive.Value());
    EXPECT_FALSE(held->IsAlive()) << "the dance's effects stop with it";
}

TEST_F(Combat, TheHUDWheelShowsASticker) {
    UI().Get<IHUDScreen>()->EmotionsMenu().OnStickerSelectedEvent(Item("sticker_smile"));
    RunFrames(2);
    EXPECT_TRUE(Me().StickerManager().IsPlayingSticker());
}

TEST_F(Combat, AStickerGoesByItself) {
    Me().StickerManager().ShowSticker(Item("sticker_smile"));
    // One second in, the sticker is still showing; after three it must have gone without any call
    // to hide it.
    RunSeconds(1);
    EXPECT_TRUE(Me().StickerManager().IsPlayingSticker());
    RunSeconds(2);
    EXPECT_FALSE(Me().StickerManager().IsPlayingSticker());
}

TEST_F(Combat, AKillZoneKillsWhoeverLeavesIt) {
    // The box is 3 wide and centred on the player, so its edge is 1.5 away. Half a second inside
    // must do no harm, and walking backwards then crosses the edge within the second allowed.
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
