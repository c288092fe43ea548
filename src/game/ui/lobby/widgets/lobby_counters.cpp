/*
 * Keeps the lobby's small displays up to date: currency counters, the current rank and the
 * character switcher. The counters share one memory of what each resource last showed, so a
 * counter that comes back counts from the old balance to the new one, or jumps if another has
 * already shown the change. Attach and Detach subscribe a counter and keep that memory in step,
 * both when it is shown or hidden and when all counters are locked and unlocked. The rank display
 * draws from the leagues system and redraws on its events. The switcher only writes the chosen id
 * to the profile.
 */
#include "game/ui/lobby/widgets/lobby_counters.h"

#include <cmath>

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/extensions/extension_math.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/leagues_system.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/alert_notification.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// Size of the arrays indexed by Slot, so the enum values of Gold, XP and Ruby have to stay below
// it.
constexpr std::size_t k_resourceCount = 3;

/// What the counters of a run remember together: the counters on show and what each resource last showed.
struct CurrencyCounterMemory {
    std::vector<Ref<CurrencyAmountDisplay>> shown;
    // True until a counter of that resource has been attached. Until then there is no earlier
    // number to count from.
    std::array<bool, k_resourceCount> isFirstShow{true, true, true};
    std::array<int, k_resourceCount> lastShowed{};
};

CurrencyCounterMemory& Memory() {
    return Service<CurrencyCounterMemory>();
}

bool IsKnown(EResourceType type) {
    return type == EResourceType::Gold || type == EResourceType::XP || type == EResourceType::Ruby;
}

// Uses the enum value as an index without a check, so pass only types that IsKnown accepts.
std::size_t Slot(EResourceType type) {
    return static_cast<std::size_t>(type);
}

// Experience is a float and loses its fraction here: 12.9 reads as 12. Types other than Gold and
// Ruby end up at experience too, so callers test IsKnown first.
int Current(EResourceType type) {
    const UserProfile& profile = Profile();
    switch (type) {
    case EResourceType::Gold: return profile.Gold.Value();
    case EResourceType::Ruby: return profile.Ruby.Value();
    default: return static_cast<int>(profile.Exp.Value());
    }
}

/// Whichever resource, its change event as a whole number.
template <typename Owner, typename Handler>
void Subscribe(EResourceType type, Owner* owner, Handler handler) {
    UserProfile& profile = Profile();
    if (type == EResourceType::Gold)
        profile.Gold.OnChangedEvent.Add(owner, [handler](const int& value) { handler(value); });
    else if (type == EResourceType::Ruby)
        profile.Ruby.OnChangedEvent.Add(owner, [handler](const int& value) { handler(value); });
    else
        profile.Exp.OnChangedEvent.Add(owner, [handler](const float& value) { handler(static_cast<int>(value)); });
}

// Has to choose the event by the same rule as Subscribe, or the handler would stay behind on the
// owner.
template <typename Owner>
void Unsubscribe(EResourceType type, Owner* owner) {
    UserProfile& profile = Profile();
    if (type == EResourceType::Gold)
        profile.Gold.OnChangedEvent.RemoveAll(owner);
    else if (type == EResourceType::Ruby)
        profile.Ruby.OnChangedEvent.RemoveAll(owner);
    else
        profile.Exp.OnChangedEvent.RemoveAll(owner);
}

// Takes the balances of all three resources, not just that of the counter being detached.
void RememberBalances() {
    for (const EResourceType type : {EResourceType::Gold, EResourceType::XP, EResourceType::Ruby})
        Memory().lastShowed[Slot(type)] = Current(type);
}

// Null when no leagues system is registered. The rank handlers use the result unchecked, because
// OnEnable subscribes and calls them only after it has found one.
ILeaguesSystem* Leagues() {
    return Game::CoreHandle().Has<ILeaguesSystem>() ? &Game::CoreHandle().LeaguesSystem() : nullptr;
}

} // namespace

