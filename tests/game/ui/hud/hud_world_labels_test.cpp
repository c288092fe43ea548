/*
 * Plays real matches and checks what the HUD draws over things in the world: health bars, names
 * and markers. The fixtures start the match in their constructors, so a test begins with a running
 * level. It then changes a character, a loot box or the plain fields of Target, runs frames or
 * calls the bar, and reads back alpha, fill, text, scale or position. A bar has two alphas: the
 * content alpha follows hits and time, the main alpha follows place and distance.
 */
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_stats.h"
#include "game/core/network/string_stable_hash.h"
#include "game/match/match_flow.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/hud/markers/character_markers.h"
#include "game/ui/hud/markers/health_bars.h"
#include "game/world/api/damage_receiver.h"
#include "game/world/loot/loot_box.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/scene/template.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

/// An object of the world that takes hits, standing where the test puts it.
struct Target final : Tracked, IHealthReceiver {
    // Health over initial health is the fill, so 40 of 100 fills 0.4. The defaults make a full
    // bar, which stays hidden, so tests lower the health first to see it.
    float health = 100;
    float initial = 100;
    // Pixels in x and y; z is positive in front of the camera and negative behind it. The default
    // is the middle of the display that Labels installs.
    Vector3 screen{640, 360, 5};
    Vector3 world{0, 0, 0};
    bool visible = true;

    float Health() const override { return health; }
    float InitialHealthPoints() const override { return initial; }
    Vector3 ScreenPosition() const override { return screen; }
    Vector3 WorldPosition() const override { return world; }
    bool IsVisibleAnyCamera() const override { return visible; }
};

// Finds a T anywhere below the HUD screen, switched off or not. The HUD has to contain one, since
// the result is dereferenced.
template <typename T>
T& OnHud() {
    return *UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<T>(Inactive::Include);
}

class Labels : public MatchFlow {
protected:
    // Names are placed only where something draws them.
    explicit Labels(const std::string& mode = "practice") {
        // Installed before Play, so the match has something to draw on from the start. The size
        // also makes 640, 360 the middle.
        InstallService<Display>(DisplayOptions{.width = 1280, .height = 720, .offscreen = true});
        Play(mode);
        QuietBots();
        RunSeconds(1);
    }

    static std::vector<CharacterData*> Others() {
        std::vector<CharacterData*> others = Gameplay().CharactersData();
        std::erase_if(others, [](const CharacterData* one) { return one->isLocalUser; });
        return others;
    }

    // Takes a bar for m_target after putting it 3 units from the player, well within the 10 units
    // where distance does not dim a bar.
    HealthBarUI& TakeBar() {
        m_target.world = Body(Local()).Root().Position() + Vector3{3, 0, 0};
        WorldHealthBar* bar = TakeWorldHealthBar(m_target);
        // Throws because GoogleTest's fatal assertions return without a value and so fit only
        // functions that return void.
        if (!bar)
            throw std::runtime_error("the level has no health bars");
        return dynamic_cast<HealthBarUI&>(*bar);
    }

    Target m_target;
};

TEST_F(Labels, ABarShowsOnlyAfterALocalHitStaysForItsDelayThenFades) {
    HealthBarUI& bar = TakeBar();
    EXPECT_EQ(bar.ContentAlpha(), 0);
    m_target.health = 70;
    m_target.screen = {-50, 360, 5};
    bar.UpdateHPBar(m_target, false);
    EXPECT_FALSE(bar.Object().FindChild("Content")->IsActiveSelf());
    EXPECT_EQ(bar.ContentAlpha(), 0);

    bar.UpdateHPBar(m_target, true);
    EXPECT_TRUE(bar.Object().FindChild("Content")->IsActiveSelf());
    EXPECT_EQ(bar.ContentAlpha(), 1);
    m_target.screen = {640, 360, 5};
    RunSeconds(2.8);
    EXPECT_EQ(bar.ContentAlpha(), 1);
    RunSeconds(0.7);
    EXPECT_GT(bar.ContentAlpha(), 0);
    EXPECT_LT(bar.ContentAlpha(), 1);
    // A second hit during the fade starts it over.
    bar.UpdateHPBar(m_target, true);
    EXPECT_EQ(bar.ContentAlpha(), 1);
    RunSeconds(4.2);
    EXPECT_EQ(bar.ContentAlpha(), 0);
}

