/*
 * Launches to the lobby, triggers analytics events and notifications, and checks what reaches the
 * services. Events are read back from the log file in the data folder, so the assertions see what
 * was written and not what was asked for. Notifications are read from the service's own list.
 */
#include "game/app/api/session.h"
#include "game/backend/api/backend_provider.h"
#include "game/support/game_test.h"
#include "platform/cloud/stand_ins/notification_service.h"

namespace game {
namespace {

class BackendServices : public GameTest {
protected:
    BackendServices() { LaunchToLobby(); }

    static Analytics& Events() { return Game::CoreHandle().BackendProvider().Analytics(); }

    /// The parameters of each event of that name, in the order in which they were sent.
    std::vector<Node> Sent(std::string_view name) const {
        std::vector<Node> sent;
        // A missing file counts as no events, so a test then fails on the number of events.
        const std::string lines = ReadFile(DataFolder() / "telemetry/analytics.jsonl").value_or("");
        for (const std::string_view line : Split(lines, '\n')) {
            // Splitting after a final line break leaves an empty piece, which is no JSON record.
            if (line.empty())
                continue;
            if (const Node record = ParseJson(line); record["event"].AsText() == name)
                sent.push_back(record["parameters"]);
        }
        return sent;
    }
};

TEST_F(BackendServices, AKickedPlayersPingIsSnappedToAMultipleOf250WithHalvesToTheEvenOne) {
    // 130 / 250 is 0.52 and goes to 250. The halves go to the even multiple: 375 is 1.5 steps and
    // becomes 2, 625 is 2.5 and also becomes 2, and 875 is 3.5 and becomes 4.
    const std::pair<int, std::string_view> cases[] = {{120, "Ping_0"},   {130, "Ping_250"}, {375, "Ping_500"},
                                                      {500, "Ping_500"}, {625, "Ping_500"}, {875, "Ping_1000"}};
    for (const auto& [ping, text] : cases)
        Events().SendEventPingPlayerKicked(ping);

    const std::vector<Node> sent = Sent("ping_player_kicked");
    ASSERT_EQ(sent.size(), std::size(cases));
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i]["ping_value"].AsText(), cases[i].second) << cases[i].first;
}

TEST_F(BackendServices, ALowFrameRateIsReportedOnceForAllRunsOfOneSessionFile) {
    Events().SendEventLowFps();
    Events().SendEventLowFps();
    GetWorld().OnFocusEvent(false);
    Restart();
    LaunchToLobby();
    // This call comes from a new run on the same session file, so the mark that the event was sent
    // must have been stored.
    Events().SendEventLowFps();
    EXPECT_EQ(Sent("low_fps_config").size(), 1u);
}

TEST_F(BackendServices, TheTasksOfANewPlayerAreRemindedOfOnTheGamesChannelUntilPushesAreSwitchedOff) {
    // Held by reference, so the last check sees the list after the setting has changed.
    const std::vector<LocalNotification>& scheduled = Service<NotificationService>().Scheduled();
    ASSERT_EQ(scheduled.size(), 2u) << "a daily and a weekly reminder";
    for (const LocalNotification& reminder : scheduled) {
        EXPECT_EQ(reminder.channel, "stormvale");
        EXPECT_FALSE(reminder.title.empty());
        EXPECT_GT(reminder.fireTime, Time::UtcNow());
    }
    Game::CoreHandle().Session().Settings.PushNotifications.Set(false);
    EXPECT_TRUE(scheduled.empty());
}

} // namespace
} // namespace game
