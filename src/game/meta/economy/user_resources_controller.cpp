/*
 * Adds gold, ruby and XP to the profile and announces the gain; RewardData feeds configured
 * rewards through the same path.
 */
#include "game/meta/api/user_resources_controller.h"

#include "game/meta/shortcuts.h"

namespace game {
namespace {

void Credit(ObservableValueBackend<int>& balance, int amount) {
    // Stops at the int maximum instead of overflowing. With 2147483600 held and 100 added, the
    // minimum picks 2147483547 and the sum is 2147483647. The amount must not be negative, or the
    // subtraction itself would overflow.
    balance.Set(std::min(balance.Value(), std::numeric_limits<int>::max() - amount) + amount);
}

} // namespace

void UserResourcesController::AddResource(EResourceType type, int amount, std::string_view source) const {
    // Callers may pass 0 for a part they do not grant; no event is raised for it.
    if (amount < 1)
        return;
    UserProfile& profile = Profile();
    if (type == EResourceType::Gold)
        Credit(profile.Gold, amount);
    else if (type == EResourceType::Ruby)
        Credit(profile.Ruby, amount);
    else if (type == EResourceType::XP)
        profile.Exp.Set(profile.Exp.Value() + static_cast<float>(amount));
    // Raised after the balance has changed, so listeners read the new value.
    OnAddResourceEvent(type, static_cast<float>(amount), source);
    LogInfo("AddResource: type#{} amount#{} source#{}", EnumName(type), amount, source);
}

void RewardData::TakeRewards(std::span<const RewardData> rewards, std::string_view source) {
    for (const RewardData& reward : rewards)
        meta::Resources().AddResource(reward.resourceType, reward.amount, source);
}

void RewardData::Describe(Fields& fields) {
    for (const EResourceType type : EnumValues<EResourceType>()) {
        fields.Shorthand<int>(EnumName(type), [&](int authored) {
            resourceType = type;
            amount = authored;
        });
    }
    fields.Check(amount > 0, "expected an amount of Gold, Ruby or XP");
}

} // namespace game
