/*
 * These tests cover a character's body: damage by body part, camera shake, the ragdoll, dissolving
 * at death, and the materials and screen effects that show its state. On the practice range a hit
 * is mostly handed straight to a body part's receiver, and the test then reads the toughness lost,
 * the part's own record or the rigidbody of the bone. The team fixture covers what depends on
 * sides, such as outline colours and refused friendly hits. Many checks run without a frame in
 * between, so adding one can change what they prove.
 */
#include "game/app/api/config.h"
#include "game/app/api/session.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/character/core/body/character_body_effects.h"
#include "game/character/core/body/character_ragdoll.h"
#include "game/character/core/damage/character_damage_listener.h"
#include "game/core/components/transform_shaker.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "game/match/practice/static_bot_manager.h"
#include "platform/input/input_injector.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

using Part = CharacterDamageTagDetector;

/// The player on the practice range, with a training dummy before it.
class BodyOnRange : public MatchFlow {
protected:
    BodyOnRange() {
        Play("practice");
        RunSeconds(1);
    }

    static CharacterHandler& Me() { return Body(Local()); }
    // The dummy is whichever character was registered last, looked up again at each call.
    static CharacterHandler& Dummy() { return Body(*Gameplay().Characters().back()->CharacterData()); }
    // Health and armour are added, so a hit counts in full whichever of the two absorbs it.
    static float Toughness(CharacterHandler& body) { return body.Stats().Health() + body.Stats().Armor(); }
    static CharacterDamageListener& Listener(CharacterHandler& body) {
        return dynamic_cast<CharacterDamageListener&>(*body.DamageListener());
    }
    static CharacterRagdoll& Ragdoll(CharacterHandler& body) {
        return dynamic_cast<CharacterRagdoll&>(*body.Ragdoll());
    }
    // Finds a part by the name of its bone object, and throws on a wrong name so that a test stops
    // there instead of using a null part.
    static CharacterDamageReceiver& Part(CharacterHandler& body, std::string_view bone) {
        for (const Ref<CharacterDamageReceiver>& part : Listener(body).Detectors())
            if (part->Object().Name() == bone)
                return *part;
        throw std::runtime_error("no such body part");
    }
    static Rigidbody& BoneBody(CharacterHandler& body, std::string_view bone) {
        return Part(body, bone).Object().Require<Rigidbody>();
    }
    // The id must be known to both the item library and the id packer, since the packed result is
    // dereferenced unchecked.
    static uint8_t WeaponByte(std::string_view id) {
        const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(id);
        return *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(item);
    }
    static WeaponHit HitBy(std::string_view weapon, float damage, Vector3 impulse = {}) {
        return {.damage = damage, .source = &Local(), .impulse = impulse, .weaponItemIdPacked = WeaponByte(weapon)};
    }
    // The hips stand for the whole body. It counts as fallen only when the ragdoll is on and the
    // bone is moved by physics, pulled by gravity and solid; an animated body fails at least one
    // of these.
    static bool IsRagdoll(CharacterHandler& body) {
        const Rigidbody& hips = BoneBody(body, "Hips");
        return Ragdoll(body).IsEnabled() && !hips.IsKinematic() && hips.UsesGravity() &&
               !Part(body, "Hips").Object().Require<Collider>().IsTrigger();
    }
    static Renderer& Skin(CharacterHandler& body) { return *body.Object().FindInDescendants<SkinnedMeshRenderer>(); }

    InputInjector m_user;
};

TEST_F(BodyOnRange, EachBodyPartTakesItsShareOfAHit) {
    struct Case {
        std::string_view bone;
        std::string_view weapon;
        float multiplier;
    };
    // The head counts double, more for a weapon with an override of its own; limbs count less.
    for (const auto& [bone, weapon, multiplier] :
         {Case{"Head", "rifle", 2}, Case{"Head", "sniper", 2.5f}, Case{"Chest", "rifle", 1},
          Case{"LShin", "rifle", 0.7f}, Case{"RFoot", "smg", 0.6f}, Case{"RForearm", "smg", 0.7f}}) {
        SCOPED_TRACE(std::string(bone) + " " + std::string(weapon));
        const float before = Toughness(Dummy());
        // Each hit is 10 before its multiplier, so a sniper's head shot costs 25 and a foot 6. The
        // six add up to 75, which the dummy must survive, or the later hits would be refused.
        ASSERT_TRUE(Part(Dummy(), bone).TryApplyDamage(HitBy(weapon, 10)));
        EXPECT_NEAR(before - Toughness(Dummy()), 10 * multiplier, 1e-3);
        EXPECT_NEAR(Part(Dummy(), bone).LatestDamage(), 10 * multiplier, 1e-3);
    }
    // Still the head's own value: the hits after it landed on other parts, and each part keeps its
    // latest result.
    EXPECT_EQ(Part(Dummy(), "Head").DamageType(), DamageType::Critial);
}

