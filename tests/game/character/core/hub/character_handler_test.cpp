/*
 * Starts the practice range for each test and checks how a character's hub begins, reports deaths,
 * passes to a bot and steps its parts. Extra characters are instantiated from a start table, which
 * tests first spoil or extend entry by entry. A spawned character takes its identity only in later
 * frames, so those tests run frames before they look, while damage and calls sent to all copies
 * are checked straight away. Listeners go on before the action they watch, and collect into locals
 * of the test.
 */
#include "game/character/core/hub/character_handler.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "platform/input/input_injector.h"

namespace game {
namespace {

/// Characters on the practice range, which has no preparing countdown and no start weapon choice.
class HubTest : public MatchFlow {
protected:
    // The half second of play comes before any test body, so tests can use Local() and Dummy()
    // from their first line.
    HubTest() {
        Play("practice");
        RunSeconds(0.5);
    }

    // Gives a table that the hub accepts as it stands. The types count as much as the values:
    // numbers are written as uint8_t, and tests that want a refusal swap one entry for another
    // type or an unknown value.
    static NetworkTable StartTable(BotMode botMode, uint8_t id) {
        using namespace HashtableKeys;
        // Neither the lookup nor the packed byte is checked before use, so the configs must hold a
        // "glider" that has an id byte.
        const ItemConfig* glider = Game::Config().entityLibary->TryGetItemConfigById("glider");
        return {{k_CharacterData_BotMode, botMode},
                {k_CharacterData_Team, Team::BlueTeam},
                {k_CharacterData_Id, id},
                {k_CharacterData_InTeamId, uint8_t{0}},
                {k_CharacterData_CurrentRank, uint8_t{3}},
                {k_CharacterData_CurrentSkydiveGadgetSkinId,
                 *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(glider)}};
    }

    // The table travels as the single element of the instantiation data. The returned handler has
    // not started yet: run frames before reading its CharacterData().
    static CharacterHandler& Spawn(const NetworkTable& table) {
        GameObject* object = Net().Instantiate("CharacterScout", {4, 0, 4}, {}, {table});
        return object->Require<CharacterHandler>();
    }

    // Takes whichever character is last in the list at the time of the call, so the answer can
    // change when a test adds characters.
    static CharacterData& Dummy() { return *Gameplay().Characters().back()->CharacterData(); }

    // Goes straight to the victim's stats, with no message in between. A null source is passed on
    // as no attacker.
    static void Hit(CharacterData& victim, float damage, CharacterData* source) {
        Body(victim).Stats().TryApplyDamage(damage, source ? source->characterHandler.Get() : nullptr,
                                            CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                            DamageSourceType::Default);
    }

    /// Sends a call to the character's copies, as its owner does.
    template <class... Args>
    static void Tell(CharacterData& character, std::string_view name, const Args&... arguments) {
        // The argument types are deduced and sent as they are, which is why callers spell out
        // uint8_t and int64_t instead of passing plain numbers.
        Body(character).NetworkView().Call(name, To::All, arguments...);
    }
};

TEST_F(HubTest, AStartTableOfTheWrongShapeLeavesTheCharacterInert) {
    using namespace HashtableKeys;
    // Counted before the spawns, so the later comparison shows that none of the three refused
    // characters got a record.
    const size_t records = Gameplay().CharactersData().size();
    NetworkTable table = StartTable(BotMode::Dynamic, 20);
    // Each of the three tables has one bad entry and a distinct id, so a refusal can only come
    // from that entry: here text in place of a team.
    table.Set(k_CharacterData_Team, "blue");
    CharacterHandler& wrongTeam = Spawn(table);
    table = StartTable(BotMode::Dynamic, 21);
    // The looks of the weapons are a byte array, so a single byte has the wrong shape.
    table.Set(k_CharacterData_WeaponsData, uint8_t{1});
    CharacterHandler& wrongWeapons = Spawn(table);
    table = StartTable(BotMode::Dynamic, 22);
    table.Set(k_CharacterData_BotMode, uint8_t{7});
    CharacterHandler& unknownMode = Spawn(table);
    RunSeconds(0.5);

    EXPECT_EQ(Gameplay().CharactersData().size(), records);
    const uint8_t rifle = *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(
        Game::Config().entityLibary->TryGetItemConfigById("rifle"));
    // An item message can still reach a character that never started. It has to be ignored there,
    // or the storage checked below would hold a rifle.
    wrongTeam.NetworkView().Call("TryPushItemRPC", To::All, rifle, uint8_t{1}, uint8_t{0});
    RunFrames(2);
    for (CharacterHandler* inert : {&wrongTeam, &wrongWeapons, &unknownMode}) {
        EXPECT_EQ(inert->CharacterData(), nullptr);
        EXPECT_TRUE(inert->ItemsStorage().Items().empty()) << "no start items";
    }
}

TEST_F(HubTest, AStartWithoutATableEndsTheMatch) {
    // With no table at all the outcome is harsher than with a malformed one: an error is logged
    // and the match is asked to exit, where a bad entry only leaves the character inert.
    Net().Instantiate("CharacterScout", {4, 0, 4});
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("instantiation data")));
    EXPECT_TRUE(RunningMode()->RequestedForceExitFromCurrentGame());
}

