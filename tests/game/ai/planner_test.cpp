#include <functional>
#include <map>

#include "game/ai/bot_fixture.h"
#include "game/ai/planner/action_planner.h"

namespace game {
namespace {

using enum EWorldProperties;
using testing::ElementsAre;
using testing::HasSubstr;

/// What the actions did, in order.
struct Trace {
    std::string text;

    void Add(const std::string& entry) { text += text.empty() ? entry : " " + entry; }
    std::string Take() { return std::exchange(text, {}); }
};

/// An action that notes its start, its runs and its end.
class Step final : public ActionBase {
public:
    Step(std::string name, Trace& trace) : m_name(std::move(name)), m_trace(trace) {}

private:
    void InitInternal() override { m_trace.Add(m_name + ":init"); }
    void ExecuteInternal(float) override { m_trace.Add(m_name + ":run"); }
    void OnExitToActionInternal(IActionBase*) override { m_trace.Add(m_name + ":exit"); }

    std::string m_name;
    Trace& m_trace;
};

using Recipe = std::function<void(ProblemSolver&)>;

/// A planner whose evaluators and actions the test writes.
template <class Base>
class Planner final : public Base {
public:
    Planner(Recipe evaluators, Recipe actions) : m_evaluators(std::move(evaluators)), m_actions(std::move(actions)) {}

    void SetUp(BotAI& bot) { ProblemSolver::Setup(bot, m_state); }

private:
    void AddEvaluators() override { m_evaluators(*this); }
    void AddActions() override { m_actions(*this); }

    Recipe m_evaluators;
    Recipe m_actions;
    PropertyStorage m_state;
};

using TopPlanner = Planner<ActionPlanner>;
using NestedPlanner = Planner<ActionPlannerAction>;

/// Planners of the test's own over the live bot of a duel; the test sets the facts and says when a sensing turn was.
class PlannerTest : public BotFixture {
protected:
    std::unique_ptr<TopPlanner> Make(const PropertyStorage& goal, Recipe evaluators, Recipe actions) {
        auto planner = std::make_unique<TopPlanner>(std::move(evaluators), std::move(actions));
        planner->SetTargetState(goal);
        planner->SetUp(Bot());
        return planner;
    }

    /// One fact of the test's, read under that id.
    Recipe Evaluate(std::initializer_list<EWorldProperties> ids) {
        return [this, list = std::vector(ids)](ProblemSolver& planner) {
            for (EWorldProperties id : list)
                planner.AddEvaluator(id, std::make_unique<Flag>(m_facts[id]));
        };
    }

    IActionBase& Add(ProblemSolver& planner, const std::string& name, float cost = 1) {
        IActionBase& action = planner.AddAction(std::make_unique<Step>(name, m_trace));
        action.SetCost(cost);
        m_named[name] = &action;
        return action;
    }

    static PropertyStorage Goal(EWorldProperties id, bool value) {
        PropertyStorage goal;
        goal.Add(id, value);
        return goal;
    }

    /// One frame of a tick: a sensing turn flags the planners when `sensed`.
    void Tick(ActionPlanner& planner, bool sensed = true) {
        Bot().SetPlannersUpdatePending(sensed);
        planner.Update(1.0f / 60);
        Bot().SetPlannersUpdatePending(false);
    }