TEST_F(BodyOnRange, AShotAtTheHeadAndOneAtTheLegDoWhatTheConfigurationGives) {
    // Aim assist could pull the shot off the exact line the test sets up.
    Game::CoreHandle().Session().Settings.AimAssist.Set(false);
    m_user.Tap(Key::Digit2);
    RunSeconds(0.7);
    const WeaponConfig& rifle = *Me().WeaponManager().CurrentWeaponConfig();
    const auto shootAt = [&](std::string_view bone) {
        const Transform& eye = Me().CharacterCamera().CompCameraTransform();
        const Vector3 target = Part(Dummy(), bone).Object().Require<Collider>().WorldBounds().center;
        // The dummy is moved so that the centre of the bone's collider, not its root, lies 4 m
        // along the sight line. If that centre is 1.6 m above the root, the root goes 1.6 m below
        // the aimed point.
        const Vector3 offset = target - Dummy().Root().Position();
        Dummy().Teleport(eye.Position() + eye.Forward() * 4 - offset, Dummy().Root().Rotation());
        RunFrames(2);
        const float before = Toughness(Dummy());
        // Three frames are about 0.05 s, a short press meant to let off one shot; the result is
        // compared with the damage of a single round.
        m_user.SetMouseButton(MouseButton::Left, true);
        RunFrames(3);
        m_user.SetMouseButton(MouseButton::Left, false);
        RunSeconds(0.5);
        return before - Toughness(Dummy());
    };
    // The random part of the damage is doubled along with the rest for a head shot, so its
    // tolerance is doubled too. For the leg the full range is a little wider than needed.
    EXPECT_NEAR(shootAt("Head"), rifle.damage * 2, rifle.damageRandomErrorRange * 2 + 0.01f);
    EXPECT_NEAR(shootAt("LShin"), rifle.damage * 0.7f, rifle.damageRandomErrorRange + 0.01f);
}

TEST_F(BodyOnRange, AHitShakesTheViewAndAHardLandingShakesItWithTheFallingEntry) {
    const CharacterDamageEffectConfig& shakes = *Me().Config().settings->characterDamageEffect;
    // The test asks the shaker about shakes by id, so the configuration must give the two entries
    // these ids.
    ASSERT_EQ(shakes.shakeEffect.id, ShakerId::Damage);
    ASSERT_EQ(shakes.fallingShakeEffect.id, ShakerId::Falling);
    auto* shaker = dynamic_cast<TransformShaker*>(Listener(Me()).CameraShaker());
    ASSERT_NE(shaker, nullptr) << "the character has a camera shaker";
    // Taken before any hit, as the mark from which all straying is measured.
    const Vector3 rest = shaker->Object().LocalPosition();
    // The largest way the view strays from its rest over a second, and whether the falling shake was among it.
    const auto watch = [&] {
        float strayed = 0;
        bool fell = false;
        // Samples first and runs the frame after, so the state right after the hit is included.
        // The falling flag is gathered over all frames, since that shake may end before the second
        // does.
        for (int frame = 0; frame < 60; ++frame, RunFrame()) {
            strayed = std::max(strayed, Distance(shaker->Object().LocalPosition(), rest));
            fell |= shaker->IsShaking(ShakerId::Falling);
        }
        return std::pair(strayed, fell);
    };

    WeaponHit hit = HitBy("rifle", 10);
    // HitBy names the player as the source, and a hit on oneself is refused, so the dummy has to
    // be the one who shoots.
    hit.source = Dummy().CharacterData();
    ASSERT_TRUE(Part(Me(), "Chest").TryApplyDamage(hit));
    const auto [hitStray, hitFell] = watch();
    EXPECT_GT(hitStray, 0.001f) << "a hit shakes the view";
    EXPECT_FALSE(hitFell);
    EXPECT_LT(Distance(shaker->Object().LocalPosition(), rest), 1e-4f) << "and puts it back";

    const float before = Toughness(Me());
    // The fall, the landing and its damage must all fit in the 60 frames that watch() covers.
    Me().Teleport(Me().Root().Position() + Vector3::Up() * 8, {});
    const auto [fallStray, fell] = watch();
    ASSERT_LT(Toughness(Me()), before) << "the landing hurt";
    EXPECT_TRUE(fell) << "a hard landing shakes with the falling entry";
    EXPECT_GT(fallStray, 0.001f);
}

