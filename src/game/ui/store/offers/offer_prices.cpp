#include "game/ui/store/offers/offer_prices.h"

#include <cmath>

#include <fmt/format.h>

namespace game::OfferPrices {
namespace {

/// As a price is written by default: up to seven significant digits, no trailing zeros.
std::string PlainNumber(float value) {
    return fmt::format("{:.7g}", value);
}

} // namespace

float CalculateFakePrice(float actualPrice, float factor) {
    if (factor < 0)
        return actualPrice;
    // Single precision on purpose, so that the cents come out as the store's own arithmetic gives them.
    volatile float cents = actualPrice * factor * 100.0f;
    return static_cast<float>(std::nearbyint(cents)) / 100.0f;
}

std::string ReplacePrice(std::string_view priceText, float actualPrice, float fakePrice) {
    const std::string from = PlainNumber(actualPrice);
    const std::string to = PlainNumber(fakePrice);
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = priceText.find(from); at != std::string_view::npos; at = priceText.find(from, start)) {
        result.append(priceText.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    return result.append(priceText.substr(start));
}

} // namespace game::OfferPrices
