/*
 * Runs the starter and newbie packs: when they may be shown, how long their countdowns last and
 * what a purchase gives. Start times and purchase flags live in the profile, so a countdown goes
 * on from its stored start when the system is created again. The two functions at the end work out
 * a higher price to show beside the real one and write it in the style of the store's price text.
 */
#include "game/meta/api/offers_system.h"

#include "game/meta/api/store.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

struct Pack {
    int gold;
    int ruby;
    /// It is offered from this many battles on.
    int battles;
    Ticks countdown;
};

constexpr Pack k_starterPack{.gold = 400'000, .ruby = 450, .battles = 1, .countdown = 6 * k_ticksPerHour};
constexpr Pack k_newbiePack{.gold = 300'000, .ruby = 600, .battles = 5, .countdown = 24 * k_ticksPerHour};

constexpr std::string_view k_digits = "0123456789";
constexpr std::size_t k_groupDigits = 3;

bool CanShow(const Pack& pack, bool (IStore::*isPurchased)() const) {
    const IStore& store = Game::CoreHandle().Store();
    return store.IsInitialized.Value() && !(store.*isPurchased)() && Profile().TotalBattles.Value() >= pack.battles;
}

void Grant(const Pack& pack, bool& isPurchased) {
    meta::Resources().AddResource(EResourceType::Gold, pack.gold, "Shop");
    meta::Resources().AddResource(EResourceType::Ruby, pack.ruby, "Shop");
    isPurchased = true;
}

void RestartCountdown(const Pack& pack, SyncTimer& timer, Ticks& started) {
    if (timer.IsOn())
        return;
    // A 6-hour countdown stored at 10:00 still ends at 16:00 when this runs at 13:00. From 16:00
    // on, a new one starts at the current time. `started` refers to the profile, so the new start
    // is kept there.
    if (started + pack.countdown <= meta::Now())
        started = meta::Now();
    timer.Start(started, started + pack.countdown);
}

/// The digits from `start` on, with the commas that group them.
std::size_t EndOfWholePart(std::string_view text, std::size_t start) {
    const auto endOfDigits = [&](std::size_t from) {
        return std::min(text.find_first_not_of(k_digits, from), text.size());
    };
    std::size_t end = endOfDigits(start);
    // A comma belongs to the number only with exactly three digits after it. In "1,299.99" the end
    // moves from 1 to 5, where the point stops it.
    while (text.substr(end).starts_with(',') && endOfDigits(end + 1) == end + 1 + k_groupDigits)
        end += 1 + k_groupDigits;
    return end;
}

} // namespace

OffersSystem::OffersSystem() : m_starterPackTimer(meta::SyncedClock()), m_newbiePackTimer(meta::SyncedClock()) {
    // Either timer's end restarts both countdowns; RestartCountdown leaves a timer alone while it
    // is running.
    m_starterPackTimer.OnCompletedEvent.Add(this, &OffersSystem::RestartCountdowns);
    m_newbiePackTimer.OnCompletedEvent.Add(this, &OffersSystem::RestartCountdowns);
    RestartCountdowns();
}

void OffersSystem::RestartCountdowns() {
    RestartCountdown(k_starterPack, m_starterPackTimer, Profile().timeOfferStarterPackStarted);
    RestartCountdown(k_newbiePack, m_newbiePackTimer, Profile().timeOfferNewbiePackStarted);
}

bool OffersSystem::CanShowStarterPackOffer() const {
    return CanShow(k_starterPack, &IStore::IsStarterPackPurchased);
}

bool OffersSystem::CanShowNewbiePackOffer() const {
    return CanShow(k_newbiePack, &IStore::IsNewbiePackPurchased);
}

void OffersSystem::BuyStarterPackOffer() {
    Grant(k_starterPack, Profile().offerStarterPackPurchased);
    OnOfferBuyed();
}

void OffersSystem::BuyNewbiePackOffer() {
    Grant(k_newbiePack, Profile().offerNewbiePackPurchased);
    OnOfferBuyed();
}

double CalculateFakePrice(double actualPrice, double factor) {
    constexpr double k_cents = 100;
    // A negative factor means no change. Otherwise the result is rounded to cents: 4.99 with a
    // factor of 2 gives 9.98.
    return factor < 0 ? actualPrice : std::nearbyint(actualPrice * factor * k_cents) / k_cents;
}

// Keeps the text around the number and its count of decimals. For "$1,299.99" and 2599.98, `start`
// is 1, `point` is 6 and `decimals` is 2, which gives "$2,599.98". A text without digits gives the
// bare number.
std::string FormatFakePrice(std::string_view priceText, double fakePrice) {
    const std::size_t start = priceText.find_first_of(k_digits);
    if (start == priceText.npos)
        return fmt::format("{}", fakePrice);
    const std::size_t point = EndOfWholePart(priceText, start);
    const std::string_view fraction = priceText.substr(point).starts_with('.') ? priceText.substr(point + 1) : "";
    const std::size_t decimals = std::min(fraction.find_first_not_of(k_digits), fraction.size());

    std::string number = fmt::format("{:.{}f}", fakePrice, decimals);
    if (priceText.find(',', start) < point)
        for (std::size_t end = std::min(number.find('.'), number.size()); end > k_groupDigits; end -= k_groupDigits)
            number.insert(end - k_groupDigits, ",");
    return fmt::format("{}{}{}", priceText.substr(0, start), number,
                       priceText.substr(decimals > 0 ? point + 1 + decimals : point));
}

} // namespace game
