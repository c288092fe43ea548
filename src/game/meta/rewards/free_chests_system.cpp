/*
 * Offers free chests that open again after a cooldown, some for everybody and some for premium
 * players. The constructor makes one chest with its own timer per rarity from the config. The next
 * opening time lives in the profile, shared by type, and Resume sets a chest's timer from it after
 * an opening, a premium change or a profile change.
 */
#include "game/meta/rewards/free_chests_system.h"

#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

/// All chests of one type share it.
ObservableValueBackend<Ticks>& NextOpenTime(FreeChestType type) {
    return type == FreeChestType::Simple ? Profile().NextFreeChestOpenTime : Profile().NextFreePremChestOpenTime;
}

Ticks CooldownOf(FreeChestType type) {
    const RemoteConfigData& remote = meta::Remote();
    // The remote values are in minutes and are turned into ticks here.
    return k_ticksPerMinute *
           (type == FreeChestType::Simple ? remote.adFreeChestDurationM : remote.adPremChestDurationM);
}

bool IsOpenToPlayer(FreeChestType type) {
    // Unknown is refused as well, which the callers use to turn away rarities without a chest.
    return type == FreeChestType::Simple || (type == FreeChestType::Premium && meta::HasPremium());
}

} // namespace

FreeChestsSystem::FreeChestsSystem() {
    // A chest that is free for everybody counts as Simple, even if it is also marked for premium.
    for (const LootBoxShopSettings& chest : Game::Config().lootBoxesConfig->lootBoxes)
        if (chest.rarity != ERarityType::Unknown && (chest.IsFree() || chest.freeEachDayForPremium))
            AddChest(chest.rarity, chest.IsFree() ? FreeChestType::Simple : FreeChestType::Premium);

    UserProfile& profile = Profile();
    profile.PremiumPurchased.OnChangedEvent.Add(this, &FreeChestsSystem::ResumeAll);
    // IsReady answers no during the change, while the timers may still reflect the old profile.
    profile.OnProfileChangeStartedEvent.Add(this, [this] { m_isSwitchingProfile = true; });
    profile.OnProfileChangeCompletedEvent.Add(this, [this] {
        m_isSwitchingProfile = false;
        ResumeAll();
    });
    ResumeAll();
}

void FreeChestsSystem::AddChest(ERarityType rarity, FreeChestType type) {
    auto timer = std::make_unique<SyncTimer>(meta::SyncedClock());
    timer->OnTickSecondEvent.Add(this, [this, rarity](SyncTimer& ticked) { OnTimerTickEvent(rarity, ticked); });
    timer->OnCompletedEvent.Add(this, [this, rarity] { OnStateChangedEvent(rarity); });
    // The map keeps the first chest of a rarity. The timer sits behind a unique_ptr, so its
    // address, which GetChestTimer hands out, stays the same if the chest is moved.
    m_chests.emplace(rarity, Chest{type, std::move(timer)});
}

void FreeChestsSystem::ResumeAll() {
    for (const auto& [rarity, chest] : m_chests)
        Resume(rarity);
}

void FreeChestsSystem::Resume(ERarityType rarity) {
    const Chest& chest = m_chests.at(rarity);
    chest.timer->Stop();
    // Without premium no timer runs for a premium chest, even with time left; IsReady still says
    // no, because it checks access too.
    if (const Ticks left = NextOpenTime(chest.type).Value() - meta::Now(); left > 0 && IsOpenToPlayer(chest.type))
        chest.timer->StartFor(left);
    // Raised whether or not a timer was started, so listeners also learn of a chest that is now
    // ready or closed.
    OnStateChangedEvent(rarity);
}

void FreeChestsSystem::OnFreeOpenUsed(ERarityType rarity) {
    const FreeChestType type = GetChestType(rarity);
    // Also returns for a rarity without a chest, for which Resume would throw at m_chests.at.
    if (!IsOpenToPlayer(type))
        return;
    NextOpenTime(type).Set(meta::Now() + CooldownOf(type));
    Resume(rarity);
}

bool FreeChestsSystem::IsReady(ERarityType rarity) const {
    // The access check must precede the timer: a rarity without a chest has type Unknown and fails
    // there, before its null timer is used.
    return !m_isSwitchingProfile && IsOpenToPlayer(GetChestType(rarity)) && !GetChestTimer(rarity)->IsOn();
}

FreeChestType FreeChestsSystem::GetChestType(ERarityType rarity) const {
    return m_chests.contains(rarity) ? m_chests.at(rarity).type : FreeChestType::Unknown;
}

SyncTimer* FreeChestsSystem::GetChestTimer(ERarityType rarity) const {
    return m_chests.contains(rarity) ? m_chests.at(rarity).timer.get() : nullptr;
}

float FreeChestsSystem::GetChestCooldown(ERarityType rarity) const {
    // Gives the full cooldown in seconds, not the time left, and 0 for a rarity without a chest.
    return m_chests.contains(rarity) ? static_cast<float>(ToSeconds(CooldownOf(GetChestType(rarity)))) : 0;
}

} // namespace game