TEST_F(BodyOnRange, HitsThatDoNotCountAreRefused) {
    const float before = Toughness(Dummy());
    WeaponHit fromItself = HitBy("rifle", 10);
    fromItself.source = Dummy().CharacterData();
    // A character cannot hurt itself with its own weapon.
    EXPECT_FALSE(Part(Dummy(), "Chest").TryApplyDamage(fromItself));

    Dummy().CharacterData()->InSpawnProtectionMode.Set(true);
    // A protected character accepts the hit, so true does not mean that damage was done; the
    // damage type and the unchanged toughness tell the difference.
    EXPECT_TRUE(Part(Dummy(), "Chest").TryApplyDamage(HitBy("rifle", 10)));
    EXPECT_EQ(Part(Dummy(), "Chest").DamageType(), DamageType::SafeModeSpawn);
    Dummy().CharacterData()->InSpawnProtectionMode.Set(false);
    EXPECT_EQ(Toughness(Dummy()), before);

    Kill(*Dummy().CharacterData(), &Local());
    RunFrames(1);
    // Both forms of the call, with a weapon hit and with a bare amount, are refused by a dead
    // body.
    EXPECT_FALSE(Part(Dummy(), "Chest").TryApplyDamage(HitBy("rifle", 10)));
    EXPECT_FALSE(Part(Dummy(), "Chest").TryApplyDamage(10, DamageSourceType::Default));
}

TEST_F(BodyOnRange, TheBodyFallsAsARagdollAtDeathAndDissolvesInThreeSeconds) {
    // The range would bring the dummy back after a second.
    GetWorld().Find<StaticBotManager>()->Object().SetActive(false);
    ASSERT_FALSE(IsRagdoll(Dummy()));
    ASSERT_TRUE(Skin(Dummy()).IsEnabled());
    // Measured while the dummy still stands, to compare with the height of the fallen body.
    const float hipsHeight = BoneBody(Dummy(), "Hips").Object().Position().y;
    // A sniper's shot to the head kills; a push far beyond what a message can carry must still go through, clamped.
    const float shot = Game::Config().entityLibary->TryGetWeaponConfigById("sniper")->damage;
    ASSERT_TRUE(Part(Dummy(), "Head").TryApplyDamage(HitBy("sniper", shot, {0, 0, 5000})));
    // Death, the switch to a ragdoll and the push are all checked before a frame runs, so they
    // must happen within the hit itself.
    EXPECT_TRUE(Dummy().Stats().IsDead());
    EXPECT_TRUE(IsRagdoll(Dummy()));
    EXPECT_GT(BoneBody(Dummy(), "Head").Velocity().SqrLength(), 0);

    // Together with the 0.2 s below this brackets the three seconds: at 2.9 s the body is still
    // shown, with an even fade about 0.97 gone, and at 3.1 s it is hidden.
    RunSeconds(2.9);
    EXPECT_LT(BoneBody(Dummy(), "Hips").Object().Position().y, hipsHeight - 0.3f) << "the body lies on the ground";
    EXPECT_FALSE(Dummy().DeadBodyIsHidden.Value());
    const auto& effects = dynamic_cast<CharacterBodyEffects&>(*Dummy().BodyEffects());
    ASSERT_FALSE(effects.Clones().empty());
    EXPECT_GT(effects.Clones()[0]->GetFloat(CharacterBodyEffects::k_dissolveProgress), 0.9f);
    EXPECT_TRUE(effects.Clones()[0]->HasKeyword(CharacterBodyEffects::k_dissolvedKeyword));
    RunSeconds(0.2);
    EXPECT_TRUE(Dummy().DeadBodyIsHidden.Value());
    EXPECT_FALSE(Skin(Dummy()).IsEnabled());

    // Revival has to undo each change of the death: the bones are animated and at rest again, the
    // skin is drawn, and the material leaves its dissolved state and returns to the opaque queue.
    ASSERT_TRUE(Dummy().Stats().TryRevive(true, false));
    RunFrames(1);
    EXPECT_FALSE(IsRagdoll(Dummy()));
    EXPECT_EQ(BoneBody(Dummy(), "Hips").Velocity(), Vector3());
    EXPECT_TRUE(Skin(Dummy()).IsEnabled());
    EXPECT_FALSE(effects.Clones()[0]->HasKeyword(CharacterBodyEffects::k_dissolvedKeyword));
    EXPECT_EQ(effects.Clones()[0]->renderQueue, Material::k_opaqueQueue);
}

