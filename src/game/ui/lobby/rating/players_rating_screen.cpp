/*
 * Fills a leaderboard for the whole game or for the player's region, with the player's own row
 * beside it. Opening the screen or pressing a tab starts LoadScoreboardDataRoutine, which requests
 * the top list, then the player's own stats if the list lacks them, and binds the answers to
 * pooled rows. A generation counter ties each load to the latest request, so overlapping loads do
 * not mix. The loading overlay is also the busy flag that withholds the usual back data.
 */
#include "game/ui/lobby/rating/players_rating_screen.h"

#include <chrono>

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/backend/api/api_manager.h"
#include "game/core/pools/game_object_pool.h"
#include "game/core/time/ntp_date_time.h"
#include "game/meta/api/leagues_system.h"
#include "game/multiplayer/api/region_information.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/tab_buttons.h"
#include "platform/cloud/api_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// Translation keys in calendar order; MonthKey indexes this table by month number, so the order
// matters.
constexpr std::string_view k_monthKeys[] = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};

std::chrono::year_month_day DateOf(Ticks date) {
    // Integer division rounds towards zero, so a time before the epoch needs one day less whenever
    // a remainder is left. One tick before the epoch divides to 0 with remainder -1, giving day
    // -1, the last day of 1969.
    const auto days =
        std::chrono::days{(date - k_unixEpoch) / k_ticksPerDay - ((date - k_unixEpoch) % k_ticksPerDay < 0 ? 1 : 0)};
    return std::chrono::year_month_day{std::chrono::sys_days{days}};
}

template <typename Answer>
std::optional<Answer> Read(const HttpResponse& response) {
    // A failed request and a body that cannot be parsed both give nullopt, so callers handle a
    // single kind of failure. Exceptions other than DataError still pass through.
    if (!response.Succeeded())
        return std::nullopt;
    try {
        return FromJson<Answer>(response.body);
    } catch (const DataError&) {
        return std::nullopt;
    }
}

} // namespace

std::string TopPlayersEndpoint(std::string_view region) {
    // Leaving out the parameter, rather than sending it empty, is how the whole game is asked for.
    if (region.empty())
        return APIRequests::GET_LEADERBOARD;
    return fmt::format("{}?region={}", APIRequests::GET_LEADERBOARD, PercentEncode(region));
}

std::string PlayerStatsEndpoint(std::string_view userId, std::string_view region) {
    std::string endpoint = fmt::format("{}?userId={}", APIRequests::GET_PLAYER_STATS, PercentEncode(userId));
    // userId already opened the query with a question mark, so the region is joined with an
    // ampersand.
    if (!region.empty())
        endpoint += fmt::format("&region={}", PercentEncode(region));
    return endpoint;
}

std::string_view MonthKey(Ticks date) {
    // chrono counts months from 1, the table from 0: January is 1 and reads entry 0, December is
    // 12 and reads entry 11.
    return k_monthKeys[static_cast<unsigned>(DateOf(date).month()) - 1];
}

int YearOf(Ticks date) {
    return static_cast<int>(DateOf(date).year());
}

// ---------------------------------------------------------------------------------------------------------------------

void PlayerPlaceDisplay::Describe(Fields& fields) {
    fields.Optional("glow", m_glow);
    fields.Required("imgRankIcon", m_imgRankIcon);
    fields.Required("txtPlace", m_txtPlace);
    fields.Required("txtNickname", m_txtNickname);
    fields.Required("txtTotalBattles", m_txtTotalBattles);
    fields.Required("txtBestScore", m_txtBestScore);
    fields.Required("txtWinStreak", m_txtWinStreak);
    fields.Required("txtTotalVictories", m_txtTotalVictories);
}