// With a divider of 1000, 999 stays "999", 1250 becomes "1.3K" and 1999 becomes "2K". The divider
// must be above zero.
std::string ConvertBigIntValueToSmallFormat(int divider, int value) {
    if (value < divider)
        return std::to_string(value);
    const float share = static_cast<float>(value) / static_cast<float>(divider);
    // Halves go away from zero, as the one-decimal form does.
    const double tenths = std::round(static_cast<double>(share) * 10.0);
    // Tested after rounding, so that a value which rounds to a whole number also drops its ".0".
    if (std::fmod(tenths, 10.0) == 0)
        return fmt::format("{}K", static_cast<long long>(tenths / 10));
    return fmt::format("{:.1f}K", tenths / 10);
}

// ---------------------------------------------------------------------------------------------------------------------

void CurrencyAmountDisplay::Describe(Fields& fields) {
    fields.Required("resourceType", m_resourceType);
    fields.Required("txtAmount", m_txtAmount);
}

// The button is optional; a counter without one just shows its number.
void CurrencyAmountDisplay::OnCreate() {
    m_number = std::make_unique<NumberText>(*m_txtAmount, /*moneyFormat=*/true);
    m_btn = Object().Find<Button>();
    if (m_btn)
        m_btn->OnClickEvent.Add(this, &CurrencyAmountDisplay::OnClick);
}

void CurrencyAmountDisplay::OnEnable() {
    Attach(/*shown=*/true);
}

void CurrencyAmountDisplay::OnDisable() {
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    Detach(/*hidden=*/true);
}

// Holds all shown counters at their present number while balances change, then lets them catch up.
// Unlock only after a lock, since Attach subscribes without removing an earlier handler.
void CurrencyAmountDisplay::SetLockListenEvents(bool lock) {
    // A counter may hide or show in the middle; go over those shown now.
    const std::vector<Ref<CurrencyAmountDisplay>> shown = Memory().shown;
    for (const Ref<CurrencyAmountDisplay>& counter : shown) {
        if (!counter)
            continue;
        // The counters stay in the shown list during a lock; otherwise the unlocking call would
        // not find them.
        if (lock)
            counter->Detach(/*hidden=*/false);
        else
            counter->Attach(/*shown=*/false);
    }
}

// Subscribes the counter and decides how it reaches the current balance. Say it was hidden at 100
// gold and the balance is now 150. If the memory still says 100, nobody has shown the change and
// it counts up. If the memory says 150, another counter has, and it jumps straight there.
void CurrencyAmountDisplay::Attach(bool shown) {
    CurrencyCounterMemory& memory = Memory();
    if (shown)
        memory.shown.emplace_back(this);
    // Resources not shown so far start from the present balance instead of zero.
    for (const EResourceType type : {EResourceType::Gold, EResourceType::XP, EResourceType::Ruby})
        if (memory.isFirstShow[Slot(type)])
            memory.lastShowed[Slot(type)] = Current(type);
    if (!IsKnown(m_resourceType))
        return;
    const std::size_t slot = Slot(m_resourceType);
    Subscribe(m_resourceType, this, [this](int value) { CountTo(value, /*fromEvent=*/true); });
    const int current = Current(m_resourceType);
    if (memory.isFirstShow[slot] || m_number->Value != memory.lastShowed[slot]) {
        // The same number as start and end puts it up without counting.
        m_number->SetValue(current, current);
        memory.lastShowed[slot] = current;
    } else {
        CountTo(current, /*fromEvent=*/false);
    }
    memory.isFirstShow[slot] = false;
}

// Stops the count, drops the subscription and leaves the counter on the current balance, which
// becomes the starting point for the next Attach.
void CurrencyAmountDisplay::Detach(bool hidden) {
    // Clears out entries whose counter no longer exists along with this one.
    if (hidden)
        std::erase_if(Memory().shown,
                      [this](const Ref<CurrencyAmountDisplay>& counter) { return !counter || counter.Get() == this; });
    m_number->Kill();
    // Must come before the read of lastShowed below, so that a counter stopped halfway ends on the
    // real balance.
    RememberBalances();
    if (!IsKnown(m_resourceType))
        return;
    Unsubscribe(m_resourceType, this);
    const int last = Memory().lastShowed[Slot(m_resourceType)];
    m_number->SetValue(last, last);
}