// The alpha is 1 - (d * d - 100) / 49, held between 0 and 1. At 5 units the bracket is negative,
// giving 1; at 11 it is 21, giving about 0.57; at 12.3 it is 51.29, more than 49, giving 0.
TEST_F(Labels, ABarFadesWithTheSquaredDistanceBeyondTenUnits) {
    HealthBarUI& bar = TakeBar();
    m_target.health = 50;
    bar.UpdateHPBar(m_target, true);
    const Vector3 me = Body(Local()).Root().Position();
    struct Case {
        float distance;
        float alpha;
    };
    for (const Case c : {Case{5, 1}, Case{11, 1 - 21.0f / 49}, Case{12.3f, 0}}) {
        m_target.world = me + Vector3{c.distance, 0, 0};
        RunFrames(1);
        EXPECT_NEAR(bar.MainAlpha(), c.alpha, 0.01f) << c.distance;
    }
}

TEST_F(Labels, ABarAtFullHealthIsHiddenAndOnlyItsOwnObjectUpdatesIt) {
    HealthBarUI& bar = TakeBar();
    m_target.health = 40;
    bar.UpdateHPBar(m_target, true);
    Target other;
    other.health = 10;
    // This object's 10 of 100 would fill 0.1, but the bar was taken for m_target and must keep
    // 0.4.
    bar.UpdateHPBarValue(other);
    EXPECT_NEAR(bar.Object().FindChild("Content/Fill")->Find<Image>()->FillAmount(), 0.4f, 1e-4f);
    m_target.health = 100;
    // Full health outranks the hit: the flag is true, yet the bar goes to 0 without a single frame
    // run for a fade.
    bar.UpdateHPBar(m_target, true);
    bar.UpdateHPBarValue(m_target);
    EXPECT_EQ(bar.ContentAlpha(), 0);
}

TEST_F(Labels, ABarOffScreenOrBehindTheCameraIsTransparentAndOneInNoCamerasSightIsLeftAsItWas) {
    HealthBarUI& bar = TakeBar();
    m_target.health = 50;
    bar.UpdateHPBar(m_target, true);
    RunFrames(1);
    ASSERT_EQ(bar.MainAlpha(), 1);
    EXPECT_EQ(bar.Object().Position(), (Vector3{640, 360, 0}));
    const Vector2 screen{float(Service<Screen>().Width()), float(Service<Screen>().Height())};
    // Past the left edge, behind the camera, above the top and past the right edge. The second
    // point is mid-screen, so its negative z alone must hide the bar.
    for (const Vector3 point : {Vector3{-50, 360, 5}, Vector3{640, 360, -5}, Vector3{640, screen.y + 40, 5},
                                Vector3{screen.x + 40, 360, 5}}) {
        m_target.screen = point;
        RunFrames(1);
        EXPECT_EQ(bar.MainAlpha(), 0) << point.x << " " << point.y << " " << point.z;
        m_target.screen = {600, 300, 5};
        RunFrames(1);
        EXPECT_EQ(bar.MainAlpha(), 1);
        EXPECT_EQ(bar.Object().Position(), (Vector3{600, 300, 0}));
    }
    // Seen by no camera, it keeps its place and its look.
    m_target.visible = false;
    // Either change alone would make a seen bar transparent: the point is off the left edge, and
    // 20 units is beyond the fade. An alpha of 1 shows that neither was applied.
    m_target.screen = {-50, 360, 5};
    m_target.world = Body(Local()).Root().Position() + Vector3{20, 0, 0};
    RunFrames(1);
    EXPECT_EQ(bar.MainAlpha(), 1);
    EXPECT_EQ(bar.Object().Position(), (Vector3{600, 300, 0}));
}

