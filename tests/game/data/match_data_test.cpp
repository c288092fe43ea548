/*
 * Checks what a match keeps count of: the items a character holds, the kills, deaths and places of
 * characters and teams, and the action records that templates are compared with. The storage tests
 * bind a storage of their own to the local character, under limits set here. The registry tests
 * enter bare records into the shared gameplay data and report kills to it directly, so no fight
 * has to be played. The template tests build records by hand and redefine one small asset for each
 * case.
 */
#include "game/character/core/api/character_handler.h"
#include "game/data/api/game_actions.h"
#include "game/data/api/game_actions_listener.h"
#include "game/data/api/gameplay_data.h"
#include "game/data/api/items_storage.h"
#include "game/support/player_test.h"

namespace game {
namespace {

using enum CharacterDamageTagDetector;
using testing::ElementsAre;

class StorageTest : public PlayerTest {
protected:
    // The match has to be running first, because the storage is bound to the local character's
    // handler. The limits are filled in before they are handed over.
    void Bind(const std::string& modeId) {
        PlayMatch(modeId);
        m_limits.constraintsItemsAmount = {{&Item("ammo_bullets"), 120}};
        m_limits.constraintsItemsAmountByCategory = {{EEntityCategory::Weapon, 2}};
        m_storage.Bind(*Hub().GameplayData().LocalUserCharacterData()->characterHandler, m_limits);
    }

    // The item must be in the storage, since the counter found is dereferenced without a check.
    int CountOf(std::string_view id) const { return m_storage.TryGetCounterOfItem(&Item(id))->Count.Value(); }

    // Declared before the storage, so the limits are destroyed after it.
    ItemsStorageConfig m_limits;
    ItemsStorage m_storage;
};

TEST_F(StorageTest, AnItemLimitTrimsAndACategoryLimitRefuses) {
    Bind("free_for_all");
    const ItemConfig* bullets = &Item("ammo_bullets");
    int pops = 0;
    m_storage.OnPopItemEvent.Add(this, [&] { ++pops; });
    // 100 and 50 make 150, which the item limit trims to 120. The second push still reports
    // success, because part of it fitted.
    EXPECT_TRUE(m_storage.TryPushItem(bullets, 100, 0) && m_storage.TryPushItem(bullets, 50, 0));
    EXPECT_EQ(CountOf("ammo_bullets"), 120);
    EXPECT_TRUE(m_storage.IsPossiblePushItem(bullets, 1).isAlreadyExists);
    // 120 less 100 leaves 20, so the entry stays and no event is sent.
    EXPECT_TRUE(m_storage.TryPopItem(bullets, 100));
    EXPECT_EQ(pops, 0);
    // Only 20 are left, yet asking for 100 succeeds: it takes the rest, removes the entry and
    // sends the one event.
    EXPECT_TRUE(m_storage.TryPopItem(bullets, 100));
    EXPECT_EQ(pops, 1);
    EXPECT_FALSE(m_storage.ExistItemInStorageByCategory(EEntityCategory::Ammo));

    // The mallet and the smg together reach the limit of two weapons, so the rifle is refused
    // outright and not trimmed as ammunition is.
    EXPECT_TRUE(m_storage.TryPushItem(&Item("mallet"), 1, 0) && m_storage.TryPushItem(&Item("smg"), 1, 0));
    EXPECT_FALSE(m_storage.TryPushItem(&Item("rifle"), 1, 0));
    // A replacement leaves the number of weapons at two, so it passes where the push did not.
    EXPECT_TRUE(m_storage.TryReplaceItem(&Item("smg"), &Item("rifle"), 1, 7));
    // The mallet takes a place under the weapon limit but is not counted as a firearm.
    EXPECT_EQ(m_storage.GetFirearmWeaponsAmount(), 1);
    m_storage.ClearStorage(EWeaponCategory::Melee);
    EXPECT_EQ(m_storage.Items().size(), 1u);
}

TEST_F(StorageTest, StartItemsComeLoadedAndEndlessAmmunitionStays) {
    Bind("practice");
    m_storage.PushStartItems();
    const int clip = Item("rifle").As<RaycastWeaponConfig>()->reloadConfig->clipSize;
    // The additional counter holds the rounds in the weapon, which start at a full clip.
    EXPECT_EQ(m_storage.TryGetCounterOfItem(&Item("rifle"))->AdditionalItemCounter.Value(), clip);
    // In this mode clearing takes the weapons away but leaves the ammunition at its pickup amount.
    m_storage.ClearStorage();
    EXPECT_EQ(CountOf("ammo_bullets"), Item("ammo_bullets").pickupSettings.pickupAmount);
    EXPECT_FALSE(m_storage.ExistItemInStorageByCategory(EEntityCategory::Weapon));
}

class RegistryTest : public PlayerTest {
protected:
    static GameplayData& Match() { return Hub().GameplayData(); }

