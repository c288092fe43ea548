/*
 * Names the fields under which products and their payouts are serialised, telling required from
 * optional ones, and formats prices for display.
 */
#include "platform/cloud/stand_ins/product.h"

#include <fmt/format.h>

#include "platform/assets/fields.h"

namespace platform {

void Payout::Describe(Fields& fields) {
    fields.Optional("type", type);
    fields.Required("subtype", subtype);
    fields.Required("quantity", quantity);
    fields.Optional("data", data);
}

std::string Product::PriceText() const {
    // Two decimals whatever the currency: 4.99 USD gives "$4.99", and 500 JPY gives "500.00 JPY".
    return currency == "USD" ? fmt::format("${:.2f}", price) : fmt::format("{:.2f} {}", price, currency);
}

void Product::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Optional("type", type);
    fields.Required("title", title);
    fields.Required("price", price);
    fields.Optional("currency", currency);
    fields.Optional("payouts", payouts);
}

void ProductCatalog::Describe(Fields& fields) {
    fields.Required("products", products);
}

} // namespace platform
