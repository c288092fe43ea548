/*
 * Checks when sequences and tasks run, end, fail and allocate. Actors append letters to one trace
 * shared by the fixture, so its text shows both what ran and in which order. A sequence does
 * nothing until it is started or awaited; then it runs at once up to its first real wait, and
 * frames carry it on. Tasks depend on no frame and go on inside the completion of their source.
 */
#include "support/world_test.h"

namespace platform {
namespace {

class Actor final : public Component {
public:
    explicit Actor(std::string& trace) : m_trace(trace) {}

    /// Says its letter, does its deed, says it in upper case, and says "!" a frame later.
    Sequence Act(char letter, std::function<void()> deed = [] {}) {
        m_trace += letter;
        deed();
        // Still runs when the deed has just stopped this sequence, because a stop takes hold at
        // the next co_await. Only a deed that throws keeps the capital out of the trace.
        m_trace += static_cast<char>(std::toupper(letter));
        co_await NextFrame();
        m_trace += '!';
    }

    Sequence After(auto wait, Sequence then) {
        co_await wait;
        co_await then;
        m_trace += '.';
    }

    Task<int> Double(Task<int> input) { co_return 2 * co_await input; }

    Sequence Every(auto wait, char letter) {
        while (true) {
            co_await wait;
            m_trace += letter;
        }
    }

    // Starts a new nested sequence in every round, so it shows whether creating one allocates.
    Sequence Idle() {
        while (true) {
            co_await NextFrame();
            co_await Nap();
        }
    }

private:
    Sequence Nap() { co_await Seconds(0.01); }

    std::string& m_trace;
};

class Coroutines : public WorldTest {
protected:
    Actor& MakeActor() { return GameObject::Create("actor").Add<Actor>(m_trace); }

