/*
 * Fetches the remote configuration and copies it over the session's values. ForEachValue is the
 * one table of those values: Describe uses its session names, and AsyncFetchData uses its remote
 * keys. The copy picks a reader by the type of the value, and a key with no remote value leaves
 * what was there before. A fetch that throws or does not end in success changes nothing in the
 * session.
 */
#include "game/backend/api/remote_config_module.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "platform/base/version.h"
#include "platform/cloud/remote_config_service.h"

namespace game {
namespace {

/// Visits each value with its name in the session file and its remote key.
void ForEachValue(RemoteConfigData& data, auto visit) {
    // A value added here is both described and fetched, so its two names must be right together.
    // The visitor gets a reference and may write through it.
    visit("DefaultGameModeId", "default_gm_id", data.defaultGameModeId);
    visit("AdsInterval", "ads_interval", data.adsInterval);
    visit("PingLimit", "ping_limit", data.pingLimit);
    visit("PingLimitDelta", "ping_limit_delta", data.pingLimitDelta);
    visit("MinFPS", "min_fps", data.minFPS);
    visit("PingKickTimeout", "ping_kick_timeout", data.pingKickTimeout);
    visit("DurationLowFps", "duration_low_fps", data.durationLowFps);
    visit("MinFPSMSAAX4", "min_fps_msaa_x4", data.minFPSMSAAX4);
    visit("MinFPSMSAAX2", "min_fps_msaa_x2", data.minFPSMSAAX2);
    visit("RoomSearchType", "room_search_type", data.roomSearchType);
    visit("MatchesWithOnlyBots", "matches_with_only_bots", data.matchesWithOnlyBots);
    visit("LaunchOffers", "launch_offers", data.launchOffers);
    visit("ShopOffers", "shop_offers", data.shopOffers);
    visit("Shop", "", data.shop);
    visit("CharacterRewardTime", "character_reward_time", data.characterRewardTime);
    visit("CharacterRewardDelay", "character_reward_delay", data.characterRewardDelay);
    visit("LuckyAdDelayM", "luckywheel_ad_delay_m", data.luckyAdDelayM);
    visit("LuckyPremDelayM", "luckywheel_prem_delay_m", data.luckyPremDelayM);
    visit("AdFreeChestDurationM", "ad_free_chest_duration_m", data.adFreeChestDurationM);
    visit("AdPremChestDurationM", "ad_prem_chest_duration_m", data.adPremChestDurationM);
    visit("AdShowEachEndGame", "ad_show_each_end_game", data.adShowEachEndGame);
    visit("PremShowEachLaunchGame", "prem_show_each_launch_game", data.premShowEachLaunchGame);
    visit("PremShowEachEndGame", "prem_show_each_end_game", data.premShowEachEndGame);
    visit("PremMultXp", "prem_mult_xp", data.premMultXp);
    visit("PremMultQuestReward", "prem_mult_quest_reward", data.premMultQuestReward);
    visit("PremMultOutfitPrice", "prem_mult_outfit_price", data.premMultOutfitPrice);
    visit("WaitingMinTimeBR", "waiting_min_time_br", data.waitingMinTimeBR);
    visit("WaitingMaxTimeBR", "waiting_max_time_br", data.waitingMaxTimeBR);
    visit("WaitingMinTime1v1", "waiting_min_time_1v1", data.waitingMinTime1v1);
    visit("WaitingMaxTime1v1", "waiting_max_time_1v1", data.waitingMaxTime1v1);
    visit("AiLowBattlesMin", "ai_low_battles_min", data.aiLowBattlesMin);
    visit("AiLowBattlesMax", "ai_low_battles_max", data.aiLowBattlesMax);
}

// Missing or empty text leaves the value alone. Text that cannot be read throws DataError before
// the assignment, so the old value stays, the error is logged, and the values after it are still
// copied.
template <typename T>
void CopyJson(std::string_view key, T& value) {
    const std::string text = Service<RemoteConfigService>().Text(key).value_or("");
    try {
        if (!text.empty())
            value = FromJson<T>(text);
    } catch (const DataError& error) {
        LogError("[RemoteConfigModule]::AsyncFetchData:: cannot read {}: {}", key, error.what());
    }
}

template <typename T>
void CopyValue(std::string_view key, T& value) {
    const RemoteConfigService& service = Service<RemoteConfigService>();
    // bool counts as integral, so a remote 0 becomes false and any other number true. An enum does
    // not, and is read as JSON like the structured types. With an old value of 30 and no remote
    // number, value_or gives 30 back.
    if constexpr (std::integral<T>)
        value = static_cast<T>(service.Integer(key).value_or(value));
    else if constexpr (std::floating_point<T>)
        value = static_cast<T>(service.Number(key).value_or(value));
    else if constexpr (std::same_as<T, std::string>)
        value = service.Text(key).value_or(value);
    else
        CopyJson(key, value);
}

// Logs why a fetch brought nothing new, and lets the caller go on for Success alone.
bool HasSucceeded(const FetchInfo& fetch) {
    if (fetch.status == FetchStatus::Throttled)
        LogInfo("[RemoteConfigModule]::AsyncFetchData:: fetch throttled until#[{}]",
                FormatIsoDate(fetch.throttledUntil));
    else if (fetch.status == FetchStatus::Error)
        LogInfo("[RemoteConfigModule]::AsyncFetchData:: fetch failed for unknown reason");
    else if (fetch.status == FetchStatus::Pending)
        LogInfo("[RemoteConfigModule]::AsyncFetchData:: latest Fetch call still pending");
    return fetch.status == FetchStatus::Success;
}

} // namespace

void RemoteConfigData::Describe(Fields& fields) {
    ForEachValue(*this, [&](std::string_view name, std::string_view, auto& value) { fields.Optional(name, value); });
}

bool ActualGameVersions::CheckCurrentVersion() const {
    // An empty list admits every version. Otherwise the program's version must equal one of the
    // entries, as there is no comparison of older and newer.
    return range.empty() || std::ranges::count(range, ProgramVersion()) > 0;
}

Task<bool> RemoteConfigModule::AsyncFetchData() {
    // This reference is taken before the wait and written to after it, so the session has to
    // outlive the fetch.
    RemoteConfigData& data = Game::CoreHandle().Session().RemoteConfig();
    RemoteConfigService& service = Service<RemoteConfigService>();
    try {
        co_await service.Fetch();
    } catch (const CloudError&) {
        co_return false;
    }
    LogInfo("[RemoteConfigModule]::AsyncFetchData:: fetch completed successfully");
    // A fetch that did not throw may still have been throttled or have failed, so its recorded
    // status is checked as well.
    if (!HasSucceeded(service.LastFetch()))
        co_return false;

    // Activation comes before the reads, so that they find the values just fetched.
    service.Activate();
    CopyJson("actual_game_versions", m_actualGameVersions);
    ForEachValue(data, [](std::string_view, std::string_view key, auto& value) { CopyValue(key, value); });
    LogInfo("[RemoteConfigModule]::AsyncFetchData:: remote data loaded and ready. Last fetch time#[{}]",
            FormatIsoDate(service.LastFetch().fetchTime));
    co_return true;
}

} // namespace game
