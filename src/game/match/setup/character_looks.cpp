/*
 * Assembles how a character appears to the room: its config, name and rank, and one byte for the
 * gadget and for each weapon's skin. Three factories share the same packing and differ in where
 * the items come from: the user's profile, chance, or the plain catalog. The helpers return null
 * for an item that is missing, and Pack turns that null into a byte of 0.
 */
#include "game/match/setup/character_looks.h"

#include "game/core/names/nickname_generator.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/leagues_system.h"

namespace game {
namespace {

constexpr uint8_t k_rankBeyondTheLast = 255;
constexpr int k_botRanks = 10;
constexpr float k_weaponSkinChance = 0.5f;
constexpr float k_legendarySkinChance = 0.1f;
constexpr float k_gadgetSkinChance = 0.2f;
constexpr float k_evenChance = 0.5f;

bool Happens(float chance) {
    return Rng().Value() < chance;
}

IEntityLibaryConfig& Catalog() {
    return *Game::Config().entityLibary;
}

// An item that the id config does not know gives 0, just as a null does.
uint8_t Pack(const ItemConfig* item) {
    return item ? Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(item).value_or(0) : 0;
}

// Writes one byte per weapon in the catalog's order, a missing skin included, so a byte's position
// tells its weapon. With three weapons and no entry for the second, the middle byte is 0.
NetworkBytes PackWeapons(const ItemConfig* (*skinOf)(const WeaponConfig&)) {
    NetworkBytes bytes;
    for (const WeaponConfig* weapon : Catalog().weapons)
        bytes.push_back(Pack(skinOf(*weapon)));
    return bytes;
}

const SkydiveGadgetConfig* FirstGadget() {
    return Catalog().skydiveGadgets.empty() ? nullptr : Catalog().skydiveGadgets.front();
}

const ItemConfig* PlainSkinOf(const WeaponConfig& weapon) {
    return &weapon;
}

const ItemConfig* UserSkinOf(const WeaponConfig& weapon) {
    const auto& owned = Profile().WeaponsData.Value().weapons;
    // An empty list means plain skins throughout. Once it has entries, a weapon without one, or
    // with a skin id that the weapon does not have, yields null and travels as 0.
    if (owned.empty())
        return &weapon;
    const auto entry = std::ranges::find(owned, weapon.entityId, &WeaponData::weaponId);
    if (entry == owned.end())
        return nullptr;
    const auto skin = std::ranges::find(weapon.Skins(), entry->currentSkinId, &ItemConfig::entityId);
    return skin == weapon.Skins().end() ? nullptr : *skin;
}

const ItemConfig* UserGadget() {
    const auto& owned = Profile().SkydiveGadgetsData.Value().skydiveGadgets;
    // With no gadget owned the catalog's first one is used; a current id that is not among the
    // owned ones gives null.
    if (owned.empty())
        return FirstGadget();
    const auto entry = std::ranges::find(owned, Profile().CurrentSkydiveGadgetId.Value(), &SkydiveGadgetData::gadgetId);
    return entry == owned.end() ? nullptr : Catalog().TryGetItemConfigById(entry->currentSkinId);
}

const CharacterConfig* UserCharacter() {
    const GameCoreHandle& hub = Game::CoreHandle();
    // While the timer runs, the gacha's character takes the place of the one chosen in the
    // profile.
    if (hub.Has<ICharacterGacha>() && hub.CharacterGacha().HasActiveTimer())
        return Catalog().TryGetCharacterConfigById(hub.CharacterGacha().CurrentCharacterId());
    return Catalog().TryGetCharacterConfigById(Profile().CurrentCharacterId.Value());
}

uint8_t UserRank() {
    const GameCoreHandle& hub = Game::CoreHandle();
    const RankConfig* rank = hub.Has<ILeaguesSystem>() ? hub.LeaguesSystem().CurrentRank.Value() : nullptr;
    if (!rank)
        return 0;
    // In the last rank, reaching its own threshold is told apart by 255: with xpForReached at
    // 5000, 4999 experience sends rankIndex and 5000 sends 255.
    const bool isBeyondTheLast =
        rank->isLastRankInLastLeague && Profile().Exp.Value() >= static_cast<float>(rank->xpForReached);
    return isBeyondTheLast ? k_rankBeyondTheLast : static_cast<uint8_t>(rank->rankIndex);
}

const ItemConfig* RandomSkinOf(const WeaponConfig& weapon) {
    if (!Happens(k_weaponSkinChance))
        return &weapon;
    const WeaponConfig* skin = Rng().Pick(weapon.Skins());
    // A legendary skin that was drawn is kept about one time in ten and otherwise falls back to
    // the plain weapon; skins of other rarities are kept.
    return Happens(k_legendarySkinChance) || skin->rarity != ERarityType::Legendary ? skin : &weapon;
}

const ItemConfig* RandomGadget() {
    const SkydiveGadgetConfig* gadget = FirstGadget();
    return gadget && Happens(k_gadgetSkinChance) ? Rng().Pick(gadget->Skins()) : gadget;
}

/// One of the other kind where the catalog has none of that.
const CharacterConfig* GetRandomCharacter(bool free) {
    // A copy, since the rotation below reorders it and must not touch the catalog.
    std::vector<const CharacterConfig*> characters = Catalog().characters;
    if (characters.empty())
        return nullptr;
    // Makes a random start, from which the first match is taken. With free A, paid B, free C and a
    // start at B, the order becomes B, C, A and a search for a free one gives C. Without a match
    // the front is still a random pick.
    std::ranges::rotate(characters, characters.begin() + Rng().Index(characters.size()));
    const auto match = std::ranges::find(characters, free, &ItemConfig::IsFree);
    return match == characters.end() ? characters.front() : *match;
}

std::string RandomBotNickname() {
    return Happens(k_evenChance) ? BotNicknameGenerator::GetRandomBotNickname()
                                 : NicknameGenerator::GetRandomNickname();
}

} // namespace

CharacterLooks CharacterLooks::OfLocalUser() {
    return {.character = UserCharacter(),
            .profileId = Profile().UserProfileId.Value(),
            .nickname = Net().LocalPlayer().Nickname(),
            .rank = UserRank(),
            .gadget = Pack(UserGadget()),
            .weapons = PackWeapons(UserSkinOf)};
}

CharacterLooks CharacterLooks::OfRandomBot() {
    return {.character = GetRandomCharacter(Happens(k_evenChance)),
            .nickname = RandomBotNickname(),
            .rank = static_cast<uint8_t>(Rng().Range(0, k_botRanks)),
            .gadget = Pack(RandomGadget()),
            .weapons = PackWeapons(RandomSkinOf)};
}

CharacterLooks CharacterLooks::OfTrainingBot() {
    // The character stays null, as TrySpawnStaticBot takes its prefab from the mode's settings.
    return {.nickname = RandomBotNickname(), .gadget = Pack(FirstGadget()), .weapons = PackWeapons(PlainSkinOf)};
}

} // namespace game
