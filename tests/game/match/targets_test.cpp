/*
 * Checks that TargetTrainingManager keeps the set number of targets standing as they are hit.
 * TestTarget records in a flag what the manager tells it to do, and the test raises the hit event
 * itself.
 */
#include "game/support/game_test.h"
#include "game/world/api/target_training.h"

namespace game {
namespace {

class TestTarget final : public Component, public ITargetTraining {
public:
    Sequence GotoHitState() override { return Turn(false); }
    Sequence GotoIdleState() override { return Turn(true); }
    void ForceSetHitState() override { stands = false; }
    void ForceSetIdleState() override { stands = true; }

    bool stands = false;

private:
    // The flag changes ahead of the wait, so it shows the state being turned to and not the one
    // reached.
    Sequence Turn(bool up) {
        stands = up;
        co_await Seconds(0.2);
    }
};

using PopUpTargets = GameTest;

TEST_F(PopUpTargets, AnotherRisesForEachHitOrElseTheSame) {
    Types().AddComponents<TestTarget>();
    // With two of three standing, the lowered one rises in place of the one hit; with three there
    // is no other, so the same one must rise again.
    for (const int standing : {2, 3}) {
        GameObject& range = InstantiateYaml(fmt::format(R"(
            TargetTrainingManager: {{targets: [A, B, C], maxIdleTargets: {}}}
            children: {{A: {{TestTarget: {{}}}}, B: {{TestTarget: {{}}}}, C: {{TestTarget: {{}}}}}})",
                                                        standing));
        const std::vector<TestTarget*> targets = range.FindAllInDescendants<TestTarget>();
        RunFrame();
        for (int hit = 0; hit < 5; ++hit) {
            // Finding one is certain only because the count is asserted after each hit, which ends
            // the test when it is wrong.
            TestTarget& target = **std::ranges::find(targets, true, &TestTarget::stands);
            target.OnHitEvent(target);
            RunSeconds(1);
            EXPECT_EQ(target.stands, standing == 3);
            ASSERT_EQ(std::ranges::count(targets, true, &TestTarget::stands), standing);
        }
    }
}

} // namespace
} // namespace game
