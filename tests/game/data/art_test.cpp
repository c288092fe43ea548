/*
 * Checks the game's models and animation clips against what the code expects of them: that assets
 * load, that hands and muzzles are where they should be, and that clips raise the right events.
 * Each test spawns a character with a chosen controller and weapon, sets parameters or plays a
 * clip, lets the clip's time pass and then compares. Part searches the character spawned last, so
 * it has to be called after SpawnRifleman. Clip events arrive through OnClipEvent while frames
 * run, and handlers record them for the checks that follow.
 */
#include "game/support/game_test.h"

#include "platform/animation/animator.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// These numbers are the intValue that the clips' events carry; changing one here without the clips
// makes the comparisons below fail.
constexpr int k_playLiquid = 5;
constexpr int k_stopLiquid = 6;
constexpr int k_equipedComplete = 7;
constexpr int k_detachClip = 8;
constexpr int k_hideClip = 9;
constexpr int k_showClip = 10;
constexpr int k_attachClip = 11;
constexpr int k_fire = 14;
constexpr int k_endFire = 15;
constexpr int k_trailOff = 16;
constexpr int k_trailOn = 17;
constexpr int k_showShell = 19;
constexpr int k_insertShell = 20;
constexpr int k_hideShell = 18;
constexpr int k_pullShutter = 12;
constexpr int k_endReloading = 13;

class ArtTest : public GameTest {
protected:
    Animator& SpawnRifleman(std::string_view controller, std::string_view weapon = "rifle") {
        // The doubled braces are how fmt writes a single one; the two plain pairs take the
        // controller and the weapon.
        m_character = &InstantiateYaml(fmt::format("{{model: scout, Animator: {{controller: {}}}, "
                                                   "at: {{Gun: {{children: {{Weapon: {{model: {}}}}}}}}}}}",
                                                   controller, weapon));
        return *m_character->Find<Animator>();
    }

    // The name must exist in the spawned model, since the result is dereferenced at once.
    GameObject& Part(std::string_view name) { return *m_character->FindChild(name); }

private:
    GameObject* m_character = nullptr;
};

TEST_F(ArtTest, EveryAssetLoads) {
    EXPECT_THAT(GetAssets().ValidateAll(), IsEmpty());
}

// Each family of firearms has its own stance, chosen by the weapon's aimOffsetId.
TEST_F(ArtTest, ARunningCharacterAimsEveryFirearmWhereItLooksWithBothHands) {
    // The second value is the stance: rifle and egun share 1, and both snipers share 5.
    const std::pair<std::string_view, float> weapons[] = {{"rifle", 1},   {"egun", 1},   {"smg", 3},
                                                          {"shotgun", 4}, {"sniper", 5}, {"egun_sniper", 5}};
    for (const auto& [weapon, aimOffsetId] : weapons) {
        // A new character for each weapon keeps the parameters set for the last one from carrying
        // over.
        Animator& animator = SpawnRifleman("character_skin", weapon);
        animator.SetFloat("weaponLocomotion", 1);
        animator.SetFloat("aimOffsetId", aimOffsetId);
        animator.SetFloat("inputY", 1);
        for (const float pose : {1.0f, 2.0f}) {
            for (const float pitch : {-80.0f, -55.0f, -20.0f, 0.0f, 20.0f, 55.0f, 80.0f}) {
                SCOPED_TRACE(fmt::format("{}, pose {}, pitch {}", weapon, pose, pitch));
                animator.SetFloat("weaponPose", pose);
                animator.SetFloat("aimY", pitch);
                // The pose needs time to blend from the previous pitch before it is measured.
                RunSeconds(0.35);

                // The character is spawned unturned, so pitch alone gives the direction of its
                // look.
                const Vector3 look = Quaternion::Euler({pitch, 0, 0}) * Vector3::Forward();
                // The dot product of two unit vectors is the cosine of the angle between them, so
                // being above cos 4° means less than 4 degrees apart.
                EXPECT_GT(Dot(Part("Muzzle").Forward(), look), std::cos(4 * k_degreesToRadians));
                EXPECT_LT(Distance(Part("LHand").Position(), Part("Grip").Position()), 0.13f);
            }
        }
        // Relaxed, standing and running, the weapon points anywhere but is still held in both hands.
        animator.SetFloat("weaponPose", 0);
        // aimY is still 80 from the last pass above, so the grip is checked with that pitch left
        // in place.
        for (const float velocity : {0.0f, 1.0f}) {
            SCOPED_TRACE(fmt::format("{}, relaxed, velocity {}", weapon, velocity));
            animator.SetFloat("velocity", velocity);
            RunSeconds(0.35);
            EXPECT_LT(Distance(Part("LHand").Position(), Part("Grip").Position()), 0.13f);
        }
    }
}

