/*
 * Translates item names and tags to single bytes and back, so that they can travel compactly over
 * the network. `OnLoaded` builds the lookup maps from the two tables, and `Init` adds the configs
 * that belong to the item names. Until `Init` has run, a byte can be resolved to an item's name
 * but not to its config.
 */
#include "game/core/network/id_packer_config.h"

#include "game/core/network/string_stable_hash.h"
#include "game/data/api/item_config.h"

namespace game {
namespace {

// Returns a copy of the mapped value, so an absent key can be told from a stored zero or null.
template <typename Map, typename Key>
std::optional<typename Map::mapped_type> Find(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

void IdPackerConfig::Describe(Fields& fields) {
    fields.Required("itemsIDsPacked", itemsIDsPacked);
    fields.Required("tagsIDsPacked", tagsIDsPacked);
    // Each table is checked alone, so a tag and an item may share a byte, but two tags may not.
    // Byte 0 is refused for both.
    for (const std::vector<IdPacked>* table : {&itemsIDsPacked, &tagsIDsPacked})
        for (const auto& [name, idByte] : *table)
            fields.Check(idByte != 0 && std::ranges::count(*table, idByte, &IdPacked::second) == 1,
                         fmt::format("'{}' needs a byte of its own, from 1 up", name));
}

// The arrays by byte keep pointers to the strings inside the two tables, so the tables must not be
// changed after this.
void IdPackerConfig::OnLoaded() {
    for (const auto& [tag, idByte] : tagsIDsPacked) {
        m_tagByByte[idByte] = &tag;
        m_byteByTag[tag] = idByte;
        m_byteByTagHash[StringStableHash::ComputeStableHash(tag)] = idByte;
    }
    for (const auto& [name, idByte] : itemsIDsPacked) {
        m_itemNameByByte[idByte] = &name;
        m_byteByItemName[name] = idByte;
    }
}

// Keyed by `configName`, the same name that the packing side looks up, and not by `entityId`.
void IdPackerConfig::Init(std::span<const ItemConfig* const> allItems) const {
    for (const ItemConfig* item : allItems)
        m_itemByName[item->configName] = item;
}

std::optional<std::uint8_t> IdPackerConfig::TryGetIdByteFromTagString(std::string_view tag) const {
    return Find(m_byteByTag, tag);
}

// Goes from byte to tag to hash; a byte that no tag has gives nothing.
std::optional<std::int32_t> IdPackerConfig::TryGetTagStableHashFromIdByte(std::uint8_t idByte) const {
    const std::string* tag = m_tagByByte[idByte];
    return tag ? std::optional(StringStableHash::ComputeStableHash(*tag)) : std::nullopt;
}

std::optional<std::uint8_t> IdPackerConfig::TryGetIdByteTagFromStableHash(std::int32_t stableHash) const {
    return Find(m_byteByTagHash, stableHash);
}

std::optional<std::uint8_t> IdPackerConfig::TryGetIdByteFromItemConfig(const ItemConfig* itemConfig) const {
    if (!itemConfig) {
        LogError("[IdPackerConfig:TryGetIdByteFromItemConfig] itemConfig == null");
        return std::nullopt;
    }
    const std::optional<std::uint8_t> idByte = Find(m_byteByItemName, itemConfig->configName);
    if (!idByte)
        LogError("[IdPackerConfig:TryGetIdByteFromItemConfig] not found packedId by itemConfig[{}]",
                 itemConfig->configName);
    return idByte;
}

const ItemConfig* IdPackerConfig::TryGetItemConfigFromIdByte(std::uint8_t idByte) const {
    const std::string* name = m_itemNameByByte[idByte];
    if (!name) {
        LogError("[IdPackerConfig:TryGetItemConfigFromIdByte] not found packedId by idByte[{}]", idByte);
        return nullptr;
    }
    // Empty when the table knows the name but `Init` was given no config of that name.
    const ItemConfig* item = Find(m_itemByName, *name).value_or(nullptr);
    if (!item)
        LogError("[IdPackerConfig:TryGetItemConfigFromIdByte] not found itemConfig in ItemsLibary by idString[{}]",
                 *name);
    return item;
}

} // namespace game