    std::string m_trace;
    // Has to follow m_trace, since the actor made here keeps a reference to it.
    Actor& m_actor = MakeActor();
};

TEST_F(Coroutines, ASequenceRunsInsideTheStartAndNestingCostsNoFrame) {
    // Frames(0) does not wait, so the nested sequence begins inside Start. One frame later both
    // "!" and "." appear, as returning to the caller takes no frame either.
    const SequenceHandle handle = m_actor.Start(m_actor.After(Frames(0), m_actor.Act('a')));
    EXPECT_EQ(m_trace, "aA");
    RunFrame();
    EXPECT_EQ(m_trace, "aA!.");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Coroutines, ASequenceMayEndItselfInEveryWay) {
    SequenceHandle handle;
    Ref<Actor> host;
    const std::function<void()> endings[] = {
        [&] { handle.Stop(); },
        [&] { host->StopAllSequences(); },
        [&] { host->Object().Destroy(); },
        [&] {
            host->Object().SetActive(false);
            host->Object().SetActive(true);
        },
    };
    for (const auto& ending : endings) {
        m_trace.clear();
        host = &MakeActor();
        // The wait for the next frame lets Start return first, so `handle` is already set when the
        // deed runs. Neither "!" nor "." may follow, even where the object is active again at
        // once.
        handle = host->Start(host->After(NextFrame(), host->Act('a', ending)));
        RunFrames(3);
        EXPECT_EQ(m_trace, "aA");
        // Stopping a sequence that has already ended must do no harm.
        handle.Stop();
    }
}

TEST_F(Coroutines, DisablingOnlyTheComponentDoesNotEndIt) {
    m_actor.Start(m_actor.Act('a'));
    m_actor.SetEnabled(false);
    RunFrame();
    EXPECT_EQ(m_trace, "aA!");
}

TEST_F(Coroutines, TheCallerGoesOnWhenTheOwnerOfANestedSequenceIsDestroyed) {
    Actor& other = MakeActor();
    m_actor.Start(m_actor.After(Frames(0), other.After(Seconds(100), other.Act('x'))));
    other.Object().Destroy();
    RunFrames(2);
    // The single "." is the outer sequence's own; the nested one ended in its long wait and wrote
    // nothing.
    EXPECT_EQ(m_trace, ".");
}

TEST_F(Coroutines, EachPointResumesItsDueFibersInTheOrderTheyStarted) {
    m_actor.Start(m_actor.Every(EndOfFrame(), 'e'));
    m_actor.Start(m_actor.Every(Seconds(0.03), 's'));
    m_actor.Start(m_actor.Every(NextFixedStep(), 'f'));
    m_actor.Start(m_actor.Every(NextFrame(), 'n'));
    // Each frame of 0.021 s has one fixed step. The 0.03 s wait is due in the second frame, at
    // 0.042 s, and comes before "n" because it started earlier; its next one would be due at 0.072
    // s, after the end. "e" started first but belongs to the last point of a frame.
    for (int frame = 0; frame < 3; ++frame)
        RunFrame(0.021);
    EXPECT_EQ(m_trace, "fnefsnefne");
}

TEST_F(Coroutines, TheTimeScaleChangesScaledWaitsThatAlreadyRun) {
    m_actor.Start(m_actor.After(Seconds(1), m_actor.Act('s')));
    m_actor.Start(m_actor.After(RealSeconds(1), m_actor.Act('r')));
    Time::SetScale(2);
    // At double speed 0.6 s count as 1.2 s for the scaled wait, while the real one is due only
    // after 1 s, in the second run.
    RunSeconds(0.6);
    EXPECT_EQ(m_trace, "sS!.");
    RunSeconds(0.5);
    EXPECT_EQ(m_trace, "sS!.rR!.");
}

TEST_F(Coroutines, ResumingAllocatesNothing) {
    m_actor.Start(m_actor.Act('a'));
    m_actor.Start(m_actor.After(Seconds(100), {}));
    RunFrames(3);
    // Comes due within the counted frames, so ending a sequence is covered as well as waiting.
    m_actor.Start(m_actor.After(Frames(2), {}));
    EXPECT_EQ(CountAllocations([&] { RunFrames(10); }), 0u);
#ifndef STORMVALE_SANITIZE
    m_actor.Start(m_actor.Idle());
    RunFrames(3);
    EXPECT_EQ(CountAllocations([&] { RunFrames(10); }), 0u);
#endif
}

TEST_F(Coroutines, ATaskOutlivesHidingAndFinishesInsideTheCompletion) {
    const TaskSource<int> source;
    const Task<int> task = m_actor.Double(m_actor.Double(source.GetTask()));
    m_actor.Object().SetActive(false);
    RunFrame();
    source.Complete(3);
    // A second completion changes nothing: 3 is doubled twice to 12, where 4 would give 16.
    source.Complete(4);
    EXPECT_EQ(task.Result(), 12);
}

TEST_F(Coroutines, ATaskIsDroppedWithItsOwnerAndReleasesItsAwaiter) {
    const TaskSource<int> source;
    Actor& other = MakeActor();
    const Task<int> task = m_actor.Double(other.Double(source.GetTask()));
    // Destroys the owner of the inner task only. The outer task, whose owner lives on, must end
    // with TaskDropped instead of waiting forever, and the later completion finds nobody to
    // resume.
    other.Object().Destroy();
    RunFrame();
    source.Complete(1);
    EXPECT_THROW(task.Result(), TaskDropped);
}

TEST_F(Coroutines, ARenewedSourceGivesAFreshTaskAndLeavesAHeldOneAsItWas) {
    TaskSource<int> source;
    const Task<int> held = source.GetTask();
    source.Complete(1);
    source.Renew();
    const Task<int> renewed = m_actor.Double(source.GetTask());
    EXPECT_FALSE(renewed.IsDone());
    EXPECT_EQ(held.Result(), 1);
    source.Complete(2);
    EXPECT_EQ(renewed.Result(), 4);
}

// With no task of it left, the source takes its last state again, which must keep nothing of its last use.
TEST_F(Coroutines, ARenewedSourceKeepsNothingOfItsLastUse) {
    TaskSource<int> source;
    source.Fail(std::make_exception_ptr(std::runtime_error("lost")));
    // Nobody ever took a task from the failed use, so its error goes to the log.
    source.Renew();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("A task failed: lost"));
    const Task<int> task = m_actor.Double(source.GetTask());
    RunFrame();
    EXPECT_FALSE(task.IsDone());
    source.Complete(5);
    EXPECT_EQ(task.Result(), 10);

    for (int use = 0; use < 2; ++use) {
        source.Renew();
        const Task<int> again = m_actor.Double(source.GetTask());
        EXPECT_FALSE(again.HasFailed());
        source.Complete(use);
        EXPECT_EQ(again.Result(), 2 * use);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Coroutines, AnErrorReachesTheAwaiterOrElseTheLog) {
    const TaskSource<int> source;
    // This failure is passed on through WhenAll to `all` and is not logged. The task below is
    // thrown away, so its failure is the one that the log reports.
    const Task<> all = WhenAll(std::vector{m_actor.Double(source.GetTask())});
    m_actor.Double(source.GetTask());
    source.Fail(std::make_exception_ptr(std::runtime_error("lost")));
    m_actor.Start(m_actor.After(NextFrame(), m_actor.Act('a', [] { throw std::runtime_error("fell"); })));
    RunFrame();
    EXPECT_THROW(all.Result(), std::runtime_error);
    EXPECT_EQ(m_trace, "a");
    EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre("A task failed: lost", "A sequence failed: fell"));
}

} // namespace
} // namespace platform