TEST_F(HubTest, TheFirstFrameTakesTheIdentityAndTheWeaponsLooks) {
    using namespace HashtableKeys;
    NetworkTable table = StartTable(BotMode::Dynamic, 200);
    table.Set(k_CharacterData_NickName, "Gale");
    const WeaponConfig& rifle = *Game::Config().entityLibary->weapons[1];
    ASSERT_FALSE(rifle.Skins().empty());
    const uint8_t skin = *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(rifle.Skins().back());
    // One entry too few, one that names nothing, and one that names another weapon's skin.
    protocol::Bytes looks(Game::Config().entityLibary->weapons.size() - 1, 0);
    // The same byte is right at index 1 and wrong at index 2, because a skin counts only for the
    // weapon whose index it stands at.
    looks[1] = skin;
    looks[2] = skin;
    table.Set(k_CharacterData_WeaponsData, looks);
    CharacterHandler& bot = Spawn(table);
    RunFrames(2);

    ASSERT_NE(bot.CharacterData(), nullptr);
    // The id is sent as an unsigned byte and kept as a signed one: 200 - 256 = -56.
    EXPECT_EQ(bot.Id(), -56);
    EXPECT_EQ(bot.NickName(), "Gale");
    const StartCharacterData& start = bot.CharacterData()->startCharacterData;
    EXPECT_EQ(start.currentRankId, 3);
    EXPECT_TRUE(start.profileId.empty());
    // The list has one entry for each configured weapon even though the table was one short. An
    // entry without a valid skin uses the weapon's own id as its skin.
    ASSERT_EQ(start.repliciedWeapons.size(), Game::Config().entityLibary->weapons.size());
    EXPECT_EQ(start.repliciedWeapons[1].skinId, rifle.Skins().back()->entityId);
    for (const RepliciedWeaponData& weapon : start.repliciedWeapons)
        if (&weapon != &start.repliciedWeapons[1])
            EXPECT_EQ(weapon.skinId, weapon.weaponId);
}

TEST_F(HubTest, StartItemsArriveTwoFramesPerIdAfterTheStart) {
    std::optional<int> framesToItems;
    int frames = 0;
    // The storage can be reached only once the record exists, so the listener is attached from the
    // event that announces it. value_or keeps the frame of the first push when several start items
    // follow.
    Gameplay().OnAddedCharacterDataEvent.Add(this, [&](CharacterData& record) {
        record.characterHandler->ItemsStorage().OnPushItemEvent.Add(
            this, [&] { framesToItems = framesToItems.value_or(frames); });
    });
    Spawn(StartTable(BotMode::Dynamic, 3));
    // The push happens inside RunFrame, before the increment, so 8 means the ninth frame after the
    // spawn. The limit of 20 ends the loop if nothing arrives, and the empty optional then fails
    // the check.
    for (; frames < 20 && !framesToItems; ++frames)
        RunFrame();
    EXPECT_EQ(framesToItems, 8);
}