TEST_F(Labels, ABoxThatThePlayerHitsTakesOneBarForItsHealthAndGivesItBackWhenItOpens) {
    LootBox& box = *World::Get().Find<LootBox>();
    const auto hit = [&](float damage) {
        return box.TryApplyDamage(WeaponHit{.damage = damage,
                                            .source = &Local(),
                                            .point = box.Position() + Vector3{0, 0.4f, 0},
                                            .normal = {0, 0, 1},
                                            .colliderTagHashCode = StringStableHash::ComputeStableHash("Metal")});
    };
    // Counts only bars active in the scene, so those waiting unused in the pool are left out.
    const auto shownBars = [] {
        std::vector<HealthBarUI*> bars = World::Get().FindAll<HealthBarUI>();
        std::erase_if(bars, [](const HealthBarUI* bar) { return !bar->Object().IsActiveInHierarchy(); });
        return bars;
    };
    ASSERT_TRUE(shownBars().empty());
    ASSERT_TRUE(hit(100));
    ASSERT_EQ(shownBars().size(), 1u);
    HealthBarUI& bar = *shownBars().front();
    EXPECT_EQ(bar.ContentAlpha(), 1);
    const Image& fill = bar.Object().FindChild("Content/Fill")->Require<Image>();
    // The box starts with 255 health: 100 damage leaves 155, and the next 50 leave 105. The same
    // fill is read both times, so the second hit has to reach the same bar.
    EXPECT_NEAR(fill.FillAmount(), 155.0f / 255, 1e-4f);
    ASSERT_TRUE(hit(50));
    EXPECT_EQ(shownBars().size(), 1u) << "one bar for each box";
    EXPECT_NEAR(fill.FillAmount(), 105.0f / 255, 1e-4f);

    box.OpenLootBoxByActor(Body(Local()));
    RunFrames(1);
    EXPECT_TRUE(shownBars().empty());
}

TEST_F(Labels, ASecondPoolOfBarsDestroysItselfAndBarsStillComeFromTheFirst) {
    IWorldHealthBars* first = HealthBars::Instance();
    ASSERT_TRUE(first);
    // A Ref turns false once its object is destroyed, so it can still be tested after the pool has
    // removed itself.
    const Ref<GameObject> second{&InstantiateYaml(
        "{rect: {}, HealthBars: {healthBarsPool: .}, GameObjectPool: {root: ., template: WorldHealthBar}}")};
    RunFrames(1);
    EXPECT_FALSE(second) << "the second pool is gone";
    EXPECT_EQ(HealthBars::Instance(), first);
    ASSERT_TRUE(TakeWorldHealthBar(m_target));
}

TEST_F(Labels, EveryOtherPlayerHasANameWhoseTextFollowsItsDamageAndNoMarkersOutsideTheirModes) {
    const std::vector<CharacterData*> others = Others();
    ASSERT_FALSE(others.empty());
    PlayersNickNamesDisplay& names = OnHud<PlayersNickNamesDisplay>();
    EXPECT_EQ(names.TrackedCount(), others.size());
    EXPECT_EQ(OnHud<EnemyMarkersDisplay>().TrackedCount(), 0u);
    EXPECT_EQ(OnHud<TeammateMarkersDisplay>().TrackedCount(), 0u);

    CharacterData& target = *others.front();
    ICharacterStats& stats = Body(target).Stats();
    ASSERT_EQ(stats.Armor(), 0);
    // The damage is worked out from the current health to leave 57.6. The label cuts off the
    // fraction and reads 57, where rounding would give 58.
    stats.TryApplyDamage(stats.Health() - 57.6f, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                         DamageSourceType::Default);
    RunFrames(1);
    const GameObject* label = names.LabelOf(target);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Find<Label>()->Text(), target.nickName + " HP[57] ARM[0]");
}