// Counts from the number now held to the new one, and plays the sound only when it rises.
void CurrencyAmountDisplay::CountTo(int value, bool fromEvent) {
    // An XP counter that catches up in Attach leaves the memory alone, so other XP counters still
    // holding the old number count as well. For the other resources the first to catch up updates
    // it and the rest jump.
    if (m_resourceType != EResourceType::XP || fromEvent)
        Memory().lastShowed[Slot(m_resourceType)] = Current(m_resourceType);
    if (m_number->Value < value)
        Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::ReplenishMoney);
    m_number->SetValue(m_number->Value, value);
    m_number->Tween(1, 0);
}

void CurrencyAmountDisplay::OnClick() {
    // Everything but Gold leads to the ruby group, XP included.
    const ShopGroup group = m_resourceType == EResourceType::Gold ? ShopGroup::Gold : ShopGroup::Ruby;
    // If the shop is already the active screen it only switches group. The cast gives null for any
    // other screen, and for none.
    if (IShopScreen* shop = dynamic_cast<IShopScreen*>(UI().ActiveScreen.Value().Get())) {
        shop->SwitchGroupEvent(group);
        return;
    }
    UI().Show<IShopScreen>(/*instantly=*/true).Bind(group, {});
}

// ---------------------------------------------------------------------------------------------------------------------

void CurrentRankDisplay::Describe(Fields& fields) {
    fields.Optional("txtCurrentRankName", m_txtCurrentRankName);
    fields.Required("imgCurrentRankIcon", m_imgCurrentRankIcon);
    fields.Optional("pbProgressRankOffsetKernel", m_pbProgressRankOffsetKernel);
    fields.Optional("pbProgressRankFilledRT", m_pbProgressRankFilledRT);
    fields.Optional("pbProgressRankFilled", m_pbProgressRankFilled);
    fields.Optional("txtTargetXpForRank", m_txtTargetXpForRank);
    fields.Optional("txtTargetXpForRankMask", m_txtTargetXpForRankMask);
    // OnStart switches the mask on without a check whenever the text is there.
    fields.Check(!m_txtTargetXpForRank || m_txtTargetXpForRankMask, "the experience text needs its mask");
    fields.Optional("alertNotification", m_alertNotification);
}

void CurrentRankDisplay::OnCreate() {
    m_btn = Object().Find<Button>();
    if (m_btn)
        m_btn->OnClickEvent.Add(this, [] { UI().Show<IRankScreen>(/*instantly=*/true); });
}

void CurrentRankDisplay::OnStart() {
    if (!m_txtTargetXpForRank)
        return;
    m_txtTargetXpForRank->Object().SetActive(true);
    m_txtTargetXpForRankMask->Object().SetActive(true);
}

// Each handler is also called once by hand, so the display is right before the first change
// arrives. Without a leagues system it stays as it was laid out.
void CurrentRankDisplay::OnEnable() {
    ILeaguesSystem* leagues = Leagues();
    if (!leagues)
        return;
    leagues->CurrentRank.OnChangedEvent.Add(this, &CurrentRankDisplay::OnRank);
    WhileEnabled(Game::Localization().OnLocalize, &CurrentRankDisplay::OnName);
    OnRank(leagues->CurrentRank.Value());
    if (m_txtTargetXpForRank) {
        WhileEnabled(Profile().Exp.OnChangedEvent, [this](const float&) { OnExperience(); });
        OnExperience();
    }
    leagues->CurrentProgressRank.OnChangedEvent.Add(this, &CurrentRankDisplay::OnProgress);
    OnProgress(leagues->CurrentProgressRank.Value());
    leagues->AvailableRewards.OnChangedEvent.Add(this, [this](const bool&) { OnRewards(); });
    OnRewards();
}

// Removes what was added directly to the leagues events; the WhileEnabled subscriptions are not
// handled here. Leagues() goes through the core handle, so the check for it comes first.
void CurrentRankDisplay::OnDisable() {
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    if (ILeaguesSystem* leagues = Leagues()) {
        leagues->CurrentRank.OnChangedEvent.RemoveAll(this);
        leagues->CurrentProgressRank.OnChangedEvent.RemoveAll(this);
        leagues->AvailableRewards.OnChangedEvent.RemoveAll(this);
    }
}

