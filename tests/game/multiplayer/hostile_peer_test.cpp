#include "game/character/core/api/character_settings_config.h"
#include "game/character/core/damage/damage_configs.h"
#include "game/match/online_deathmatch.h"
#include "tools/hostile/hostile_calls.h"

namespace game {
namespace {

/// What a player of the match has that no other client may set for them.
struct Standing {
    float health = 0;
    float armor = 0;
    bool isDead = false;
    int kills = 0;
    int deaths = 0;
    std::vector<std::string> items;
    int activeSlot = 0;

    bool operator==(const Standing&) const = default;
};

void PrintTo(const Standing& standing, std::ostream* out) {
    *out << "health " << standing.health << ", armor " << standing.armor << ", dead " << standing.isDead << ", "
         << standing.kills << "/" << standing.deaths << ", slot " << standing.activeSlot << ", items";
    for (const std::string& item : standing.items)
        *out << " " << item;
}

/// A team deathmatch between this client and the master, with a third player in the room who owns nothing and is not
/// the master, and who sends every call that the objects of the match declare, wrongly.
class HostilePeer : public OnlineDeathmatch {
protected:
    HostilePeer() : m_theirs(BeginWithoutBots()) {
        GetWorld().On(Phase::Network).Add(this, [this] { m_hostile.Dispatch(); });
        TheRoom().SetOpen(true);
        m_hostile.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_hostile.SetGameVersion(Net().GameVersion());
        m_hostile.ConnectToRegion(Net().RegionCode());
        RunSeconds(0.3);
        m_hostile.JoinRoom("test");
        RunSeconds(0.3);
        TheRoom().SetOpen(false);
        RunSeconds(0.3);
    }

    static Standing StandingOf(const CharacterData& record) {
        Standing standing{.isDead = record.isDead, .kills = record.Kills.Value(), .deaths = record.Deaths.Value()};
        if (!record.characterHandler)
            return standing;
        CharacterHandler& body = Body(record);
        standing.health = body.Stats().Health();
        standing.armor = body.Stats().Armor();
        standing.activeSlot = body.InventorySlots().IndexOfCurrentActiveSlot.Value();
        for (const auto& item : body.InventorySlots().SlotsItems())
            standing.items.push_back(item && item->itemConfig ? item->itemConfig->entityId + " x" +
                                                                    std::to_string(item->itemCounter.Count.Value())
                                                              : "-");
        return standing;
    }

    static std::vector<Standing> Everyone() {
        std::vector<Standing> all{StandingOf(Local())};
        for (const CharacterData* enemy : Enemies())
            all.push_back(StandingOf(*enemy));
        return all;
    }

    /// Calls that name the master's character as the sender's own: the stranger's claims for it are not its to make,
    /// while the master's are, up to what a weapon can do.
    std::vector<tools::HostileTarget> Targets(ScriptedPeer& sender) {
        return tools::HostileTargets(
            GetWorld(), {.stranger = sender.Actor(), .own = k_mastersId, .victim = static_cast<uint8_t>(Local().id)});
    }

    void SendAll(ScriptedPeer& sender, const std::vector<tools::HostileTarget>& targets) {
        for (const tools::HostileTarget& target : targets) {
            for (const NetworkArray& arguments : target.barrage) {
                sender.Call(target.view, target.name, arguments);
                for (ViewId nobody : tools::UnknownViews())
                    sender.Call(nobody, target.name, arguments);
            }
            RunFrames(2);
        }
        RunSeconds(1);
    }

    ScriptedPeer m_hostile{GetClock()};
    ViewId m_theirs;
};

TEST_F(HostilePeer, EveryCallSentWronglyByAStrangerLeavesEveryonesStandingAlone) {
    ASSERT_TRUE(m_hostile.InRoom());
    const std::vector<tools::HostileTarget> targets = Targets(m_hostile);
    std::set<std::string> names;
    for (const tools::HostileTarget& target : targets)
        names.insert(target.name);
    // The characters' own calls, the match's and the room's are all among them.
    for (const char* expected : {"TryApplyDamagePlayerFromSourceRPC", "OnDeathCharacterRPC", "AddHealthRPC",
                                 "TryPushItemRPC", "RequestMasterClientRPC"})
        EXPECT_TRUE(names.contains(expected)) << expected;

    const std::vector<Standing> before = Everyone();
    SendAll(m_hostile, targets);
    EXPECT_EQ(Everyone(), before);
    EXPECT_TRUE(m_hostile.InRoom() && Net().InRoom());
    EXPECT_FALSE(Net().IsMasterClient());

    // The client still hears those who have the right: the owner of a character hurts it by the same way.
    CharacterHandler& theirs = Body(*Enemies().at(0));
    const float toughness = theirs.Stats().Health() + theirs.Stats().Armor();
    m_master.Call(m_theirs, "TryApplyDamagePlayerRPC", {20.0f, uint8_t{0}});
    RunFrames(10);
    EXPECT_EQ(toughness - theirs.Stats().Health() - theirs.Stats().Armor(), 20);
}

TEST_F(HostilePeer, TheMasterSendingEveryCallWithNastyValuesLeavesThisPlayerAloneAndTheGameRunning) {
    // The master has every right over its own character and the level's objects, but none over this player's.
    const Standing mine = StandingOf(Local());
    SendAll(m_master, Targets(m_master));
    EXPECT_EQ(StandingOf(Local()), mine);
    EXPECT_TRUE(Net().InRoom());
    TakeErrors(); // Unknown item bytes and the like are logged as they are dropped.
    RunSeconds(1);
}

/// The master controls its character, so its hits on this player count; but only as hard as a weapon can hit. A
/// sniper's shot to the head, the hardest that the catalog deals, lands; a claim far beyond it, or not a number, is
/// dropped.
TEST_F(HostilePeer, AHitLandsOnlyAsHardAsTheStrongestWeaponCanDealIt) {
    const auto hit = [this](float damage) {
        m_master.Call(Local().networkView->Id(), "TryApplyDamagePlayerFromSourceRPC",
                      {damage, k_mastersId, int64_t{0}, int32_t{0}, int64_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}});
        RunFrames(10);
    };
    const Standing before = StandingOf(Local());
    for (const float claim : {1e30f, 2500.0f, std::numeric_limits<float>::infinity(), -50.0f})
        hit(claim);
    EXPECT_EQ(StandingOf(Local()), before);

    const ItemConfig* sniper = Game::Config().entityLibary->TryGetItemConfigById("sniper");
    ASSERT_TRUE(sniper);
    const float toHead =
        sniper->As<WeaponConfig>()->damage *
        Body(Local()).Config().settings->characterBodyPartsDamageMultiplier->GetDamageMultiplierOfTagDetector(
            true, sniper, CharacterDamageTagDetector::PlayerBodyHead);
    ASSERT_LT(toHead, 2500);
    hit(toHead);
    EXPECT_NE(StandingOf(Local()), before);
}

} // namespace
} // namespace game