TEST_F(BodyOnRange, ABodyPartIsPushedAtMostOnceAFrameAndOnlyWhenItFalls) {
    CharacterDamageReceiver& head = Part(Dummy(), "Head");
    head.ApplyImpactImpuls({0, 0, 4});
    EXPECT_EQ(BoneBody(Dummy(), "Head").Velocity(), Vector3()) << "an animated body does not move";

    Kill(*Dummy().CharacterData(), &Local());
    // Starts a new frame after the death, so that the push below is the first of its frame.
    RunFrame();
    Rigidbody& body = BoneBody(Dummy(), "Head");
    // The falling body already moves, so the push is judged by the change from this speed. No
    // frame runs until the end of the test, which leaves the impulse as the only cause of a
    // difference and allows the exact comparison.
    const Vector3 settled = body.Velocity();
    head.ApplyImpactImpuls({0, 0, 4});
    const Vector3 pushed = body.Velocity();
    head.ApplyImpactImpuls({0, 0, 4});
    EXPECT_GT(pushed.z - settled.z, 0.5f);
    EXPECT_EQ(body.Velocity(), pushed) << "once a frame";
}

TEST_F(BodyOnRange, ARagdollKnowsItsOwnColliders) {
    EXPECT_TRUE(Ragdoll(Dummy()).IsMyCollider(Part(Dummy(), "Head").Object().Require<Collider>()));
    EXPECT_FALSE(Ragdoll(Dummy()).IsMyCollider(Part(Me(), "Head").Object().Require<Collider>()));
    // The character controller's collider belongs to the dummy too, but it is not one of the
    // ragdoll's.
    EXPECT_FALSE(Ragdoll(Dummy()).IsMyCollider(Dummy().Object().Require<CharacterController>()));
}

TEST_F(BodyOnRange, PreparingTheMaterialsAgainMakesNoNewCopies) {
    auto& effects = dynamic_cast<CharacterBodyEffects&>(*Dummy().BodyEffects());
    // The skin already uses its copy here. Preparing again must keep this very object, as a second
    // copy would leave `effects` changing one material while the skin shows another.
    const Material* clone = &Skin(Dummy()).SharedMaterial();
    ASSERT_EQ(effects.Clones().size(), 1u);
    effects.PrepareMaterial();
    EXPECT_EQ(effects.Clones().size(), 1u);
    EXPECT_EQ(&Skin(Dummy()).SharedMaterial(), clone);
    // The two characters do not share a material, so an effect on one does not show on the other.
    EXPECT_NE(clone, &Skin(Me()).SharedMaterial());
}

TEST_F(BodyOnRange, OutsideTheZoneTheLocalPlayersScreenChanges) {
    auto& effects = dynamic_cast<CharacterBodyEffects&>(*Me().BodyEffects());
    const ScreenEffect* screen = Me().CharacterCamera().Camera().Object().Find<ScreenEffect>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsEnabled());
    const auto* outside = LoadAsset<ScreenEffectPreset>("outside_zone");
    effects.SetPostProcessingPresset(outside);
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_EQ(screen->preset, outside);
    // Going out first makes the next line a real return into the zone, and it is that return which
    // removes the effect.
    Me().InsideBlueArea.Set(false);
    Me().InsideBlueArea.Set(true);
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_EQ(Dummy().Object().FindInDescendants<ScreenEffect>(), nullptr) << "only the local player's screen";
}

TEST_F(BodyOnRange, ThePlayersCameraFollowsTheGraphicsSettings) {
    Settings& settings = Game::CoreHandle().Session().Settings;
    // Both values are tried, so a camera that merely kept its default would fail one of them.
    for (const bool fxaa : {true, false}) {
        settings.fxaaEnabled = fxaa;
        settings.OnGraphicsUpdate();
        EXPECT_EQ(Me().CharacterCamera().Camera().fxaa, fxaa);
    }
}

