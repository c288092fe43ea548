#pragma once

#include "game/profile/api/observable_value_backend.h"
#include "game/profile/api/profile_records.h"
#include "platform/base/ticks.h"

namespace game {

enum class EEntityCategory;

/// The player's currencies, statistics, belongings and progress. It is saved whole with the session; the `Synced`
/// values are also mirrored to the database. Times are those of the synchronised clock, and 0 is never.
class UserProfile final : public Tracked {
    template <typename T>
    using Synced = ObservableValueBackend<T>;

    // First, because each synchronised value enters itself here.
    ProfileNode m_node;

public:
    static constexpr std::string_view k_undefinedId = "undefined";

    /// Around a switch to another account: drop, then rebuild, whatever was derived from the profile.
    Event<> OnProfileChangeStartedEvent;
    Event<> OnProfileChangeCompletedEvent;

    ObservableValue<std::string> UserProfileId{std::string(k_undefinedId)};
    ObservableValue<int> LaunchCounter;
    ObservableValue<bool> InitialConfigComplete;
    ObservableValue<bool> ReviewRequestShown;
    ObservableValue<bool> LastStateBanned;
    ObservableValue<std::string> LastPushToken;
    bool tutorialNeed = false;

    /// A match's score has yet to reach the leaderboard. It counts as a loss, unless the result screen has counted the
    /// match: that screen leaves the real outcome in `latestMatchCountedAsVictory`.
    bool needToSendLatestMatchDefeatResultData = false;
    int latestMatchGameScore = 0;
    std::optional<bool> latestMatchCountedAsVictory;
    ObservableValue<int> WinsQueueCounter;

    ObservableValue<std::string> SelectedRegion;
    ObservableValue<std::string> SelectedGameModeId;
    ObservableValue<std::string> LastSelectedWeapon;
    ObservableValue<bool> OpenPartyScreen;
    std::vector<std::string> gamepadBindings;
    std::vector<std::string> gamepadInMenuBindings;
    std::vector<std::string> gamepadBuldingBindings;
    std::vector<std::string> gamepadBuldingTypeProBindings;

    ObservableValue<bool> NoAdsPurchased;
    ObservableValue<bool> PremiumPurchased;
    ObservableValue<int> LaunchCounterOffers;
    ObservableValue<std::string> OffersVersion;
    ObservableValue<bool> CheckedOffers;
    ObservableValue<IdList> LaunchOffersCompleted;
    ObservableValue<IdList> OffersPurchased;
    bool offerStarterPackPurchased = false;
    bool offerNewbiePackPurchased = false;
    Ticks timeOfferStarterPackStarted = 0;
    Ticks timeOfferNewbiePackStarted = 0;

    ObservableValue<Ticks> TimeWhenDailyTasksSeen;
    ObservableValue<std::string> LastRewardedCharacter;
    ObservableValue<Ticks> LastRewardedCharacterTime;
    ObservableValue<Ticks> LastRewardedCharacterOfferTime;
    ObservableValue<Ticks> NextLuckyWheelAdSpinTime;
    ObservableValue<Ticks> NextLuckyWheelPremSpinTime;

    /// Decides, at a reconciliation, whether the device or the database is ahead.
    Synced<Ticks> LastUpdatedTime{m_node, "LastUpdatedTime"};
    Synced<std::string> Nickname{m_node, "Nickname"};
    Synced<int> Gold{m_node, "Gold"};
    Synced<int> Ruby{m_node, "Ruby"};
    Synced<float> Exp{m_node, "Exp"};
    /// How many ranks, from the bottom, have paid their reward.
    Synced<int> PrevRankRewardedIndex{m_node, "PrevRankRewardedIndex"};

    Synced<int> TotalBattles{m_node, "TotalBattles"};
    Synced<int> TotalBattlesCompleted{m_node, "TotalBattlesCompleted"};
    /// The most experience earned in one match.
    Synced<float> BestScore{m_node, "BestScore"};
    Synced<int> WinStreak{m_node, "WinStreak"};
    Synced<int> Kills{m_node, "Kills"};
    Synced<int> Deaths{m_node, "Deaths"};
    Synced<int> Headshots{m_node, "Headshots"};
    Synced<int> Assists{m_node, "Assists"};
    Synced<int> CountWins{m_node, "CountWins"};
    Synced<int> CountLoses{m_node, "CountLoses"};