TEST_F(Labels, NamesShrinkWithDistanceAndOneThatWouldCoverANearerOneStaysHidden) {
    const std::vector<CharacterData*> others = Others();
    ASSERT_GE(others.size(), 3u);
    ILocalCamera& camera = *Body(Local()).LocalCamera();
    const Transform& eye = camera.Camera().Object();
    // The camera's forward is flattened and brought back to unit length, so that 7, 11 and 20
    // below are distances along the ground however the camera tilts.
    const Vector3 ahead = Vector3{eye.Forward().x, 0, eye.Forward().z}.Normalized();
    const Vector3 right = Cross(Vector3::Up(), ahead);
    const Vector3 ground = Body(Local()).Root().Position();
    // Two stand nearly in line, one behind the other, on the side of the shoulder that the camera looks over, so that
    // the player's own character hides neither; a third stands far off beyond them.
    CharacterData& near = *others[0];
    CharacterData& behind = *others[1];
    CharacterData& far = *others[2];
    // Sideways over ahead tells roughly where each appears: 1.4 / 7 = 0.2 and 2.6 / 11 = 0.24
    // nearly coincide, while 14 / 20 = 0.7 keeps the third clear of them.
    Body(near).Teleport(ground + ahead * 7 + right * 1.4f, Quaternion::Identity());
    Body(behind).Teleport(ground + ahead * 11 + right * 2.6f, Quaternion::Identity());
    Body(far).Teleport(ground + ahead * 20 + right * 14, Quaternion::Identity());
    RunFrames(3);
    PlayersNickNamesDisplay& names = OnHud<PlayersNickNamesDisplay>();
    // All three must be in plain sight first; otherwise a name could be hidden by an obstacle, and
    // the test would say nothing about overlap.
    for (const CharacterData* one : {&near, &behind, &far})
        ASSERT_TRUE(names.IsVisibleAsNearestWithObstacles(camera, *one->characterHandler)) << one->nickName;

    const auto label = [&](const CharacterData& one) -> Label& { return *names.LabelOf(one)->Find<Label>(); };
    const auto scale = [&](const CharacterData& one) { return names.LabelOf(one)->LocalScale().x; };
    const Rect nearBox = RectTransform::Of(*names.LabelOf(near)).ScreenRect();
    const Rect behindBox = RectTransform::Of(*names.LabelOf(behind)).ScreenRect();
    ASSERT_TRUE(nearBox.Overlaps(behindBox)) << "the two names should stand in each other's way";
    EXPECT_TRUE(label(near).IsEnabled());
    EXPECT_FALSE(label(behind).IsEnabled()) << "a farther name never covers a nearer one";
    EXPECT_TRUE(label(far).IsEnabled());
    EXPECT_LT(scale(far), scale(near));
    EXPECT_LT(scale(far), 1.0f);

    // Once the nearer one steps aside, the other shows again.
    Body(near).Teleport(ground + ahead * 7 + right * 6, Quaternion::Identity());
    RunFrames(3);
    EXPECT_TRUE(label(near).IsEnabled());
    EXPECT_TRUE(label(behind).IsEnabled());
}

TEST_F(Labels, ANameOverACharacterAtTheEdgeOfTheViewStaysWholeOnScreen) {
    const std::vector<CharacterData*> others = Others();
    ASSERT_FALSE(others.empty());
    CharacterData& other = *others.front();
    ILocalCamera& camera = *Body(Local()).LocalCamera();
    const Camera& view = camera.Camera();
    const Screen& screen = Service<Screen>();
    PlayersNickNamesDisplay& names = OnHud<PlayersNickNamesDisplay>();
    struct Case {
        const char* edge;
        Vector2 point;
    };
    const float width = float(screen.Width());
    const float height = float(screen.Height());
    for (const Case& edge : {Case{"left", {4, height / 2}}, Case{"right", {width - 4, height / 2}},
                             Case{"top", {width / 2, height - 4}}}) {
        // Stand the character so that the point around its head lies just inside that edge of the view.
        const Ray ray = view.ScreenPointToRay(edge.point);
        const Vector3 head = ray.origin + ray.direction * 8;
        ICharacterHandler& body = Body(other);
        // Teleport places the root, so the offset from root to head is taken off to bring the head
        // point onto the ray.
        const Vector3 lift = body.AroundHeadPoint().Position() - body.Root().Position();
        body.Teleport(head - lift, Quaternion::Identity());
        RunFrames(3);
        GameObject& object = *names.LabelOf(other);
        Label& label = *object.Find<Label>();
        ASSERT_TRUE(label.IsEnabled()) << edge.edge;
        // The object's position is the middle of the name's lower edge: half the scaled width
        // reaches to each side, and the scaled height goes up from y.
        const float half = label.PreferredSize(Axis::Horizontal) * object.WorldScale().x / 2;
        const Vector3 at = object.Position();
        EXPECT_GE(at.x - half, 0) << edge.edge;
        EXPECT_LE(at.x + half, width) << edge.edge;
        EXPECT_GE(at.y, 0) << edge.edge;
        EXPECT_LE(at.y + RectTransform::Of(object).Height() * object.WorldScale().y, height) << edge.edge;
    }
}

