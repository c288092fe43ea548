#pragma once

#include "game/core/prelude.h"

namespace game {

struct ItemConfig;

/// The bytes as which items and surface tags travel; every client must have the same. Each table is authored as a map
/// from name to byte. 0 is left unused, since senders put it for "none".
struct IdPackerConfig final : DataAsset {
    using IdPacked = std::pair<std::string, std::uint8_t>;

    std::vector<IdPacked> itemsIDsPacked;
    std::vector<IdPacked> tagsIDsPacked;

    /// Links the item table to the catalog's items.
    void Init(std::span<const ItemConfig* const> allItems) const;

    const std::string* TryGetTagStringFromIdByte(std::uint8_t idByte) const { return m_tagByByte[idByte]; }
    std::optional<std::uint8_t> TryGetIdByteFromTagString(std::string_view tag) const;
    std::optional<std::int32_t> TryGetTagStableHashFromIdByte(std::uint8_t idByte) const;
    std::optional<std::uint8_t> TryGetIdByteTagFromStableHash(std::int32_t stableHash) const;

    // These two log an error when they fail.
    std::optional<std::uint8_t> TryGetIdByteFromItemConfig(const ItemConfig* itemConfig) const;
    const ItemConfig* TryGetItemConfigFromIdByte(std::uint8_t idByte) const;

    void Describe(Fields& fields) override;
    void OnLoaded() override;

private:
    template <typename T>
    using ByByte = std::array<T, 256>;

    ByByte<const std::string*> m_tagByByte{};
    ByByte<const std::string*> m_itemNameByByte{};
    TextMap<std::uint8_t> m_byteByTag;
    TextMap<std::uint8_t> m_byteByItemName;
    std::unordered_map<std::int32_t, std::uint8_t> m_byteByTagHash;
    /// The catalog may still be loading when this is, so it is filled later.
    mutable TextMap<const ItemConfig*> m_itemByName;
};

using IIdPackerConfig = const IdPackerConfig;

} // namespace game
