/*
 * Completes a profile from the catalog: it adds the free items, skins and open cards that are
 * lacking, fills blank current ids and mends the emotion wheel. GrantDefaults hands each profile
 * value to a helper that edits it in place and answers whether it changed; the changed values go
 * back to the caller, which announces and publishes them. Owned items have to be granted before
 * whatever is derived from them: their skins, their skin choices and the current gadget.
 */
#include "game/profile/default_grants.h"

#include "game/app/api/game.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/cards_system.h"

namespace game {
namespace {

using ExtensionArray::Contains;

/// Of the dances, and of the stickers.
constexpr std::size_t k_defaultWheelSlots = 3;

template <typename Items>
bool AddFree(IdList& owned, const Items& items) {
    // Items are only ever appended here, so comparing the sizes is enough to tell whether
    // something was granted.
    const std::size_t before = owned.size();
    for (const ItemConfig* item : items)
        if (item->IsFree() && !Contains(owned, item->entityId))
            owned.push_back(item->entityId);
    return owned.size() != before;
}

/// The free skins of each owned item that the catalog still has, in the order in which they were acquired.
template <typename Find>
bool AddFreeSkins(IdList& skins, const IdList& owned, Find find) {
    bool isChanged = false;
    // An id that the catalog no longer knows stays owned but brings no skins. The |= lets AddFree
    // run for each item found; a short-circuiting || would stop granting after the first change.
    for (const std::string& id : owned)
        if (const auto* item = find(id))
            isChanged |= AddFree(skins, item->Skins());
    return isChanged;
}

/// An owned item starts in its own look.
template <typename Choice, typename Kind>
bool AddSkinChoices(std::vector<Choice>& choices, std::string Choice::* itemId, const IdList& owned,
                    const std::vector<const Kind*>& catalog) {
    const std::size_t before = choices.size();
    // The braces fill the record by position, item id first and skin second, so WeaponData and
    // SkydiveGadgetData must both keep that member order.
    for (const Kind* item : catalog)
        if (Contains(owned, item->entityId) && !FindRecord(choices, itemId, item->entityId))
            choices.push_back({item->entityId, item->entityId});
    return choices.size() != before;
}

bool FillIfBlank(std::string& id, const std::string& fallback) {
    // An empty fallback answers false, so that a value left as it was is not reported as changed.
    if (!IsBlank(id) || fallback.empty())
        return false;
    id = fallback;
    return true;
}

bool AddOpenCards(std::vector<ItemCardData>& cards, const std::vector<const ItemConfig*>& items) {
    const std::size_t before = cards.size();
    // The entry itself opens the card, so a new one gets just the id and keeps the count of 0; an
    // existing entry keeps its count.
    for (const ItemConfig* item : items)
        if (!FindRecord(cards, &ItemCardData::itemId, item->entityId))
            cards.push_back({item->entityId});
    return cards.size() != before;
}

/// Gives each slot that `isLost` the first default that is not on the wheel yet.
template <typename Defaults, typename IsLost>
bool RefillSlots(IdList& slots, const Defaults& defaults, IsLost isLost) {
    bool isChanged = false;
    // Slots are replaced in place, so each search sees the earlier replacements. With defaults A,
    // B, C and slots [gone, B, gone], the first slot becomes A and the third C. A lost slot stays
    // as it is when no default is spare.
    for (std::string& slot : slots) {
        if (!isLost(slot))
            continue;
        const auto isSpare = [&](const ItemConfig* item) { return !Contains(slots, item->entityId); };
        if (const auto spare = std::ranges::find_if(defaults, isSpare); spare != defaults.end()) {
            slot = (*spare)->entityId;
            isChanged = true;
        }
    }
    return isChanged;
}

bool CompleteWheel(IdList& slots, IEntityLibaryConfig& catalog) {
    const auto& emotions = catalog.defaultEmotionConfig->defaultEmotions;
    const auto& stickers = catalog.defaultStickerConfig->defaultStickers;
    if (slots.empty()) {
        // The minimum guards the span, since first() must not be asked for more elements than
        // there are. AddFree still leaves out items that are not free, so a new wheel may have
        // fewer than six slots.
        AddFree(slots, std::span(emotions).first(std::min(emotions.size(), k_defaultWheelSlots)));
        AddFree(slots, std::span(stickers).first(std::min(stickers.size(), k_defaultWheelSlots)));
        return !slots.empty();
    }
    // Each pass skips ids that carry the other kind's prefix, so a sticker is not taken for a
    // missing dance. An id with neither prefix is tested by both passes.
    const bool refilledEmotion = RefillSlots(slots, emotions, [&](const std::string& id) {
        return !id.starts_with(StickerConfig::k_idPrefix) && !catalog.TryGetEmotionConfigById(id);
    });
    const bool refilledSticker = RefillSlots(slots, stickers, [&](const std::string& id) {
        return !id.starts_with(EmotionConfig::k_idPrefix) && !catalog.TryGetStickerConfigById(id);
    });
    // Both passes have already run by now; joining the calls themselves with || would skip the
    // stickers whenever a dance was refilled.
    return refilledEmotion || refilledSticker;
}

} // namespace

std::vector<BackendValue*> GrantDefaults(UserProfile& profile) {
    IConfig& config = Game::Config();
    IEntityLibaryConfig& catalog = *config.entityLibary;
    std::vector<BackendValue*> changed;
    const auto grant = [&](auto& value, auto complete) {
        if (complete(value.Edit()))
            changed.push_back(&value);
    };

    grant(profile.AvailableCharacters, [&](auto& owned) { return AddFree(owned.charactersIds, catalog.characters); });
    grant(profile.CurrentCharacterId, [&](auto& id) { return FillIfBlank(id, config.defaultCharacterId); });

    // The reference is taken before the grant, yet the skins and skin choices below must see
    // weapons granted just now, so Value() has to refer to the live list.
    const IdList& weapons = profile.AvailableWeapons.Value().weaponsIds;
    grant(profile.AvailableWeapons, [&](auto& owned) { return AddFree(owned.weaponsIds, catalog.weapons); });
    grant(profile.AvailableWeaponsSkins, [&](auto& owned) {
        return AddFreeSkins(owned.skinsIds, weapons,
                            [&](std::string_view id) { return catalog.TryGetWeaponConfigById(id); });
    });
    grant(profile.WeaponsData,
          [&](auto& data) { return AddSkinChoices(data.weapons, &WeaponData::weaponId, weapons, catalog.weapons); });

    const IdList& gadgets = profile.AvailableSkydiveGadgets.Value().skydiveGadgetsIds;
    grant(profile.AvailableSkydiveGadgets,
          [&](auto& owned) { return AddFree(owned.skydiveGadgetsIds, catalog.skydiveGadgets); });
    grant(profile.AvailableSkydiveGadgetsSkins, [&](auto& owned) {
        return AddFreeSkins(owned.skinsIds, gadgets,
                            [&](std::string_view id) { return catalog.TryGetSkydiveGadgetConfigById(id); });
    });
    grant(profile.SkydiveGadgetsData, [&](auto& data) {
        return AddSkinChoices(data.skydiveGadgets, &SkydiveGadgetData::gadgetId, gadgets, catalog.skydiveGadgets);
    });
    // Comes after the gadget grant, so that a new profile can pick from its free gadgets.
    grant(profile.CurrentSkydiveGadgetId, [&](auto& id) { return FillIfBlank(id, ExtensionArray::First(gadgets)); });

    grant(profile.AvailableEmotions,
          [&](auto& owned) { return AddFree(owned.emotionsIds, catalog.defaultEmotionConfig->defaultEmotions); });
    grant(profile.AvailableStickers,
          [&](auto& owned) { return AddFree(owned.stickersIds, catalog.defaultStickerConfig->defaultStickers); });
    grant(profile.EquippedEmotions, [&](auto& wheel) { return CompleteWheel(wheel.emotionsIds, catalog); });
    grant(profile.ActiveCards,
          [&](auto& data) { return AddOpenCards(data.cards, config.cardsSystemConfig->OpenFromStart()); });
    return changed;
}

} // namespace game
