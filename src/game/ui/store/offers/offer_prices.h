#pragma once

#include <string>
#include <string_view>

// The crossed-out "before" price that a launch offer shows beside the store's own, in single precision.

namespace game::OfferPrices {

/// The price times the factor, to the cent, halves to the even cent; a negative factor leaves the price as it is.
float CalculateFakePrice(float actualPrice, float factor);

/// The store's text with each writing of `actualPrice` as a plain number replaced by `fakePrice`, so that the
/// currency's sign and place stay. A text that writes the number otherwise is answered unchanged.
std::string ReplacePrice(std::string_view priceText, float actualPrice, float fakePrice);

} // namespace game::OfferPrices