TEST_F(HubTest, DeathsAreAnnouncedWithTheirKillerAndClearTheKillersAssists) {
    // One death raises one of the two events: the kill event when there is a killer, the death
    // event when there is none. Both lists are kept to show that the other stays untouched.
    std::vector<std::pair<CharacterData*, CharacterData*>> kills;
    std::vector<CharacterData*> deaths;
    Runner().OnKilledActorByActorEvent.Add(this,
                                           [&](CharacterData& killed, CharacterData& killer, CharacterDamageTagDetector,
                                               const WeaponConfig*) { kills.emplace_back(&killed, &killer); });
    Runner().OnDiedActorEvent.Add(this,
                                  [&](CharacterData& died, CharacterDamageTagDetector) { deaths.push_back(&died); });
    CharacterData& dummy = Dummy();

    // Not enough to kill, so the dummy enters the assists of the local player and the damage
    // counter reads 10.
    Hit(dummy, 10, &Local());
    EXPECT_EQ(Local().assistToKillCharacters.size(), 1u);
    EXPECT_EQ(Local().CounterInGameDamage.Value(), 10);
    Kill(dummy, &Local());
    EXPECT_TRUE(Local().assistToKillCharacters.empty()) << "the victim is a kill, not an assist";
    EXPECT_THAT(kills, testing::ElementsAre(std::pair(&dummy, &Local())));
    EXPECT_TRUE(deaths.empty());
    // The dummy has to come back to life before it can die a second time, now without a killer.
    ASSERT_TRUE(RunUntil([&] { return !dummy.characterHandler->Stats().IsDead(); }, 10));

    Kill(dummy, nullptr);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_THAT(deaths, testing::ElementsAre(&dummy));
    EXPECT_TRUE(RunUntil([&] { return Body(dummy).DeadBodyIsHidden.Value(); }, 4)) << "once the body has dissolved";
    ASSERT_NE(Body(dummy).Ragdoll(), nullptr);
    EXPECT_FALSE(Body(dummy).Ragdoll()->IsEnabled()) << "a body no one sees no longer falls";
}

TEST_F(HubTest, MessagesThatNameAnUnknownCharacterAreNotCountedAsAKill) {
    std::vector<CharacterData*> deaths;
    int kills = 0;
    Runner().OnDiedActorEvent.Add(this,
                                  [&](CharacterData& died, CharacterDamageTagDetector) { deaths.push_back(&died); });
    Runner().OnKilledActorByActorEvent.Add(this, [&] { ++kills; });
    const auto dummyNumber = static_cast<uint8_t>(Dummy().id);
    constexpr uint8_t k_nobody = 99;
    constexpr uint8_t k_chest = 1;

    // An unknown victim voids the whole message, even when the killer is known, as in the next
    // call. No frames are needed before the checks, since the sender's own copy runs the call at
    // once.
    Tell(Dummy(), "OnDiedPlayerMessageRPC", k_nobody, int64_t{0}, k_chest);
    Tell(Dummy(), "OnKilledPlayerByPlayerMessageRPC", k_nobody, dummyNumber, int64_t{0}, k_chest, uint8_t{0});
    EXPECT_TRUE(deaths.empty());
    Tell(Dummy(), "OnKilledPlayerByPlayerMessageRPC", dummyNumber, k_nobody, int64_t{0}, k_chest, uint8_t{0});
    EXPECT_THAT(deaths, testing::ElementsAre(&Dummy())) << "an unknown killer makes a death without one";
    EXPECT_EQ(kills, 0);
}

TEST_F(HubTest, APlayersCharacterHandedToABotSaysSoOnce) {
    // Both characters report into one list, so the single entry expected at the end also proves
    // that the dummy stayed silent.
    std::vector<BotMode> changes;
    Body(Local()).OnBotModeChangedEvent.Add(this, [&](ICharacterHandler&, BotMode mode) { changes.push_back(mode); });
    Body(Dummy()).OnBotModeChangedEvent.Add(this, [&](ICharacterHandler&, BotMode mode) { changes.push_back(mode); });

    Body(Dummy()).SetBotMode(BotMode::Dynamic);
    EXPECT_TRUE(changes.empty()) << "a training bot stays one";
    Body(Local()).SetBotMode(BotMode::Dynamic);
    EXPECT_THAT(changes, testing::ElementsAre(BotMode::Dynamic));
    EXPECT_FALSE(Body(Local()).IsLocalUser());
    EXPECT_TRUE(Body(Local()).IsDynamicBot());
}