/// A team deathmatch against bots, with bots on the player's side too.
class BodiesInTeams : public MatchFlow {
protected:
    BodiesInTeams() { Play("team_deathmatch"); }

    // Gives the body's first material copy, the one the effects write their keywords and colours
    // to; the body must have at least one.
    static const Material& Clone(CharacterHandler& body) {
        return *dynamic_cast<CharacterBodyEffects&>(*body.BodyEffects()).Clones().front();
    }
    // Sides are judged from the player's point of view, and the player itself is skipped because
    // it is no enemy of its own.
    static CharacterHandler& Mate() {
        for (CharacterData* record : Gameplay().CharactersData())
            if (!record->isLocalUser && !CharacterData::IsEnemyForMe(*record))
                return Body(*record);
        throw std::runtime_error("no team-mate");
    }
    static WeaponHit HitFromMe() { return {.damage = 10, .source = &Local(), .weaponItemIdPacked = 0}; }
};

TEST_F(BodiesInTeams, EnemiesAreOutlinedInRedAndTeamMatesInGreen) {
    CharacterHandler& enemy = Body(*Enemies().at(0));
    EXPECT_TRUE(Clone(enemy).HasKeyword(CharacterBodyEffects::k_useSubRimLightKeyword));
    EXPECT_EQ(Clone(enemy).GetColor(CharacterBodyEffects::k_subRimColor), CharacterBodyEffects::k_enemyColorDM);
    EXPECT_EQ(Clone(Mate()).GetColor(CharacterBodyEffects::k_subRimColor), CharacterBodyEffects::k_teammateColorDM);
    // The player's own body gets no outline at all, rather than the team's colour.
    EXPECT_FALSE(Clone(Body(Local())).HasKeyword(CharacterBodyEffects::k_useSubRimLightKeyword));
}

TEST_F(BodiesInTeams, ATeamMateCannotBeShot) {
    CharacterHandler& mate = Mate();
    const float before = mate.Stats().Health() + mate.Stats().Armor();
    auto& chest = *dynamic_cast<CharacterDamageListener&>(*mate.DamageListener()).Detectors()[1];
    // Unlike a hit on a protected character, which returns true without doing harm, a team-mate's
    // hit is refused outright; hence the check of both the result and the toughness.
    EXPECT_FALSE(chest.TryApplyDamage(HitFromMe()));
    EXPECT_EQ(mate.Stats().Health() + mate.Stats().Armor(), before);
}

TEST_F(BodiesInTeams, ARevivedCharacterGlowsWhileProtectedAndFadesAfter) {
    CharacterHandler& enemy = Body(*Enemies().at(0));
    auto& effects = dynamic_cast<CharacterBodyEffects&>(*enemy.BodyEffects());
    Kill(*enemy.CharacterData(), &Local());
    // The mode brings the enemy back by itself, so the test only waits for it.
    ASSERT_TRUE(RunUntil([&] { return !enemy.Stats().IsDead(); }, 30));
    EXPECT_TRUE(effects.IsGlowing());
    EXPECT_TRUE(Clone(enemy).HasKeyword(CharacterBodyEffects::k_useRimLightKeyword));
    // While the protection lasts, the glow stays at its full amount of 1.
    EXPECT_EQ(Clone(enemy).GetFloat(CharacterBodyEffects::k_rimAmount), 1);
    ASSERT_TRUE(RunUntil([&] { return enemy.CharacterData()->spawnProtectionProgress <= 0; }, 10));
    // The fade starts when the protection runs out. After 0.15 s it must be part way, between 0.2
    // and 0.8, and by 0.4 s in all it must be over, with the keyword removed as well.
    RunSeconds(0.15);
    EXPECT_GT(Clone(enemy).GetFloat(CharacterBodyEffects::k_rimAmount), 0.2f);
    EXPECT_LT(Clone(enemy).GetFloat(CharacterBodyEffects::k_rimAmount), 0.8f);
    RunSeconds(0.25);
    EXPECT_FALSE(effects.IsGlowing());
    EXPECT_FALSE(Clone(enemy).HasKeyword(CharacterBodyEffects::k_useRimLightKeyword));
}

} // namespace
} // namespace game