    std::map<EWorldProperties, bool> m_facts;
    std::map<std::string, IActionBase*> m_named;
    Trace m_trace;
    WarningLog m_warnings;
};

TEST_F(PlannerTest, TheCheapestPathWinsAndOnlyItsFirstActionIsKept) {
    auto planner = Make(Goal(ExistenceComplete, true), Evaluate({HasEnemy}), [this](ProblemSolver& p) {
        Add(p, "direct", 5).AddEffect(ExistenceComplete, true);
        Add(p, "arm").AddEffect(HasEnemy, true);
        Add(p, "finish").AddPrecondition(HasEnemy, true).AddEffect(ExistenceComplete, true);
    });
    EXPECT_TRUE(planner->Resolve());
    EXPECT_EQ(planner->FirstActionFromPlan(), m_named["arm"]);
    EXPECT_FALSE(planner->Failed());

    // Done directly at the same price, the way through two steps loses the tie to the action added first.
    m_named["direct"]->SetCost(2);
    EXPECT_TRUE(planner->Resolve());
    EXPECT_EQ(planner->FirstActionFromPlan(), m_named["direct"]);
}

TEST_F(PlannerTest, ANodeWithTheTotalOfAnOpenOneIsDroppedEvenWhenItsStateDiffers) {
    const auto build = [this](bool safeFirst) {
        return [this, safeFirst](ProblemSolver& p) {
            // Both first steps cost the same and leave one goal fact unmet, so their nodes tie; only "shortcut" leads
            // on in one more step.
            const auto detour = [&] { Add(p, "detour").AddEffect(NeedRest, true); };
            const auto shortcut = [&] { Add(p, "shortcut").AddEffect(Danger, true); };
            if (safeFirst) {
                detour();
                shortcut();
            } else {
                shortcut();
                detour();
            }
            Add(p, "finish").AddPrecondition(Danger, true).AddEffect(ExistenceComplete, true);
        };
    };
    auto detourFirst = Make(Goal(ExistenceComplete, true), Evaluate({Danger}), build(true));
    ASSERT_TRUE(detourFirst->Resolve());
    EXPECT_EQ(detourFirst->FirstActionFromPlan(), m_named["detour"]) << "the shortcut's node was never queued";

    auto shortcutFirst = Make(Goal(ExistenceComplete, true), Evaluate({Danger}), build(false));
    ASSERT_TRUE(shortcutFirst->Resolve());
    EXPECT_EQ(shortcutFirst->FirstActionFromPlan(), m_named["shortcut"]);
}

TEST_F(PlannerTest, AGoalThatAsksForFalseEndsOnlyWhereTheFactIsFalse) {
    m_facts[HasEnemy] = true;
    auto planner = Make(Goal(HasEnemy, false), Evaluate({HasEnemy}), [this](ProblemSolver& p) {
        Add(p, "alarm").AddPrecondition(HasEnemy, true).AddEffect(Danger, true);
        Add(p, "fight", 3).AddPrecondition(HasEnemy, true).AddEffect(HasEnemy, false);
    });
    ASSERT_TRUE(planner->Resolve());
    EXPECT_EQ(planner->FirstActionFromPlan(), m_named["fight"]);

    m_facts[HasEnemy] = false;
    EXPECT_FALSE(planner->Resolve());
    EXPECT_TRUE(planner->GoalIsReached());
    EXPECT_FALSE(planner->Failed());
    EXPECT_EQ(planner->FirstActionFromPlan(), nullptr);
    EXPECT_THAT(m_warnings.Take(), ElementsAre(HasSubstr("::Resolve():: goal is already reached")));
}

TEST_F(PlannerTest, AFailedSearchIsReportedWithTheWorldAndTriedAgainOnTheNextTurn) {
    auto planner = Make(Goal(ExistenceComplete, true), Evaluate({Danger, HasEnemy}), [this](ProblemSolver& p) {
        Add(p, "fight").AddPrecondition(HasEnemy, true).AddEffect(ExistenceComplete, true);
    });
    Tick(*planner);
    EXPECT_TRUE(planner->Failed());
    EXPECT_EQ(planner->CurrentAction(), nullptr);
    // The world as evaluated, in the order of the evaluators.
    EXPECT_THAT(m_warnings.Take(), ElementsAre(HasSubstr("::Resolve():: not solved\n[Danger, Danger:False]\n"
                                                         "[HasEnemy, HasEnemy:False]\n")));

    m_facts[HasEnemy] = true;
    Tick(*planner, false);
    EXPECT_TRUE(planner->Failed()) << "nothing is tried between sensing turns";
    Tick(*planner);
    EXPECT_FALSE(planner->Failed());
    EXPECT_EQ(m_trace.Take(), "fight:init fight:run");
}

TEST_F(PlannerTest, APlanLastsUntilAFactOfItsOwnChangesAndASensingTurnComes) {
    auto planner = Make(Goal(ExistenceComplete, true), Evaluate({HasEnemy, Danger}), [this](ProblemSolver& p) {
        Add(p, "patrol").AddPrecondition(HasEnemy, false).AddEffect(ExistenceComplete, true);
        Add(p, "fight").AddPrecondition(HasEnemy, true).AddEffect(ExistenceComplete, true);
    });
    Tick(*planner);
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "patrol:init patrol:run patrol:run") << "a plan that still fits is kept";

    m_facts[HasEnemy] = true;
    Tick(*planner, false);
    EXPECT_EQ(m_trace.Take(), "patrol:run") << "no search without a sensing turn";
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "patrol:exit fight:init fight:run");

    // A change that leads to the same action again goes on with it, without a new start.
    m_facts[Danger] = true;
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "fight:run");

    // Back to an action that ran before, which starts afresh.
    m_facts[HasEnemy] = false;
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "fight:exit patrol:init patrol:run");

    // A dropped plan is searched for again on the next turn, and its action goes on where it was.
    planner->Reset();
    Tick(*planner, false);
    EXPECT_EQ(planner->CurrentAction(), nullptr);
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "patrol:run");
}