PlayerPlaceDisplay& PlayerPlaceDisplay::Bind(int place, const LeaderboardEntry& entry) {
    if (m_glow)
        m_glow->SetActive(place < 4);
    // -1 means the player was not in the returned list. The text is fixed and does not follow the
    // length of that list.
    m_txtPlace->SetPlainText(place == -1 ? std::string("100+") : std::to_string(place));
    // Other players' nicknames are never read as markup.
    m_txtNickname->SetPlainText(entry.nickname);
    m_txtTotalBattles->SetPlainText(std::to_string(entry.totalBattles));
    m_txtBestScore->SetPlainText(std::to_string(entry.bestScore));
    m_txtWinStreak->SetPlainText(std::to_string(entry.maxWinStreak));
    m_txtTotalVictories->SetPlainText(std::to_string(entry.totalVictories));
    const LeaguesSystemConfig& ladder = Game::CoreHandle().LeaguesSystem().Ladder();
    // The icon is worked out from the entry's xp through the game's own ladder, the same way for
    // other players and for the user.
    m_imgRankIcon->SetSprite(ladder.GetRankSprite(&ladder.GetRankFromXp(entry.xp)));
    return *this;
}

void PlayerPlaceDisplay::SetPlaceValue(std::string_view text) {
    m_txtPlace->SetPlainText(text);
}

// ---------------------------------------------------------------------------------------------------------------------

void PlayersRatingScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnGlobal", m_btnGlobal);
    fields.Required("btnRegion", m_btnRegion);
    fields.Required("txtBtnRegionTitle", m_txtBtnRegionTitle);
    fields.Required("cgContent", m_cgContent);
    fields.Required("bgLoading", m_bgLoading);
    fields.Required("txtAreInTopNumber", m_txtAreInTopNumber);
    fields.Required("userPlaceDisplay", m_userPlaceDisplay);
    fields.Optional("txtEmpty", m_txtEmpty);
    fields.Required("placeDisplayPool", m_placeDisplayPool);
}

void PlayersRatingScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_btnGlobal->OnClickEvent.Add(this, [this](TabButton&) { OnBtnGlobal(); });
    m_btnRegion->OnClickEvent.Add(this, [this](TabButton&) { OnBtnRegion(); });
}

