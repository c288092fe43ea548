#include "game/character/core/api/character_handler.h"
#include "game/match/match_flow.h"
#include "game/world/zone/blue_zone_area.h"
#include "platform/audio/audio_source.h"

namespace game {
namespace {

using ZoneInMatch = MatchFlow;

TEST_F(ZoneInMatch, TheIslandsZoneStartsWithTheFightAndTellsThePlayerWhetherTheyAreInside) {
    Play("battle_royale");
    ASSERT_TRUE(BlueZoneArea::Exists());
    EXPECT_EQ(BlueZoneArea::Radius(), 86);
    EXPECT_EQ(BlueZoneArea::OriginArea().x, 0);
    EXPECT_EQ(BlueZoneArea::StagesBegun(), 1);

    ICharacterHandler& player = *Local().characterHandler;
    RunFrame();
    EXPECT_TRUE(player.InsideBlueArea.Value());
    // The wall hums from its stretch nearest the camera.
    const AudioSource& hum = *BlueZoneArea::Instance()->Object().FindChild("HumPivot/Hum")->Find<AudioSource>();
    EXPECT_TRUE(hum.IsEnabled() && hum.IsPlaying());
    EXPECT_NEAR(Distance(hum.Object().Position().WithY(0), BlueZoneArea::OriginArea().WithY(0)), 86, 0.5);

    // Moved far off, the circle leaves the player's camera outside.
    Transform& zone = BlueZoneArea::Instance()->Object();
    zone.SetPosition(zone.Position() + Vector3{400, 0, 0});
    RunFrame();
    EXPECT_FALSE(player.InsideBlueArea.Value());

    // Each client draws the same centres from the room's seed.
    const std::vector<Vector3> centres = BlueZoneArea::Instance()->TargetPoints();
    ASSERT_EQ(centres.size(), 4u);
    BlueZoneArea::Instance()->GenerateRandomTargetPoints();
    EXPECT_EQ(BlueZoneArea::Instance()->TargetPoints(), centres);
}

TEST_F(ZoneInMatch, WhoeverStandsOutsideLosesHealthATickAfterLeaving) {
    Play("battle_royale");
    ICharacterHandler& player = *Local().characterHandler;
    const float full = player.Stats().Health();
    Transform& zone = BlueZoneArea::Instance()->Object();
    zone.SetPosition(zone.Position() + Vector3{400, 0, 0});

    // The scan reaches each of the twenty records within a third of a second; the tick follows a second later.
    RunSeconds(0.95);
    EXPECT_EQ(player.Stats().Health(), full);
    RunSeconds(0.5);
    EXPECT_EQ(player.Stats().Health(), full - 1) << "the first stage's tick";
    RunSeconds(1);
    EXPECT_EQ(player.Stats().Health(), full - 2);

    // Back inside, the ticks stop.
    zone.SetPosition(zone.Position() - Vector3{400, 0, 0});
    RunSeconds(2);
    EXPECT_EQ(player.Stats().Health(), full - 2);
}

} // namespace
} // namespace game
