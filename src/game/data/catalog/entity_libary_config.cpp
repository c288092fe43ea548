/*
 * Loads the lists of everything a player can own or use and answers lookups by id. `Describe`
 * fills the lists, `OnLoaded` builds from them the joint entity list and the id index, and
 * `Validate` then checks both, so the three have to run in that order. General item lookups go
 * through the index, while the typed ones scan their own short list. The picks at the end choose a
 * random weapon, or the skin that an owner carries for a weapon.
 */
#include "game/data/api/entity_libary_config.h"

#include "game/data/api/character_data.h"

namespace game {
namespace {

// A linear search that returns the first match, or null. It reads `entityId` from each entry, so
// the list must hold no nulls.
template <typename Kind>
const Kind* FindById(const std::vector<const Kind*>& configs, std::string_view id) {
    const auto found = std::ranges::find(configs, id, &ItemConfig::entityId);
    return found == configs.end() ? nullptr : *found;
}

// Drops the null entries once the list is read, because the loops and searches below dereference
// each entry without a test.
template <typename Kind>
void DescribeList(Fields& fields, std::string_view name, std::vector<const Kind*>& configs) {
    fields.Optional(name, configs);
    std::erase(configs, nullptr);
}

} // namespace

void EntityLibaryConfig::Describe(Fields& fields) {
    DescribeList(fields, "allItemsConfigs", allItemsConfigs);
    DescribeList(fields, "characters", characters);
    DescribeList(fields, "weapons", weapons);
    DescribeList(fields, "skydiveGadgets", skydiveGadgets);
    DescribeList(fields, "kits", kits);
    DescribeList(fields, "emotions", emotions);
    DescribeList(fields, "stickers", stickers);
    fields.Required("defaultEmotionConfig", defaultEmotionConfig);
    fields.Required("defaultStickerConfig", defaultStickerConfig);
}

// `m_entities` holds the items first and the characters after them, while the index takes the
// items alone. That is why a lookup by id has to ask for characters separately.
void EntityLibaryConfig::OnLoaded() {
    m_entities = allItemsConfigs;
    m_entities.insert(m_entities.end(), characters.begin(), characters.end());
    for (const ItemConfig* item : allItemsConfigs)
        m_itemsById[item->entityId] = item;
}

// Counts over the joint list, so an item and a character may not share an id either. In the index
// a repeated id would simply overwrite the earlier item.
void EntityLibaryConfig::Validate() const {
    for (const ItemConfig* entity : m_entities)
        if (std::ranges::count(m_entities, entity->entityId, &ItemConfig::entityId) > 1)
            throw DataError(fmt::format("{}: the id '{}' is listed twice", Name(), entity->entityId));

    // The typed lists are separate from `allItemsConfigs`, so an item could be in one and not in
    // the other. `TryGetItemConfigById` would then miss an item that the typed lookup finds.
    const auto requireListed = [this](const auto& items) {
        for (const ItemConfig* item : items)
            if (!m_itemsById.contains(item->entityId))
                throw DataError(fmt::format("{}: '{}' is missing from allItemsConfigs", Name(), item->entityId));
    };
    for (const WeaponConfig* weapon : weapons)
        requireListed(weapon->Skins());
    for (const SkydiveGadgetConfig* gadget : skydiveGadgets)
        requireListed(gadget->Skins());
    requireListed(kits);
    requireListed(emotions);
    requireListed(stickers);
}

// Items come first; the characters are searched only when the index has no such id and the caller
// allows it.
const ItemConfig* EntityLibaryConfig::TryGetItemConfigById(std::string_view id, bool allowSearchCharacters) const {
    if (const auto found = m_itemsById.find(id); found != m_itemsById.end())
        return found->second;
    return allowSearchCharacters ? TryGetCharacterConfigById(id) : nullptr;
}

const CharacterConfig* EntityLibaryConfig::TryGetCharacterConfigById(std::string_view id) const {
    return FindById(characters, id);
}

const WeaponConfig* EntityLibaryConfig::TryGetWeaponConfigById(std::string_view id) const {
    return FindById(weapons, id);
}

const SkydiveGadgetConfig* EntityLibaryConfig::TryGetSkydiveGadgetConfigById(std::string_view id) const {
    return FindById(skydiveGadgets, id);
}

const KitConfig* EntityLibaryConfig::TryGetKitConfigById(std::string_view id) const {
    return FindById(kits, id);
}

const EmotionConfig* EntityLibaryConfig::TryGetEmotionConfigById(std::string_view id) const {
    return FindById(emotions, id);
}

const StickerConfig* EntityLibaryConfig::TryGetStickerConfigById(std::string_view id) const {
    return FindById(stickers, id);
}

// Starts at a random index and walks round the list once, so it finds a weapon whenever one is
// allowed. With 4 weapons and a start of 3 it tries 3, 0, 1, 2. Null means that all are of the
// excluded category.
const WeaponConfig* EntityLibaryConfig::TryGetRandomWeapon(EWeaponCategory excludeWeaponCategory) const {
    const std::size_t start = Rng().Index(weapons.size());
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (const WeaponConfig* weapon = weapons[(start + i) % weapons.size()];
            weapon->weaponCategory != excludeWeaponCategory)
            return weapon;
    return nullptr;
}

// The owner's entries are keyed by the id of the origin, so the search begins from `Origin()` and
// not from the weapon passed in. A weapon that the owner has no entry for quietly gives the
// origin.
const WeaponConfig& EntityLibaryConfig::GetCurrentWeaponSkinItemByOwner(const CharacterData& owner,
                                                                        const WeaponConfig& weapon) const {
    const WeaponConfig& origin = weapon.Origin();
    const std::vector<RepliciedWeaponData>& carried = owner.startCharacterData.repliciedWeapons;
    const auto entry = std::ranges::find(carried, origin.entityId, &RepliciedWeaponData::weaponId);
    if (entry == carried.end())
        return origin;
    if (const WeaponConfig* skin = FindById(origin.Skins(), entry->skinId))
        return *skin;
    // The entry names a skin that this weapon does not have. The caller still gets a usable
    // config, as the result is a reference.
    LogError("EnityLibary:GetCurrentWeaponSkinItemByOwner skinWeaponConfigItem == null, to avoid further errors the "
             "base skin will be used");
    return origin;
}

} // namespace game
