#include "game/ai/brain/ai_update.h"
#include "game/ai/brain/bot_ai.h"
#include "game/ai/combat/combat_aim.h"
#include "game/character/combat/api/weapon_item.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/data/api/weapon_config.h"
#include "game/match/match_flow.h"

namespace game {
namespace {

/// A bot of a running team deathmatch, holding its start weapon, and a point of its enemy as its sight would see it.
class CombatAimTest : public MatchFlow {
protected:
    CombatAimTest() {
        Play("team_deathmatch");
        // The others would fight around it.
        QuietBots();
        m_bot = &Body(*Enemies()[0]);
        // The test aims and fires for the bot; its own mind would fight and switch weapons meanwhile.
        Runner().AIUpdate().UnregisterBot(m_bot->BotAI());
        m_bot->BotAI()->Brain().Reset();
        m_bot->BotAI()->ItemHandlingBrain().Reset();
        m_bot->BotAI()->CombatMovementManager().Deactivate();
        m_bot->BotAI()->CombatSightManager().Deactivate();
        m_bot->BotAI()->CombatFirearmManager().Reset(true);
        m_bot->BotAI()->NavigationInterface().StopMoving();
        // Shots leave the camera along its forward: one point 10 m down that line, and one 12 degrees off it.
        RunFrames(1);
        const Transform& camera = m_bot->CharacterCamera().CompCameraTransform();
        m_ahead = &GameObject::Create("Ahead");
        m_ahead->SetPosition(camera.Position() + camera.Forward() * 10);
        m_aside = &GameObject::Create("Aside");
        m_aside->SetPosition(camera.Position() + Quaternion::AngleAxis(12, camera.Up()) * camera.Forward() * 10);
        m_target.point = m_ahead;
        m_target.isVisible = true;
        m_target.angle = 2;
        m_target.sqrDistance = 100;
    }

    IWeaponManager& Weapons() const { return m_bot->WeaponManager(); }
    InputSnapshot& Snapshot() const { return m_bot->InputManager().BotSnapshot(); }

    /// The frames, one in each entry, in which the trigger is pulled over that time.
    std::vector<bool> Fire(CombatFirearmManager& manager, const DetectedVisiblePart& target, double seconds,
                           bool melee = false) {
        std::vector<bool> pulled;
        for (double left = seconds; left > 0; left -= k_frameSeconds) {
            RunFrame();
            Snapshot().fire = Snapshot().fireDown = false;
            manager.PerformCombatFirearm(&target, static_cast<float>(k_frameSeconds), melee);
            pulled.push_back(Snapshot().fire && Snapshot().fireDown);
        }
        return pulled;
    }

    static constexpr AiDifficultyPresset k_preset{1, 1, 10, 1};

    CharacterHandler* m_bot = nullptr;
    GameObject* m_ahead = nullptr;
    GameObject* m_aside = nullptr;
    DetectedVisiblePart m_target;
};

/// Pauses of 1.4 to 2 s and bursts of 2 to 4.5 s, measured in frames of the pulled trigger.
struct Bursts {
    double firstPause, burst, secondPause;
};

Bursts Measure(const std::vector<bool>& pulled, double frameSeconds) {
    const auto firstShot = std::ranges::find(pulled, true);
    const auto burstEnd = std::find(firstShot, pulled.end(), false);
    const auto nextShot = std::find(burstEnd, pulled.end(), true);
    if (nextShot == pulled.end())
        throw std::runtime_error("no second burst");
    const auto seconds = [&](auto from, auto to) { return static_cast<double>(to - from) * frameSeconds; };
    return {seconds(pulled.begin(), firstShot), seconds(firstShot, burstEnd), seconds(burstEnd, nextShot)};
}

TEST_F(CombatAimTest, AFirearmPausesThenFiresInBurstsAndASemiAutomaticHoldsItsTriggerABitLonger) {
    constexpr double k_slack = 0.05;
    struct Case {
        const char* weapon;
        WeaponFireMode mode;
        double hold;
    };
    for (const Case& tested :
         {Case{"rifle", WeaponFireMode::Auto, 0}, Case{"shotgun", WeaponFireMode::SemiAuto, 0.35}}) {
        SCOPED_TRACE(tested.weapon);
        ASSERT_TRUE(Weapons().TryEquipWeapon(&RequireAsset<WeaponConfig>(tested.weapon)));
        ASSERT_EQ(Weapons().CurrentWeaponConfig()->fireMode, tested.mode);
        CombatFirearmManager manager(*m_bot->BotAI(), k_preset);
        const Bursts bursts = Measure(Fire(manager, m_target, 12), k_frameSeconds);
        EXPECT_GE(bursts.firstPause, 1.4 - k_slack);
        EXPECT_LE(bursts.firstPause, 2.0 + k_slack);
        EXPECT_GE(bursts.burst, 2.0 + tested.hold - k_slack);
        EXPECT_LE(bursts.burst, 4.5 + tested.hold + k_slack);
        EXPECT_GE(bursts.secondPause, 1.4 - tested.hold - k_slack);
        EXPECT_LE(bursts.secondPause, 2.0 - tested.hold + k_slack);

        // Reset with the pause cleared fires at once.
        manager.Reset(true);
        EXPECT_TRUE(Fire(manager, m_target, k_frameSeconds).front());
    }
}

TEST_F(CombatAimTest, AFirearmHoldsItsFireOutOfRangeOffItsAimOrWithoutASight) {
    CombatFirearmManager manager(*m_bot->BotAI(), k_preset);
    struct Case {
        const char* what;
        float sqrDistance;
        float angle;
        bool isVisible;
    };
    // Off its aim means off the line that its shots would take, whatever angle its eye saw the point at.
    for (const Case& tested :
         {Case{"beyond 33 m", 1090, 0, true}, Case{"off its aim", 100, 0, true}, Case{"not seen", 100, 0, false}}) {
        SCOPED_TRACE(tested.what);
        DetectedVisiblePart target = m_target;
        target.sqrDistance = tested.sqrDistance;
        target.angle = tested.angle;
        target.isVisible = tested.isVisible;
        if (std::string_view(tested.what) == "off its aim")
            target.point = m_aside;
        const std::vector<bool> pulled = Fire(manager, target, 8);
        EXPECT_TRUE(std::ranges::none_of(pulled, std::identity{}));
    }
    EXPECT_TRUE(std::ranges::any_of(Fire(manager, m_target, 8), std::identity{})) << "in reach and in its aim";

    // Nor while it reloads, even with a burst due at once.
    IWeaponRaycastItem& firearm = *Weapons().CurrentWeaponFirearm();
    firearm.Reload();
    manager.Reset(true);
    const std::vector<bool> pulled = Fire(manager, m_target, 0.5);
    ASSERT_TRUE(firearm.IsReloading());
    EXPECT_TRUE(std::ranges::none_of(pulled, std::identity{}));
}

TEST_F(CombatAimTest, AMeleeBotSwingsOnlyWithinReachAndWithoutPauses) {
    CombatFirearmManager manager(*m_bot->BotAI(), k_preset);
    DetectedVisiblePart target = m_target;
    target.angle = 90;
    target.sqrDistance = 2.5f * 2.5f;
    EXPECT_TRUE(std::ranges::all_of(Fire(manager, target, 1, true), std::identity{}));
    target.sqrDistance = 2.7f * 2.7f;
    EXPECT_TRUE(std::ranges::none_of(Fire(manager, target, 1, true), std::identity{}));
}

} // namespace
} // namespace game