class TeamLabels : public Labels {
protected:
    TeamLabels() : Labels("team_royale") {}
};

TEST_F(TeamLabels, TeammatesHaveMarkersThatAShowingAfterAHidingMakesAfresh) {
    const auto mates =
        std::ranges::count_if(Others(), [](const CharacterData* one) { return one->team == Local().team; });
    ASSERT_GT(mates, 0);
    TeammateMarkersDisplay& markers = OnHud<TeammateMarkersDisplay>();
    EXPECT_EQ(markers.TrackedCount(), size_t(mates));
    // Hiding drops the markers at once, before any frame; showing them again is given a frame to
    // make new ones.
    markers.Object().SetActive(false);
    EXPECT_EQ(markers.TrackedCount(), 0u);
    markers.Object().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(markers.TrackedCount(), size_t(mates));
}

/// The tutorial, the one mode with marks over what the player may shoot.
class TutorialLabels : public MatchFlow {
protected:
    TutorialLabels() {
        // Set before the search, because it is what turns a search for a duel into the tutorial
        // mode that the first test asserts.
        Profile().tutorialNeed = true;
        Search("duel");
        WaitForFight();
    }
};

TEST_F(TutorialLabels, EachBotThatMayBeShotHasAMarkThatGoesWhenItDies) {
    ASSERT_EQ(RunningMode()->id, "tutorial");
    EnemyMarkersDisplay& markers = OnHud<EnemyMarkersDisplay>();
    EXPECT_EQ(markers.TrackedCount(), 0u);
    StartSequence(*this, RunningMode()->SpawnAndInitBots(true));
    RunSeconds(1);
    const std::vector<CharacterData*> enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    EXPECT_EQ(markers.TrackedCount(), enemies.size());
    Kill(*enemies.front(), &Local());
    RunFrames(2);
    EXPECT_EQ(markers.TrackedCount(), enemies.size() - 1);
    EXPECT_EQ(markers.LabelOf(*enemies.front()), nullptr);
}

TEST_F(TutorialLabels, ABotsNameReadsItsRealHealthFromItsFirstFrameAndAgainOnceItIsRevived) {
    StartSequence(*this, RunningMode()->SpawnAndInitBots(true));
    // One frame and no more, since the name has to be right on its first.
    RunFrames(1);
    const std::vector<CharacterData*> enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    CharacterData& bot = *enemies.front();
    const PlayersNickNamesDisplay& names = OnHud<PlayersNickNamesDisplay>();
    const auto text = [&] { return names.LabelOf(bot)->Find<Label>()->Text(); };
    const auto reads = [&] {
        const ICharacterStats& stats = Body(bot).Stats();
        return fmt::format("{} HP[{}] ARM[{}]", bot.nickName, int(stats.Health()), int(stats.Armor()));
    };
    ASSERT_GT(Body(bot).Stats().Health(), 0);
    EXPECT_EQ(text(), reads());

    ICharacterStats& stats = Body(bot).Stats();
    stats.TryApplyDamage(30, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr, DamageSourceType::Default);
    RunFrames(1);
    ASSERT_EQ(text(), reads());
    // Health rises here with no hit, so a name refreshed by damage alone would keep the lower
    // number.
    stats.TryRevive(true, true);
    RunFrames(1);
    EXPECT_EQ(text(), reads()) << "a revive restores the health without a hit";
}

} // namespace
} // namespace game