void CurrentRankDisplay::OnRank(const RankConfig* rank) {
    m_imgCurrentRankIcon->SetSprite(Leagues()->Ladder().GetRankSprite(rank));
    OnName();
}

void CurrentRankDisplay::OnName() {
    const RankConfig* rank = Leagues()->CurrentRank.Value();
    if (!m_txtCurrentRankName || !rank)
        return;
    // The last rank of the last league, with its experience reached, carries the league's final
    // name. If there is no current league the rank's own name is used.
    const bool atTop = rank->isLastRankInLastLeague && rank->isLastRankInLeague &&
                       Profile().Exp.Value() >= static_cast<float>(rank->xpForReached);
    const LeagueConfig* league = Leagues()->CurrentLeague.Value();
    m_txtCurrentRankName->SetPlainText(atTop && league ? league->FinalRankNameLocalized() : rank->RankNameLocalized());
}

void CurrentRankDisplay::OnExperience() {
    const RankConfig* rank = Leagues()->CurrentRank.Value();
    if ((!m_txtTargetXpForRank && !m_txtTargetXpForRankMask) || !rank)
        return;
    const int range = rank->xpRange;
    // Worked out from the progress share, not from total experience: 0.25 of a range of 1500 gives
    // 375, shown as "375/1.5K". Rounding up lets any started point count as a whole one.
    const int done = static_cast<int>(std::ceil(Leagues()->CurrentProgressRank.Value() * static_cast<float>(range)));
    const std::string text =
        ConvertBigIntValueToSmallFormat(1000, done) + "/" + ConvertBigIntValueToSmallFormat(1000, range);
    for (Label* label : {m_txtTargetXpForRank.Get(), m_txtTargetXpForRankMask.Get()})
        if (label)
            label->SetPlainText(text);
}

// A layout can have a filled image or a sliding bar; the image wins when both are set.
void CurrentRankDisplay::OnProgress(float progress) {
    if (m_pbProgressRankFilled) {
        m_pbProgressRankFilled->SetFillAmount(progress);
        return;
    }
    if (!m_pbProgressRankFilledRT)
        return;
    RectTransform& bar = *m_pbProgressRankFilledRT;
    // Slides the bar by its width: with a width of 200 and progress 0.25, x becomes 50. The height
    // on screen is kept.
    bar.SetAnchoredPosition({bar.SizeDelta().x * progress, bar.AnchoredPosition().y});
}

void CurrentRankDisplay::OnRewards() {
    if (m_alertNotification)
        m_alertNotification->ShowNotificationAlert(Leagues()->AvailableRewards.Value());
}

// ---------------------------------------------------------------------------------------------------------------------

void CharacterSwitcherDisplay::Describe(Fields& fields) {
    fields.Required("btnNextCharacter", m_btnNextCharacter);
    fields.Required("btnPrevCharacter", m_btnPrevCharacter);
}

void CharacterSwitcherDisplay::OnCreate() {
    m_btnNextCharacter->OnClickEvent.Add(this, [this] { Step(1); });
    m_btnPrevCharacter->OnClickEvent.Add(this, [this] { Step(-1); });
}

// Moves the selection one place and wraps at both ends: with five characters, next from index 4
// gives 0 and previous from index 0 gives 4.
void CharacterSwitcherDisplay::Step(int direction) {
    const EntityLibaryConfig& library = *Game::Config().entityLibary;
    const CharacterConfig* current = library.TryGetCharacterConfigById(Profile().CurrentCharacterId.Value());
    if (!current)
        return;
    const auto& characters = library.characters;
    // Compares pointers, so the configuration found by id has to be the same object as the entry
    // in the list. If it is not there, the selection stays.
    const auto at = std::ranges::find(characters, current);
    if (at == characters.end())
        return;
    const int next = ExtensionNumbers::Repeat(static_cast<int>(at - characters.begin()) + direction, 0,
                                              static_cast<int>(characters.size()));
    // An empty entry in the list leaves the current character selected.
    if (const CharacterConfig* chosen = characters[next])
        Profile().CurrentCharacterId.SetValue(chosen->entityId, true, true);
}

} // namespace game
