#include "game/support/game_test.h"

#include "platform/animation/animator.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int k_showShell = 19;
constexpr int k_insertShell = 20;
constexpr int k_hideShell = 18;
constexpr int k_pullShutter = 12;
constexpr int k_endReloading = 13;

class ArtTest : public GameTest {
protected:
    Animator& SpawnRifleman(std::string_view controller) {
        m_character = &InstantiateYaml(fmt::format("{{model: scout, Animator: {{controller: {}}}, "
                                                   "at: {{Gun: {{children: {{Rifle: {{model: rifle}}}}}}}}}}",
                                                   controller));
        return *m_character->Find<Animator>();
    }

    GameObject& Part(std::string_view name) { return *m_character->FindChild(name); }

private:
    GameObject* m_character = nullptr;
};

TEST_F(ArtTest, EveryAssetLoads) {
    EXPECT_THAT(GetAssets().ValidateAll(), IsEmpty());
}

TEST_F(ArtTest, ARunningCharacterAimsWhereItLooksWithBothHands) {
    Animator& animator = SpawnRifleman("character_skin");
    animator.SetFloat("weaponLocomotion", 1);
    animator.SetFloat("inputY", 1);
    for (const float pose : {1.0f, 2.0f}) {
        for (const float pitch : {-80.0f, -55.0f, -20.0f, 0.0f, 20.0f, 55.0f, 80.0f}) {
            SCOPED_TRACE(fmt::format("pose {}, pitch {}", pose, pitch));
            animator.SetFloat("weaponPose", pose);
            animator.SetFloat("aimY", pitch);
            RunSeconds(0.35);

            const Vector3 look = Quaternion::Euler({pitch, 0, 0}) * Vector3::Forward();
            EXPECT_GT(Dot(Part("Muzzle").Forward(), look), std::cos(4 * k_degreesToRadians));
            EXPECT_LT(Distance(Part("LHand").Position(), Part("Grip").Position()), 0.13f);
        }
    }
}

TEST_F(ArtTest, ShellsAreInsertedForAsLongAsTheReloadLoops) {
    Animator& animator = SpawnRifleman("character_override");
    std::vector<int> events;
    animator.OnClipEvent.Add(this, [&](const ClipEvent& event) {
        events.push_back(event.intValue);
        animator.SetBool("loop", std::ranges::count(events, k_insertShell) < 2);
    });
    animator.SetBool("loop", true);
    animator.Play("reload_shell_start");
    RunSeconds(3);

    EXPECT_THAT(events, ElementsAre(k_showShell, k_insertShell, k_hideShell, k_showShell, k_insertShell, k_hideShell,
                                    k_pullShutter, k_endReloading));
}

} // namespace
} // namespace game