// Weapons and kits wait for these events: a clip without them leaves a weapon drawing or reloading for ever.
TEST_F(ArtTest, ActionClipsRaiseTheEventsThatEndThem) {
    const std::pair<std::string_view, std::vector<int>> clips[] = {
        {"equip", {k_equipedComplete}},
        {"equip_melee", {k_equipedComplete}},
        {"reload", {k_detachClip, k_hideClip, k_showClip, k_attachClip, k_pullShutter, k_endReloading}},
        {"melee_swing", {k_trailOn, k_fire, k_trailOff, k_endFire}},
        {"drink_kit", {k_playLiquid, k_stopLiquid}},
    };
    Animator& animator = SpawnRifleman("character_override");
    std::vector<int> events;
    animator.OnClipEvent.Add(this, [&](const ClipEvent& event) { events.push_back(event.intValue); });
    for (const auto& [clip, expected] : clips) {
        SCOPED_TRACE(clip);
        // One animator plays all the clips, so the events of the previous clip have to go first.
        events.clear();
        animator.Play(clip);
        // The extra tenth of a second lets an event at the very end of the clip still arrive.
        RunSeconds(animator.StateLength(clip) + 0.1f);
        // Order and number both count: a swing's trail, for instance, must be switched on before
        // the hit and off before the end.
        EXPECT_EQ(events, expected);
    }
}

// A magazine leaves and joins its weapon, and a shell goes in, where the left hand is.
TEST_F(ArtTest, TheLeftHandHoldsWhatGoesIntoTheWeapon) {
    struct Case {
        std::string_view weapon, clip, part;
        std::vector<int> events;
    };
    // Only the moments when the magazine parts from the weapon and joins it again are measured; in
    // between, other events of the reload are ignored.
    const std::vector<int> magazine = {k_detachClip, k_attachClip};
    const Case cases[] = {
        {"rifle", "reload", "Magazine", magazine},       {"smg", "reload", "Magazine", magazine},
        {"sniper", "reload", "Magazine", magazine},      {"egun", "reload", "Magazine", magazine},
        {"egun_sniper", "reload", "Magazine", magazine}, {"shotgun", "reload_shell_insert", "Shell", {k_insertShell}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.weapon);
        Animator& animator = SpawnRifleman("character_override", test.weapon);
        std::vector<float> distances;
        // The distance is taken inside the handler because it matters only at the instant of the
        // event; by the end of the clip the hand has moved on.
        animator.OnClipEvent.Add(this, [&](const ClipEvent& event) {
            if (std::ranges::find(test.events, event.intValue) != test.events.end())
                distances.push_back(Distance(Part("LHand").Position(), Part(test.part).Position()));
        });
        animator.Play(test.clip);
        RunSeconds(animator.StateLength(test.clip));

        // Without this check a clip that raised none of the events would pass, as the loop below
        // would have nothing to compare.
        ASSERT_EQ(distances.size(), test.events.size());
        for (const float distance : distances)
            EXPECT_LT(distance, 0.13f);
    }
}

// A dance's effect is found by a pivot of the character's rig and an index into the table of emotion effects.
TEST_F(ArtTest, DancesNameTheirEffectsByPivotAndIndex) {
    const std::set<std::string> pivots = {"Head", "LHand", "RHand", "LFoot", "RFoot", "UpHead", "MiddleFoot"};
    // Valid indices run from 1 to 12, since 0 is refused below.
    constexpr int k_emotionEffects = 13;
    Animator& animator = SpawnRifleman("character_skin");
    int effects = 0;
    animator.OnClipEvent.Add(this, [&](const ClipEvent& event) {
        // Other events, and the one that ends a dance, name no effect and are not counted.
        if (event.name != "OnAnimEmotionEvent" || event.text == "end_emotion")
            return;
        ++effects;
        EXPECT_TRUE(pivots.contains(event.text)) << event.text;
        EXPECT_GT(event.intValue, 0);
        EXPECT_LT(event.intValue, k_emotionEffects);
    });
    for (const std::string_view dance : {"e_hornpipe", "e_disco", "e_guitar", "e_shrug", "e_robot", "e_wave"}) {
        // The same 4 goes to Play and to StateLength, so the wait matches the state that was
        // started.
        animator.Play(dance, 4);
        RunSeconds(animator.StateLength(dance, 4));
    }
    // The total over all six dances catches a clip that has lost an event, which the checks in the
    // handler could not notice.
    EXPECT_EQ(effects, 11);
}

TEST_F(ArtTest, ShellsAreInsertedForAsLongAsTheReloadLoops) {
    Animator& animator = SpawnRifleman("character_override");
    std::vector<int> events;
    animator.OnClipEvent.Add(this, [&](const ClipEvent& event) {
        // The event is stored before the count, so the second insertion already sees 2 and turns
        // the loop off in time for that round to be the last.
        events.push_back(event.intValue);
        animator.SetBool("loop", std::ranges::count(events, k_insertShell) < 2);
    });
    // The handler sets the loop only once an event arrives, so it needs a value before the clip
    // starts.
    animator.SetBool("loop", true);
    animator.Play("reload_shell_start");
    RunSeconds(3);

    // Two full rounds of show, insert and hide, then the shutter and the end, each once.
    EXPECT_THAT(events, ElementsAre(k_showShell, k_insertShell, k_hideShell, k_showShell, k_insertShell, k_hideShell,
                                    k_pullShutter, k_endReloading));
}

} // namespace
} // namespace game