TEST_F(HubTest, EachFrameReadsInputFirstAndEndsWithTheCharactersLatestState) {
    CharacterHandler& me = Body(Local());
    me.Teleport({2, 0, 3}, {});
    std::string steps;
    Vector3 noted;
    me.InputManager().OnInputUpdated.Add(this, [&] { steps += 'i'; });
    // The position is noted inside the event, so the record must already be up to date when the
    // event fires, not merely by the end of the frame.
    me.OnPostUpdateEvent.Add(this, [&] {
        steps += 'p';
        noted = Local().latestWorldPosition;
    });
    RunFrames(3);
    EXPECT_EQ(steps, "ipipip");
    EXPECT_NEAR(noted.x, me.Root().Position().x, 1e-4);
    EXPECT_NEAR(noted.z, me.Root().Position().z, 1e-4);
}

TEST_F(HubTest, ASlotKeyWhileBuildingLeavesBuildingWithThatSlotInHand) {
    CharacterHandler& me = Body(Local());
    ICharacterInventorySlots& slots = me.InventorySlots();
    ASSERT_GE(slots.SlotsItems().size(), 2u) << "the range hands out more than one weapon";
    InputInjector user;
    // Digit keys count from 1 and slots from 0, so Digit2 selects index 1.
    user.Tap(Key::Digit2);
    RunFrames(2);
    ASSERT_EQ(slots.IndexOfCurrentActiveSlot.Value(), 1);
    ASSERT_TRUE(me.BuildingSystemManager()->TrySetPreviewPlaceIndexAndSwitchBuldingMode(0));
    ASSERT_EQ(slots.IndexOfCurrentActiveSlot.Value(), -1) << "building empties the hands";

    // Slot 1 was held before building, so ending on index 0 shows that the key's choice won over a
    // return to the earlier weapon.
    user.Tap(Key::Digit1);
    RunFrames(2);
    EXPECT_FALSE(me.BuildingMode.Value());
    EXPECT_EQ(slots.IndexOfCurrentActiveSlot.Value(), 0) << "the slot asked for, not the one held before building";
}

// The parts that only the hub steps: the others are asked for by the movement, the animator and the gestures too.
TEST_F(HubTest, ACharacterWithoutRecoilOrAimAssistLivesAndDiesWithoutThem) {
    // A target of the range, which has no mind of its own to ask for them.
    CharacterHandler& bare = Spawn(StartTable(BotMode::Static, 23));
    GameObject& body = bare.Object();
    // The tag argument lets the lambda deduce which interface to look for. The interface itself
    // cannot be destroyed, hence the cast to Component, which throws if the part is not one. Parts
    // on inactive objects are found too.
    const auto remove = [&body]<typename Part>(std::type_identity<Part>) {
        Part* part = body.FindInDescendants<Part>(Inactive::Include);
        ASSERT_NE(part, nullptr);
        dynamic_cast<Component&>(*part).Destroy();
    };
    // Removed before any frame has run, so the hub also has to start without these parts.
    remove(std::type_identity<IWeaponRecoil>());
    remove(std::type_identity<IAimAssist>());
    RunSeconds(1);
    ASSERT_NE(bare.CharacterData(), nullptr);
    // Far more than a character can take, so one hit kills; the second that follows steps the dead
    // body without the parts as well.
    Hit(*bare.CharacterData(), 1e6f, &Local());
    RunSeconds(1);
    EXPECT_TRUE(bare.Stats().IsDead());
}

TEST_F(HubTest, RigPointsAreFoundByTheExactNameOfTheirType) {
    const RigPoints& points = *Body(Local()).RigPoints();
    const Transform* hand = points.TryGetPivot("RHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Object().Name(), "RHand");
    EXPECT_EQ(points.TryGetPivot("rhand"), nullptr);
    EXPECT_EQ(points.TryGetPivot("Tail"), nullptr);
    // One name contains the other, so a search by part of a name could mix the two up.
    EXPECT_NE(points.TryGetPivot("UpHead"), points.TryGetPivot("Head"));
}

} // namespace
} // namespace game
