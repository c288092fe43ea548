/*
 * Gives the player's saved state its identity, its change tracking and its stored names. The
 * constructor hooks the profile to the node that holds its backend values, so a change to one of
 * them reaches `MarkAhead` and `Stamp`. Whether a profile exists at all is decided by
 * `HasProfileId`, which both creation paths ask first, so an id once given is kept. `Describe`
 * ties the fields to their stored names.
 */
#include "game/profile/api/user_profile.h"

#include "game/data/api/item_enums.h"

namespace game {
namespace {

// The lower bound keeps the suffix at six digits, so the id's time part ends at the same distance
// from its end.
constexpr int k_leastIdSuffix = 100'000;
constexpr int k_idSuffixLimit = 999'999;

} // namespace

UserProfile::UserProfile() {
    // Both handlers are bound to this very object, so the profile has to stay at its address while
    // the node can raise events.
    m_node.OnChangeStartedEvent.Add(this, &UserProfile::MarkAhead);
    m_node.OnSetValueEvent.Add(this, &UserProfile::Stamp);
}

bool UserProfile::HasProfileId() const {
    // A blank id and the undefined marker both count as having none.
    return !IsBlank(UserProfileId.Value()) && UserProfileId.Value() != k_undefinedId;
}

void UserProfile::CreateProfileIdIfNeed() {
    // The id is the time in milliseconds with the suffix written after it, not added to it:
    // 1700000000000 and 123456 give "1700000000000123456".
    if (!HasProfileId())
        UserProfileId.Set(fmt::format("{}{}", ToUnixMilliseconds(World::Get().GetClock().UtcNow()),
                                      Rng().Range(k_leastIdSuffix, k_idSuffixLimit)));
}

bool UserProfile::TryCreateLocallyUserProfileIfNeed() {
    // The result tells the caller whether a profile was made just now; false means one was there
    // already and nothing was touched.
    if (HasProfileId())
        return false;
    CompleteLocally();
    return true;
}

void UserProfile::OnLoadCompleted() {
    // Filled in only after loading, so that a stored choice wins over the default.
    if (SelectedGameModeId.Value().empty())
        SelectedGameModeId.SetValue(GetDefaultGameModeId());
}

IdList* UserProfile::TryGetStorageOfAvailableItems(EEntityCategory category) {
    // The pointer leads into the profile's own list, so what the caller adds lands in the profile.
    // `Weapon` gives the list of skins, not that of the weapons themselves. A category without a
    // list gives null, which the caller must check.
    switch (category) {
    case EEntityCategory::Weapon: return &AvailableWeaponsSkins.Edit().skinsIds;
    case EEntityCategory::SkydiveGadget: return &AvailableSkydiveGadgetsSkins.Edit().skinsIds;
    case EEntityCategory::Character: return &AvailableCharacters.Edit().charactersIds;
    case EEntityCategory::Emotion: return &AvailableEmotions.Edit().emotionsIds;
    case EEntityCategory::Sticker: return &AvailableStickers.Edit().stickersIds;
    default: return nullptr;
    }
}

void UserProfile::Describe(Fields& fields) {
    // The quoted names are the stored ones and need not match the members, as with `TutorialNeed`
    // and `tutorialNeed`. Keep a name as it is spelled when renaming its member, or data saved
    // under it is no longer found.
    fields.Optional("m_notCompletedSyncProfileDataAfterSwitchLogin", m_notCompletedSyncProfileDataAfterSwitchLogin);
    fields.Optional("UserProfileId", UserProfileId);
    fields.Optional("LaunchCounter", LaunchCounter);
    fields.Optional("InitialConfigComplete", InitialConfigComplete);
    fields.Optional("ReviewRequestShown", ReviewRequestShown);
    fields.Optional("LastStateBanned", LastStateBanned);
    fields.Optional("LastPushToken", LastPushToken);
    fields.Optional("TutorialNeed", tutorialNeed);

    fields.Optional("NeedToSendLatestMatchDefeatResultData", needToSendLatestMatchDefeatResultData);
    fields.Optional("LatestMatchGameScore", latestMatchGameScore);
    fields.Optional("LatestMatchCountedAsVictory", latestMatchCountedAsVictory);
    fields.Optional("WinsQueueCounter", WinsQueueCounter);

    fields.Optional("SelectedRegion", SelectedRegion);
    fields.Optional("SelectedGameModeId", SelectedGameModeId);
    fields.Optional("LastSelectedWeapon", LastSelectedWeapon);
    fields.Optional("OpenPartyScreen", OpenPartyScreen);
    fields.Optional("GamepadBindings", gamepadBindings);
    fields.Optional("GamepadInMenuBindings", gamepadInMenuBindings);
    fields.Optional("GamepadBuldingBindings", gamepadBuldingBindings);
    fields.Optional("GamepadBuldingTypeProBindings", gamepadBuldingTypeProBindings);

    fields.Optional("NoAdsPurchased", NoAdsPurchased);
    fields.Optional("PremiumPurchased", PremiumPurchased);
    fields.Optional("LaunchCounterOffers", LaunchCounterOffers);
    fields.Optional("OffersVersion", OffersVersion);
    fields.Optional("CheckedOffers", CheckedOffers);
    fields.Optional("LaunchOffersCompleted", LaunchOffersCompleted);
    fields.Optional("OffersPurchased", OffersPurchased);
    fields.Optional("OfferStarterPackPurchased", offerStarterPackPurchased);
    fields.Optional("OfferNewbiePackPurchased", offerNewbiePackPurchased);
    fields.Optional("TimeOfferStarterPackStarted", timeOfferStarterPackStarted);
    fields.Optional("TimeOfferNewbiePackStarted", timeOfferNewbiePackStarted);

    fields.Optional("TimeWhenDailyTasksSeen", TimeWhenDailyTasksSeen);
    fields.Optional("LastRewardedCharacter", LastRewardedCharacter);
    fields.Optional("LastRewardedCharacterTime", LastRewardedCharacterTime);
    fields.Optional("LastRewardedCharacterOfferTime", LastRewardedCharacterOfferTime);
    fields.Optional("NextLuckyWheelAdSpinTime", NextLuckyWheelAdSpinTime);
    fields.Optional("NextLuckyWheelPremSpinTime", NextLuckyWheelPremSpinTime);

    // The node's values bring their own names, so one that is registered there needs no line
    // above.
    for (BackendValue* value : m_node.values)
        fields.Optional(value->VariableName(), *value);
}

} // namespace game