    Synced<std::string> CurrentCharacterId{m_node, "CurrentCharacterId"};
    Synced<std::string> CurrentSkydiveGadgetId{m_node, "CurrentSkydiveGadgetId"};
    Synced<AvailableCharactersData> AvailableCharacters{m_node, "AvailableCharacters"};
    Synced<AvailableWeaponsData> AvailableWeapons{m_node, "AvailableWeapons"};
    Synced<AvailableWeaponsSkinsData> AvailableWeaponsSkins{m_node, "AvailableWeaponsSkins"};
    Synced<AvailableSkydiveGadgetsData> AvailableSkydiveGadgets{m_node, "AvailableSkydiveGadgets"};
    Synced<AvailableSkydiveGadgetsSkinsData> AvailableSkydiveGadgetsSkins{m_node, "AvailableSkydiveGadgetsSkins"};
    Synced<AvailableEmotionsData> AvailableEmotions{m_node, "AvailableEmotions"};
    Synced<AvailableStickersData> AvailableStickers{m_node, "AvailableStickers"};
    Synced<EquippedEmotionsData> EquippedEmotions{m_node, "EquippedEmotions"};
    Synced<game::WeaponsData> WeaponsData{m_node, "WeaponsData"};
    Synced<game::SkydiveGadgetsData> SkydiveGadgetsData{m_node, "SkydiveGadgetsData"};
    Synced<ItemsCardsData> ActiveCards{m_node, "ActiveCards"};

    Synced<Ticks> TimeDailyTasksGiven{m_node, "TimeDailyTasksGiven"};
    Synced<Ticks> TimeWeekTasksGiven{m_node, "TimeWeekTasksGiven"};
    Synced<DailySystemTasksData> DailyTaskData{m_node, "DailyTaskData"};
    Synced<DailySystemTasksData> WeekTaskData{m_node, "WeekTaskData"};
    Synced<bool> DailyTasksCommonChestGiven{m_node, "DailyTasksCommonChestGiven"};
    Synced<bool> DailyTasksEpicChestGiven{m_node, "DailyTasksEpicChestGiven"};
    Synced<Ticks> NextFreeChestOpenTime{m_node, "NextFreeChestOpenTime"};
    Synced<Ticks> NextFreePremChestOpenTime{m_node, "NextFreePremChestOpenTime"};
    Synced<DailyRewardSystemData> DailyRewardData{m_node, "DailyRewardData"};
    Synced<Ticks> TimeDailyRewardWhenNewDayStarted{m_node, "TimeDailyRewardWhenNewDayStarted"};
    Synced<Ticks> DailyRewardLastTimeClaimedReward{m_node, "DailyRewardLastTimeClaimedReward"};
    Synced<int> DailyRewardLastDayClaimedReward{m_node, "DailyRewardLastDayClaimedReward"};

    UserProfile();

    /// Right after the session is loaded.
    void Init();
    /// Completes a profile that has no id yet, on this device only. False for one that has an id.
    bool TryCreateLocallyUserProfileIfNeed();
    bool HasProfileId() const;
    void CreateProfileIdIfNeed();
    /// Brings this profile and the stored one to one state; `isInit` tells of a newly registered account. False when
    /// that was not reached: the profile is then complete and playable, and stays on this device until the next start.
    Task<bool> FetchUserProfileData(bool isInit);
    /// Once the services that depend on the profile exist.
    void OnLoadCompleted();
    /// Whether a result was waiting.
    bool TrySendLatestMatchDefeatResultData();

    /// Changes to the profile of a signed-in user or, for an empty id, of the device. One switch runs at a time.
    void SwitchToAccount(std::string userId);
    bool NotCompletedSyncProfileDataAfterSwitchLogin() const { return m_notCompletedSyncProfileDataAfterSwitchLogin; }

    /// The live list of what is owned of a category (for weapons and gadgets, the skins); null where there is none.
    IdList* TryGetStorageOfAvailableItems(EEntityCategory category);
    /// The remote default if it exists, else the first mode.
    static std::string GetDefaultGameModeId();

    void Describe(Fields& fields);

private:
    Task<bool> Push(const Node& stored);
    Task<bool> Fetch(const Node& stored);
    Task<bool> Check();
    /// Sends the values and then, if all arrived, the stamp.
    Task<bool> Publish(std::vector<BackendValue*> values);
    /// Mends the nickname and grants the free items, on this device; answers the values that changed.
    std::vector<BackendValue*> CompleteLocally();

    void MarkAhead();
    void Stamp();
    void MoveStampToNow();

    Task<> RunSwitches();
    Task<> Switch(std::string userId);
    Task<> CheckBan(std::string accountId);
    void FailSwitch(std::string_view reason, bool wasToDevice);
    Task<> SendLatestMatchResult();

    bool m_notCompletedSyncProfileDataAfterSwitchLogin = false;
    /// The stored profile is, or may be, newer than this one.
    bool m_mayBeBehind = false;
    bool m_isSwitching = false;
    bool m_isSendingMatchResult = false;
    std::optional<std::string> m_nextUserId;
};

/// The profile of the run.
UserProfile& Profile();

} // namespace game
