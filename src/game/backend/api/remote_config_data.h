#pragma once

#include "game/core/prelude.h"

namespace game {

/// The values that the server tunes. The session keeps the last ones fetched.
struct RemoteConfigData {
    std::string defaultGameModeId = "battle_royale";
    std::int64_t adsInterval = 60000;

    // Pings are in milliseconds and durations in seconds; a limit below 1 is off.
    int pingLimit = 350;
    int pingLimitDelta = 50;
    int minFPS = 20;
    float pingKickTimeout = 3;
    float durationLowFps = 2.5f;
    int minFPSMSAAX4 = 40;
    int minFPSMSAAX2 = 45;

    int roomSearchType = -1;
    int matchesWithOnlyBots = 5;

    // As the server sent them, and null before that; the meta game knows their shape.
    Node launchOffers;
    Node shopOffers;
    Node shop;

    // In minutes.
    int characterRewardTime = 15;
    int characterRewardDelay = 15;
    int luckyAdDelayM = 180;
    int luckyPremDelayM = 1440;
    int adFreeChestDurationM = 10;
    int adPremChestDurationM = 1440;

    // Every so many battles or launches; below 1 is never.
    int adShowEachEndGame = 5;
    int premShowEachLaunchGame = 3;
    int premShowEachEndGame = 3;

    float premMultXp = 1.5f;
    float premMultQuestReward = 1.5f;
    float premMultOutfitPrice = 0.9f;

    // Seconds of waiting for people before bots fill a room.
    float waitingMinTimeBR = 5;
    float waitingMaxTimeBR = 8;
    float waitingMinTime1v1 = 5;
    float waitingMaxTime1v1 = 6;

    // Completed battles: below the first a player meets only bots, and their skill rises up to the second.
    int aiLowBattlesMin = 5;
    int aiLowBattlesMax = 15;

    void Describe(Fields& fields);
};

/// What holds before the first fetch.
struct RemoteConfigDefaultData final : DataAsset {
    RemoteConfigData defaultConfigData;

    void Describe(Fields& fields) override { fields.Optional("defaultConfigData", defaultConfigData); }
};

using IRemoteConfigDefaultData = const RemoteConfigDefaultData;

} // namespace game
