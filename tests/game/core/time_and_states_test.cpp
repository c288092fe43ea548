/*
 * Checks how time is read, formatted and counted down, and how the application loop and the linear
 * state machine order their events. Tests of events attach Note handlers, each of which adds a
 * letter to m_notes, so one string comparison covers which events came, how often and in what
 * order. The timer and machine tests need frames to run before their last letters appear.
 */
#include "game/app/api/loop.h"
#include "game/core/states/linear_fsm.h"
#include "game/core/time/ntp_date_time.h"
#include "game/core/time/sync_timer.h"
#include "game/core/time/time_postfix_format.h"
#include "game/support/game_test.h"

namespace game {
namespace {

class Flow : public GameTest {
protected:
    auto Note(char letter) {
        return [this, letter] { m_notes += letter; };
    }

    GameCoreHandle& m_hub = MakeBareHub();
    std::string m_notes;
};

TEST(TimeServers, OnlyAServersGoodAnswerIsBelieved) {
    const auto reply = [](std::uint8_t header, std::uint8_t stratum, std::uint64_t stamp) {
        std::vector<std::uint8_t> bytes{header, stratum};
        bytes.resize(48);
        // Writes the stamp into bytes 40 to 47 with the highest byte first, as NTP sends it.
        for (std::size_t i = 0; i < 8; ++i)
            bytes[47 - i] = static_cast<std::uint8_t>(stamp >> 8 * i);
        return NTPDateTime::ParseNtpResponse(bytes);
    };
    // The upper half counts seconds from 1900 and the lower half is a fraction, so 0x80000000 is
    // half a second.
    constexpr std::uint64_t halfPast2024 = 3913056000ULL << 32 | 0x80000000;
    EXPECT_EQ(reply(0x1C, 2, halfPast2024), ToTicks({2024}) + k_ticksPerSecond / 2);
    // A count of one second belongs to the era that begins when the 32-bit seconds wrap in 2036,
    // not to 1900.
    EXPECT_EQ(reply(0x1C, 2, 1ULL << 32), ToTicks({2036, 2, 7, 6, 28, 17}));
    // Refused in turn: a client's packet (mode 3 in the low bits, where a server has 4), stratum
    // 0, and an empty timestamp.
    EXPECT_FALSE(reply(0x1B, 2, halfPast2024) || reply(0x1C, 0, halfPast2024) || reply(0x1C, 2, 0));
}

TEST_F(Flow, TheClockSynchronisesWithTheBackendAndDrivesTimers) {
    NTPDateTime::CreateStaticInstance().LaunchSyncTime();
    EXPECT_TRUE(RunUntil([] { return NTPDateTime::Instance().DateSynchronized.Value(); }));
    EXPECT_NEAR(ToSeconds(NTPDateTime::Instance().NowUtc() - Time::UtcNow()), 0, 0.1);

    SyncTimer timer(m_hub.Provide<ITimeProvider, NtpTimeProvider>());
    timer.OnStartEvent.Add(this, Note('b'));
    timer.OnStopEvent.Add(this, Note('s'));
    timer.OnCompletedEvent.Add(this, Note('c'));
    timer.StartForSeconds(0);
    timer.StartForSeconds(2);
    RunSeconds(1.5);
    // The zero timer stops and completes before its start is announced, hence s and c ahead of any
    // b. The second timer, 1.5 seconds into its 2, has added only its b.
    EXPECT_EQ(m_notes, "scbb");
    RunSeconds(2);
    EXPECT_EQ(m_notes, "scbbsc");
}

TEST_F(Flow, DurationsAreWrittenFromTheirFirstColumn) {
    constexpr Ticks span = 5 * k_ticksPerMinute + 3 * k_ticksPerSecond;
    EXPECT_EQ(ExtensionTimeSpan::ToStringChronoFormat(span, 3), "00:05:03");
    EXPECT_EQ(ExtensionTimeSpan::ToStringChronoFormat(0, 0), "");
    // Two columns are written from the first that is not zero, here the days, so the five minutes
    // are dropped and the zero hours stay.
    EXPECT_EQ((TimePostfixFormat{{"d", "h", "m", "s"}}.ToStringWithTimePostfix(k_ticksPerDay + span, 2, "")), "1d 0h ");
}

TEST_F(Flow, TheLoopSuspendsOnceUntilItResumes) {
    m_hub.Loop().SuspendEvent.Add(this, Note('s'));
    m_hub.Loop().ResumeEvent.Add(this, Note('r'));
    m_hub.Loop().QuitEvent.Add(this, Note('q'));
    // The second loss of focus adds nothing, and quitting while suspended raises no resume first.
    for (const bool focus : {false, false, true, false})
        GetWorld().OnFocusEvent(focus);
    GetWorld().Quit();
    EXPECT_EQ(m_notes, "srsq");
}

struct Step final : LinearStateBase, IOnExitState {
    Step(bool isReady, std::function<void()> deed, std::function<void()> exit)
        : isReady(isReady), deed(std::move(deed)), exit(std::move(exit)) {}

    bool IsReady() override { return isReady; }
    void OnExit() override { exit(); }
    // The deed is done before the wait, so the state stays current until a later frame.
    Sequence Run() override {
        deed();
        co_await NextFrame();
    }

    bool isReady;
    std::function<void()> deed;
    std::function<void()> exit;
};

TEST_F(Flow, AMachineSkipsWhatIsNotReadyAndLeavesItsLastStateTwice) {
    LinearFSM machine;
    machine.OnComplete.Add(this, Note('.'));
    machine.Add<Step>(true, Note('a'), Note('A'));
    machine.Add<Step>(false, Note('b'), Note('B'));
    machine.Add<Step>(true, Note('c'), Note('C'));
    EXPECT_TRUE(machine.Execute());
    // A running machine refuses to be started again.
    EXPECT_FALSE(machine.Execute());
    RunFrames(3);
    // The unready state leaves neither b nor B, and the last state's exit is noted twice before
    // completion.
    EXPECT_EQ(m_notes, "aAcCC.");
}

TEST_F(Flow, TheFirstStateMayStopItsMachineFromWithinExecute) {
    LinearFSM machine;
    // The deed clears the machine while its own state is running: that state is still left, hence
    // the A, but the next one never begins.
    machine.Add<Step>(true, [&] { machine.Clear(false); }, Note('A'));
    machine.Add<Step>(true, Note('b'), Note('B'));
    machine.Execute();
    RunFrames(3);
    EXPECT_EQ(m_notes, "A");
    EXPECT_FALSE(machine.IsExecute());
}

} // namespace
} // namespace game