    // The id is the number of records before this one is added, so characters get 0, 1, 2 in order
    // of entry. The gameplay data takes ownership, and the reference returned is good until Reset.
    static CharacterData& Enter(Team team, bool isLocalUser = false) {
        auto record = std::make_unique<CharacterData>();
        record->id = static_cast<int16_t>(Match().CharactersData().size());
        record->team = team;
        record->isLocalUser = isLocalUser;
        return Match().AddCharacterData(std::move(record));
    }
};

TEST_F(RegistryTest, ScoresAndPlacesSurviveUnknownCharactersAndTheUnload) {
    Play();
    CharacterData& red = Enter(Team::RedTeam);
    CharacterData& blue = Enter(Team::BlueTeam);
    CharacterData& otherBlue = Enter(Team::BlueTeam);
    // The victim comes first and the killer second: red gets a kill and a headshot.
    Match().OnKilledActorByActor(&blue, &red, PlayerBodyHead, 1);
    EXPECT_EQ(Match().Teams().front()->team, Team::RedTeam);
    // With no victim record red gains nothing, so its kills stay at 1. The next two calls are
    // red's two deaths, one without a killer and one reported as a plain death.
    Match().OnKilledActorByActor(nullptr, &red, PlayerBodyHead, 2);
    Match().OnKilledActorByActor(&red, nullptr, PlayerBodyHead, 3);
    Match().OnDiedActor(&red, 4);
    // After the unload the characters keep their own counts, while the red team's score reads
    // zero.
    Match().ClearOfGameModeRefsAndGameplayData();

    EXPECT_EQ(std::tuple(red.Kills.Value(), red.HeadShots.Value(), red.Deaths.Value()), std::tuple(1, 1, 2));
    EXPECT_EQ(Match().GetTeamData(Team::RedTeam)->Score.Value(), 0);
    EXPECT_EQ(Match().GetTeamData(otherBlue.team)->place, 1);
    // A Ref does not keep the record alive. It turns empty when Reset destroys the record, after
    // which the plain references above must not be used.
    const Ref<CharacterData> kept = &red;
    Match().Reset();
    EXPECT_FALSE(kept);
}

TEST_F(RegistryTest, TheKillerChainEndsAtALiveCharacterOrNowhere) {
    PlayMatch("free_for_all");
    // A copy, so the indexes below do not depend on the registry's own order.
    const std::vector<CharacterData*> all = Match().CharactersData();
    Match().OnKilledActorByActor(all[0], all[1], PlayerBodyChest, 1);
    Match().OnKilledActorByActor(all[1], all[2], PlayerBodyChest, 2);
    // 0 was killed by 1 and 1 by 2, who still lives, so the chain from 0 ends at 2.
    EXPECT_EQ(all[0]->GetRecursiveKillerCharacterData(), all[2]);
    // Now 1 and 2 have killed each other. The chain runs in a circle with nobody alive in it, and
    // the search has to give up with null instead of going round for ever.
    Match().OnKilledActorByActor(all[2], all[1], PlayerBodyChest, 3);
    EXPECT_EQ(all[0]->GetRecursiveKillerCharacterData(), nullptr);
    // A handler that already has a record does not get a second one.
    EXPECT_EQ(Match().TryCreateCharacterData(*all[0]->characterHandler), nullptr);
}

TEST_F(RegistryTest, ThePlayersKillIsPublishedWithWhatWasSpecialAndAllocatesNothing) {
    Play();
    CharacterData& player = Enter(Team::RedTeam, true);
    CharacterData& victim = Enter(Team::BlueTeam);
    victim.latestWorldPosition = {5, 0, 0};
    // Measured before the listener below is added, because its push_back would allocate. Sending a
    // record does not count as a kill, so the kill reported later is still the first one.
    EXPECT_EQ(CountAllocations([&] { GameActionKillData::Create(&victim, &player, PlayerBodyHead).Send(); }), 0u);

    std::vector<EGameActionKill> modifiers;
    Hub().GameActionsListener().OnReceivedGameActionDataEvent.Add(this, [&](const GameActionData& kill) {
        for (const GameActionData& modifier : kill.ModificatorsBuffer())
            modifiers.push_back(static_cast<EGameActionKill>(modifier.action));
    });
    Match().OnKilledActorByActor(&victim, &player, PlayerBodyHead, 1);
    // The player is the victim here, so nothing is published and the list keeps just the entries
    // of the first kill.
    Match().OnKilledActorByActor(&player, &victim, PlayerBodyHead, 1);
    using enum EGameActionKill;
    EXPECT_THAT(modifiers, ElementsAre(FirstKill, HeadshotKill, NearestKill, NoFlags));
}

TEST_F(RegistryTest, TemplatesMatchByGroupAndWildcard) {
    Play();
    using enum EGameObjectCategory;
    // Each case has the template's extra field, the category of the object and whether they match.
    // The Weapon group takes in WeaponMelee but not WeaponCount. The records have no owner and so
    // no rifle, which is why a list with Rifle alone refuses them, while NoMatter anywhere in the
    // list lets them through.
    const std::tuple<const char*, EGameObjectCategory, bool> cases[]{
        {"objectCategory: NoMatter", LootBox, true},
        {"objectCategory: Weapon", WeaponMelee, true},
        {"objectCategory: Weapon", WeaponCount, false},
        {"objectCategory: Character", CharacterBot, false},
        {"massiveness: Big", LootBox, false},
        {"usedWeaponCategories: [Rifle]", LootBox, false},
        {"usedWeaponCategories: [Rifle, NoMatter]", LootBox, true},
    };
    for (const auto& [fields, category, matches] : cases) {
        // Each case defines the asset anew under the same name, so it has to be fetched again
        // after the definition. Doubled braces come out of fmt as single ones.
        GetAssets().Define<DataAsset>(
            fmt::format("wanted: {{type: GameActionUniversalDataConfig, GameObject: Open, {}}}", fields));
        const auto& wanted = RequireAsset<GameActionUniversalDataConfig>("wanted");
        const GameObjectData object{.category = category};
        // Pickup must fail in every case, which shows that a wildcard field does not loosen the
        // action itself.
        for (const auto action : {EGameActionGameObject::Open, EGameActionGameObject::Pickup})
            EXPECT_EQ(wanted.IsEqualUniversalActionData(GameActionGameObjectData::Create(nullptr, action, &object)),
                      matches && action == EGameActionGameObject::Open)
                << fields;
    }
}

// A record carries the mode that it was made in and its owner's weapon. Made without them it carries the wildcard,
// which only a wildcard template matches; but damage dealt without an owner was done with no weapon.
TEST_F(RegistryTest, ARecordCarriesItsModeAndItsOwnersWeapon) {
    using enum EGameActionCharacterStats;
    LaunchToLobby();
    CharacterData rifleman;
    rifleman.latestWeaponCategory = EWeaponCategory::Rifle;
    // The mode is read when the record is made, so this one has to be made before PlayMatch and
    // keeps its lack of a mode afterwards.
    const GameActionData inLobby = GameActionCharacterStatsData::Create(&rifleman, Death);
    PlayMatch("team_rounds");
    const GameActionData inTeamMatch = GameActionCharacterStatsData::Create(&rifleman, Death);
    const GameActionData won = GameActionGameResultData::Create(&rifleman, EGameActionGameResult::Victory);
    const GameActionData fired = GameActionWeaponData::Create(&rifleman, EGameActionWeapon::Fire);
    const GameActionData damaged =
        GameActionDamageDealtData::Create(nullptr, EGameActionDamageDealt::OnApplyDamage, nullptr);
    const GameActionData opened = GameActionGameObjectData::Create(nullptr, EGameActionGameObject::Open, nullptr);

    // Most templates come beside a near twin that differs in one field, so a wrong match can be
    // traced to that field.
    const std::tuple<const char*, const GameActionData*, bool> cases[]{
        {"CharacterStats: Death", &inLobby, true},
        {"CharacterStats: Death, gameModeModificator: Team", &inLobby, false},
        {"CharacterStats: Death, gameModeModificator: Team", &inTeamMatch, true},
        {"CharacterStats: Death, gameModeModificator: PVP", &inTeamMatch, false},
        {"GameResult: Victory, gameModeModificator: Team", &won, true},
        {"Weapon: Fire, usedWeaponCategories: [Rifle]", &fired, true},
        {"Weapon: Fire, usedWeaponCategories: [Shotgun]", &fired, false},
        {"DamageDealt: OnApplyDamage, usedWeaponCategories: [NoWeapon]", &damaged, true},
        {"GameObject: Open, usedWeaponCategories: [NoWeapon]", &opened, false},
        {"GameObject: Open, objectCategory: LootBox", &opened, false},
        {"GameObject: Open", &opened, true},
    };
    for (const auto& [fields, record, matches] : cases) {
        GetAssets().Define<DataAsset>(fmt::format("wanted: {{type: GameActionUniversalDataConfig, {}}}", fields));
        EXPECT_EQ(RequireAsset<GameActionUniversalDataConfig>("wanted").IsEqualUniversalActionData(*record), matches)
            << fields;
    }

    CharacterData victim;
    victim.latestWorldPosition = {0, 0, 18};
    std::vector<EGameActionKill> modifiers;
    // The record outlives the loop: its buffer is its own.
    const auto kill = GameActionKillData::Create(&victim, &rifleman, PlayerBodyChest);
    for (const GameActionData& modifier : kill.ModificatorsBuffer()) {
        modifiers.push_back(static_cast<EGameActionKill>(modifier.action));
        EXPECT_EQ(modifier.usedWeaponCategory, EWeaponCategory::Rifle);
    }
    EXPECT_THAT(modifiers, ElementsAre(EGameActionKill::FartherKill, EGameActionKill::NoFlags))
        << "at the farther distance itself, and before anybody's first kill";
}

} // namespace
} // namespace game
