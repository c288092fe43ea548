#pragma once

#include <string>
#include <vector>

#include "platform/base/enum_names.h"

namespace platform {

class Fields;

enum class ProductType { Consumable, NonConsumable, Subscription };
ENUM_NAMES(ProductType, Consumable, NonConsumable, Subscription);

/// What a product gives. The store only carries it; the buyer grants it.
struct Payout {
    std::string type{};
    std::string subtype{};
    double quantity = 0;
    std::string data{};

    void Describe(Fields& fields);
};

struct Product {
    std::string id{};
    ProductType type = ProductType::Consumable;
    std::string title{};
    double price = 0;
    /// An ISO code.
    std::string currency = "USD";
    std::vector<Payout> payouts{};

    /// "$4.99", or "4.99 EUR".
    std::string PriceText() const;
    void Describe(Fields& fields);
};

struct ProductCatalog {
    std::vector<Product> products{};

    void Describe(Fields& fields);
};

} // namespace platform