void PlayersRatingScreen::OnEnable() {
    ScreenBase::OnEnable();
    // The chosen tab is kept in a member that closing does not reset, so reopening marks and loads
    // the tab used last. The region tab is the initial one.
    MarkTabs();
    UpdateCurrentRegionTitle();
    LoadScoreboardDataRoutine();
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void PlayersRatingScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

void PlayersRatingScreen::MarkTabs() {
    if (m_selectedGlobalMode) {
        m_btnGlobal->MarkAsSelected(false);
        m_btnRegion->MarkAsUnSelected(false);
    } else {
        m_btnGlobal->MarkAsUnSelected(false);
        m_btnRegion->MarkAsSelected(false);
    }
}

void PlayersRatingScreen::OnBtnGlobal() {
    // The mode must be set before the load starts, since the routine reads it to choose its
    // region. Pressing the tab that is already selected simply loads again.
    m_selectedGlobalMode = true;
    MarkTabs();
    LoadScoreboardDataRoutine();
}

void PlayersRatingScreen::OnBtnRegion() {
    m_selectedGlobalMode = false;
    MarkTabs();
    LoadScoreboardDataRoutine();
}

void PlayersRatingScreen::UpdateCurrentRegionTitle() {
    const std::string& token = Profile().SelectedRegion.Value();
    // Null entries in the configured list are passed over. If no region carries the selected
    // token, the raw token becomes the title, so the tab is not left with a stale name.
    for (const RegionInformation* region : Game::Config().regions)
        if (region && region->token == token) {
            m_txtBtnRegionTitle->SetPlainText(region->RegionNameLocalized());
            return;
        }
    m_txtBtnRegionTitle->SetPlainText(token);
}

bool PlayersRatingScreen::IsLoading() const {
    // The overlay's own active state is the flag, so whatever shows or hides it also changes
    // whether going back is possible.
    return m_bgLoading->IsActiveSelf();
}

BackScreenData PlayersRatingScreen::GetBackScreenData() {
    if (IsLoading())
        return {};
    return ScreenBase::GetBackScreenData();
}

// The region is taken by value because a coroutine keeps its own copy across the wait; a reference
// could outlive its string. A failed request yields an empty list, which the caller cannot tell
// from a leaderboard without entries.
Task<std::vector<LeaderboardEntry>> PlayersRatingScreen::GetLeaders(std::string region) {
    const HttpResponse response = co_await APIManager::GetRequest(TopPlayersEndpoint(region));
    co_return Read<std::vector<LeaderboardEntry>>(response).value_or(std::vector<LeaderboardEntry>{});
}

// Returns nullopt when the request fails or its body cannot be read, and the caller then hides the
// player's row.
Task<std::optional<LeaderboardEntry>> PlayersRatingScreen::GetPlayerStats(std::string userId, std::string region) {
    const HttpResponse response = co_await APIManager::GetRequest(PlayerStatsEndpoint(userId, region));
    co_return Read<LeaderboardEntry>(response);
}

Task<> PlayersRatingScreen::LoadScoreboardDataRoutine() {
    // Each load takes the next number and compares it after every wait. If a tab press starts load
    // 2 while load 1 is waiting, load 1 finds 1 != 2 and stops.
    const int generation = ++m_loadGeneration;
    m_bgLoading->SetActive(true);
    m_cgContent->SetAlpha(0);
    m_placeDisplayPool->ReleaseAll(false);
    // Region and id are copied before the first wait, so both requests of this load ask about the
    // same player and region even if the profile changes meanwhile.
    const std::string region = m_selectedGlobalMode ? std::string() : Profile().SelectedRegion.Value();
    const std::string myId = Profile().UserProfileId.Value();

    const std::vector<LeaderboardEntry> entries = co_await GetLeaders(region);
    // An outdated load leaves the overlay alone, because the newer one still needs it and will
    // lift it.
    if (generation != m_loadGeneration)
        co_return;
    std::optional<LeaderboardEntry> own;
    int place = 1;
    int userPlaceFound = -1;
    // Places come from the order of the answer, starting at 1; nothing is sorted here. If the
    // third entry carries the player's id, userPlaceFound becomes 3.
    for (const LeaderboardEntry& entry : entries) {
        if (entry.userId == myId) {
            own = entry;
            userPlaceFound = place;
        }
        if (auto* row = m_placeDisplayPool->Get<PlayerPlaceDisplay>())
            row->Bind(place, entry);
        // Counted even when the pool gave no row, so later places stay right.
        ++place;
    }
    if (!own) {
        // Asked only when the list did not contain the player. userPlaceFound stays -1 in that
        // case, which Bind shows as "100+".
        own = co_await GetPlayerStats(myId, region);
        // The second wait gives a tab press another chance to start a newer load, so the number is
        // compared again.
        if (generation != m_loadGeneration)
            co_return;
    }
    m_userPlaceDisplay->Object().SetActive(own.has_value());
    // The notice needs both answers to be missing: an empty list with the player's own stats
    // present still has a row to show.
    if (m_txtEmpty)
        m_txtEmpty->SetActive(entries.empty() && !own);
    if (own)
        m_userPlaceDisplay->Bind(userPlaceFound, *own);
    // The month and year come from network time in UTC, not from the device's clock or time zone.
    const Ticks now = NTPDateTime::Instance().NowUtc();
    m_txtAreInTopNumber->SetPlainText(fmt::format("{} {}", Translate(MonthKey(now)), YearOf(now)));
    // Content appears only once everything is bound, and lifting the overlay last makes going back
    // possible again.
    m_cgContent->SetAlpha(1);
    m_bgLoading->SetActive(false);
}

} // namespace game