TEST_F(PlannerTest, AnActionWithInertiaStartsItsWorkLate) {
    auto planner = Make(Goal(ExistenceComplete, true), Evaluate({HasEnemy}),
                        [this](ProblemSolver& p) { Add(p, "aim").AddEffect(ExistenceComplete, true); });
    auto& aim = dynamic_cast<ActionBase&>(*m_named["aim"]);
    aim.SetInertiaTime(0.5f);
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "aim:init");
    RunSeconds(0.3);
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "");
    RunSeconds(0.3);
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "aim:run");
    aim.SetInertiaTime(-1);
    Tick(*planner);
    EXPECT_FALSE(aim.ItertiaTimeElapsed());
    EXPECT_EQ(m_trace.Take(), "") << "a negative inertia never ends";
}

class NestedPlannerTest : public PlannerTest {
protected:
    /// A nested planner with one action of its own, which reaches its goal.
    IActionBase& AddNested(ProblemSolver& parent, const std::string& name, const std::string& step) {
        auto nested = std::make_unique<NestedPlanner>(
            Evaluate({HasEnemy}), [this, step](ProblemSolver& p) { Add(p, step).AddEffect(NeedRest, true); });
        IActionBase& added = parent.AddAction(std::move(nested));
        m_named[name] = &added;
        // Declared after its set-up, and so its goal too.
        return added.AddEffect(NeedRest, true);
    }
};

TEST_F(NestedPlannerTest, ASwitchBetweenNestedPlannersRunsTheNewActionFirstAndTwice) {
    auto planner = Make(Goal(NeedRest, true), Evaluate({HasEnemy}), [this](ProblemSolver& p) {
        AddNested(p, "calm", "walk").AddPrecondition(HasEnemy, false);
        AddNested(p, "alert", "hide").AddPrecondition(HasEnemy, true);
    });
    Tick(*planner);
    EXPECT_EQ(planner->CurrentAction(), m_named["calm"]);
    EXPECT_EQ(m_trace.Take(), "walk:init walk:run");

    m_facts[HasEnemy] = true;
    Tick(*planner);
    EXPECT_EQ(planner->CurrentAction(), m_named["alert"]);
    EXPECT_EQ(m_trace.Take(), "hide:init hide:run walk:exit hide:run");
}

TEST_F(NestedPlannerTest, LeavingANestedPlannerForAConcreteActionTellsItsActionNothing) {
    auto planner = Make(Goal(NeedRest, true), Evaluate({HasEnemy}), [this](ProblemSolver& p) {
        AddNested(p, "calm", "walk").AddPrecondition(HasEnemy, false);
        Add(p, "fight").AddPrecondition(HasEnemy, true).AddEffect(NeedRest, true);
    });
    Tick(*planner);
    m_facts[HasEnemy] = true;
    Tick(*planner);
    EXPECT_EQ(m_trace.Take(), "walk:init walk:run fight:init fight:run");
}

/// A search over many states: a chain of steps to the goal, and beside it costly side steps that fill the open set.
class LargeSearchTest : public PlannerTest {
protected:
    static constexpr int k_chain = 12;
    static constexpr int k_sideSteps = 14;

    static EWorldProperties Fact(int index) { return static_cast<EWorldProperties>(index); }

    std::unique_ptr<TopPlanner> MakeLarge() {
        // Facts 1 to k_chain form the chain; the side steps set facts beyond them.
        return Make(Goal(Fact(k_chain), true), Evaluate({Fact(1)}), [this](ProblemSolver& p) {
            for (int i = 1; i < k_chain; ++i)
                Add(p, fmt::format("step{}", i))
                    .AddPrecondition(Fact(i), i == 1 ? false : true)
                    .AddEffect(Fact(i + 1), true);
            for (int i = 0; i < k_sideSteps; ++i)
                Add(p, fmt::format("side{}", i), 2.5f + static_cast<float>(i) * 0.37f)
                    .AddEffect(Fact(k_chain + 1 + i), true);
        });
    }
};

TEST_F(LargeSearchTest, TheParentsOfTheFoundNodeLeadBackThroughNodesThatLeftTheOpenSet) {
    auto planner = MakeLarge();
    ASSERT_TRUE(planner->Resolve());
    EXPECT_EQ(planner->FirstActionFromPlan(), m_named["step1"]);
}

TEST_F(LargeSearchTest, AWarmPlannerSearchesWithoutAllocating) {
    auto planner = MakeLarge();
    ASSERT_TRUE(planner->Resolve());
    EXPECT_EQ(CountAllocations([&] {
                  for (int i = 0; i < 5; ++i)
                      planner->Resolve();
              }),
              0u);
    EXPECT_EQ(planner->FirstActionFromPlan(), m_named["step1"]);
}

} // namespace
} // namespace game
