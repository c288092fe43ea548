/*
 * Checks the customizable HUD layout, first as plain records and then through the editor screen.
 * The record tests cover the realigning of a stored list to the initial one and the JSON round
 * trip. The editor tests open the screen from the lobby, drag proxies by injected touches, press
 * the panel's buttons and compare what the proxies show with the manager's copies: Initial holds
 * the authored layout, Saved the stored one, and Runtime is compared with it after a save or a
 * discard. A restart replaces the world, so tests that restart call Open again and look their
 * proxies up anew, keeping only plain values such as positions from before.
 */
#include "game/app/api/game_core_handle.h"
#include "game/app/api/session.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/layout/hud_entity.h"
#include "game/ui/hud/layout/hud_manager.h"
#include "game/ui/hud/layout/hud_settings_screen.h"
#include "platform/assets/codecs.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/slider.h"

namespace game {
namespace {

// Sets just the id and x, which is enough to tell entries apart; y is 0 and the other fields keep
// their defaults.
HUDEntitySettings Entry(std::string id, float x) {
    return {.id = std::move(id), .anchoredPosition = {x, 0}};
}

// Keeps the order and any duplicates, so comparing two results checks the sequence as well as the
// set of ids.
std::vector<std::string> Ids(const HUDSettings& settings) {
    std::vector<std::string> ids;
    for (const HUDEntitySettings& entry : settings.Entities)
        ids.push_back(entry.id);
    return ids;
}

// Realign changes the saved list in place until it has the ids of the initial list in the same
// order. A stored entry keeps its values under its id: a saved list of just Aim at 20 becomes Jump
// 1, Aim 20, Pause 3, where Jump and Pause come from the initial list.
TEST(HUDLayoutRecord, AStoredSavedListIsRealignedToInitialById) {
    struct Case {
        const char* name;
        std::vector<HUDEntitySettings> saved;
        std::vector<float> expectedX;
    };
    const HUDSettings initial{{Entry("Jump", 1), Entry("Aim", 2), Entry("Pause", 3)}};
    const std::vector<Case> cases = {
        {"in step", {Entry("Jump", 10), Entry("Aim", 20), Entry("Pause", 30)}, {10, 20, 30}},
        {"reordered", {Entry("Pause", 30), Entry("Jump", 10), Entry("Aim", 20)}, {10, 20, 30}},
        {"one missing takes its initial", {Entry("Aim", 20)}, {1, 20, 3}},
        {"an unknown one is dropped", {Entry("Ghost", 9), Entry("Jump", 10)}, {10, 2, 3}},
        {"empty", {}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        HUDSettings saved{c.saved};
        HUDManager::Realign(initial, saved);
        EXPECT_EQ(Ids(saved), Ids(initial)) << c.name;
        // Bounded by both sizes, because the id check above does not stop the test and a list that
        // came out too short must not be read past its end.
        for (size_t i = 0; i < c.expectedX.size() && i < saved.Entities.size(); ++i)
            EXPECT_EQ(saved.Entities[i].anchoredPosition.x, c.expectedX[i]) << c.name;
    }
}

// The key names are the stored format, so renaming a field would lose that value from layouts
// already written.
TEST(HUDLayoutRecord, IsWrittenWithTheKeysOfTheLayoutFile) {
    HUDSettings settings{{{.id = "slot_2", .anchoredPosition = {12.5f, -4}, .scale = 1.25f, .slotEntity = true}}};
    const std::string json = ToJson(settings);
    // The quotes are part of the search, so a key matches by its whole name and not as a piece of
    // a longer one.
    for (const char* key : {"\"Entities\"", "\"id\"", "\"anchoredPosition\"", "\"x\"", "\"y\"", "\"scale\"",
                            "\"slotEntity\"", "\"isInsideSlotsGroup\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    HUDSettings read;
    FromJson(json, read);
    ASSERT_EQ(read.Entities.size(), 1u);
    EXPECT_EQ(read.Entities[0].id, "slot_2");
    // Exact comparison is fine here, since 12.5 and 1.25 have exact binary forms.
    EXPECT_EQ(read.Entities[0].anchoredPosition.x, 12.5f);
    EXPECT_EQ(read.Entities[0].scale, 1.25f);
    EXPECT_TRUE(read.Entities[0].slotEntity);
}

/// The layout editor, opened in the lobby as the settings open it.
class HudEditor : public GameTest {
protected:
    HudEditor() { Open(); }

    // Also called by tests after a Restart, to bring the new world to the same starting point. The
    // waits give the lobby and then the screen time to settle before a proxy is touched.
    void Open() {
        LaunchToLobby();
        RunSeconds(1);
        UI().Show<IHUDSettingsScreen>(true).Bind();
        RunSeconds(0.5);
    }

    // The UI manager hands out the interface. The cast to a reference throws if another class
    // stands behind it, so a wrong screen cannot go unnoticed.
    static HUDSettingsScreen& Editor() {
        return dynamic_cast<HUDSettingsScreen&>(UI().ComponentOf<IHUDSettingsScreen>());
    }
    // Asked for on each call and not kept, so the same helper serves before and after a Restart.
    static HUDManager& Manager() { return Game::CoreHandle().HUDManager(); }
    // Includes inactive objects, because FireLeft is looked up while it is hidden. An unknown id
    // throws, as there is no proxy to return a reference to. The reference belongs to the current
    // world and must not be used after a Restart.
    static HUDEntityCustomizable& Proxy(std::string_view name) {
        for (HUDEntityCustomizable* proxy :
             Editor().Object().FindAllInDescendants<HUDEntityCustomizable>(Inactive::Include))
            if (proxy->ActualId() == name)
                return *proxy;
        throw std::runtime_error("no such proxy");
    }
    static Vector2 Centre(const Component& component) {
        return RectTransform::Of(component.Object()).ScreenRect().Center();
    }
    // The path goes through ActiveParent, so a button is found only while the panel is shown in
    // full. While the panel is dimmed it hangs under NotActiveParent instead.
    static Button& EditorButton(std::string_view name) {
        return *Editor().Object().FindChild(fmt::format("ActiveParent/Controller/{}", name))->Find<Button>();
    }

    // Moves the touch in four equal steps with a frame after each, so the screen sees a drag and
    // not a jump. For {-200, 120} the offsets are {-50, 30}, {-100, 60}, {-150, 90} and {-200,
    // 120}.
    void Drag(const Component& component, Vector2 by) {
        // The injector is of one world, and a restart makes another.
        InputInjector user;
        // Taken once before the touch, since the proxy's own centre moves along during the drag.
        const Vector2 from = Centre(component);
        user.TouchDown(0, from);
        RunFrames(1);
        for (int step = 1; step <= 4; ++step) {
            user.TouchMove(0, from + by * (step / 4.0f));
            RunFrames(1);
        }
        user.TouchUp(0, from + by);
        RunFrames(2);
    }
    void Press(std::string_view name) {
        InputInjector user;
        user.Click(Centre(EditorButton(name)));
        RunFrames(3);
    }
};

// Equal id lists mean the three copies also agree in order.
TEST_F(HudEditor, EveryProxyIsRecordedOnceInAllThreeCopiesWithItsAuthoredPlace) {
    const HUDSettings& initial = Manager().InitialSettings();
    ASSERT_FALSE(initial.Entities.empty());
    EXPECT_EQ(Ids(Manager().SavedSettings()), Ids(initial));
    EXPECT_EQ(Ids(Manager().RuntimeSettings()), Ids(initial));
    std::vector<std::string> ids = Ids(initial);
    // Sorting brings equal ids next to each other, so finding no equal neighbours proves that each
    // id occurs once.
    std::ranges::sort(ids);
    EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());
    const HUDEntityCustomizable& jump = Proxy("Jump");
    const HUDEntitySettings& entry = Manager().GetOrCreateSettingsOfEntity(jump, HUDManager::eSettingsType::Initial);
    EXPECT_EQ(entry.anchoredPosition.ToVector(), jump.AnchoredPosition());
    EXPECT_EQ(entry.scale, 1);
}

// The new place has to reach both Saved and Runtime, survive the restart and leave Initial at the
// authored place, or a later reset would have nothing to go back to.
TEST_F(HudEditor, ADraggedButtonIsSavedAndStandsThereAfterARestart) {
    HUDEntityCustomizable& jump = Proxy("Jump");
    const Vector2 before = jump.AnchoredPosition();
    Drag(jump, {-200, 120});
    const Vector2 moved = jump.AnchoredPosition();
    // Guards the later comparisons: had the drag not moved the button, they would hold without
    // proving anything.
    EXPECT_GT(Distance(moved, before), 100);
    // Nothing is stored before the save.
    EXPECT_EQ(Manager().GetOrCreateSettingsOfEntity(jump, HUDManager::eSettingsType::Saved).anchoredPosition.ToVector(),
              before);
    Press("Save");
    EXPECT_FALSE(UI().IsShown<IHUDSettingsScreen>());
    for (const auto type : {HUDManager::eSettingsType::Saved, HUDManager::eSettingsType::Runtime})
        EXPECT_EQ(Manager().GetOrCreateSettingsOfEntity(jump, type).anchoredPosition.ToVector(), moved);

    Restart();
    Open();
    // The old reference died with the previous world, so the proxy is looked up again; the
    // position was copied and is still good.
    EXPECT_EQ(Proxy("Jump").AnchoredPosition(), moved);
    EXPECT_EQ(Manager()
                  .GetOrCreateSettingsOfEntity(Proxy("Jump"), HUDManager::eSettingsType::Initial)
                  .anchoredPosition.ToVector(),
              before);
}

// Leaves the editor in two ways, by the Discard button and by going back, and neither may store
// the drag.
TEST_F(HudEditor, DiscardAndBackLeaveTheStoredLayoutAsItWas) {
    HUDEntityCustomizable& aim = Proxy("Aim");
    const Vector2 before = aim.AnchoredPosition();
    Drag(aim, {150, 0});
    Press("Discard");
    EXPECT_EQ(
        Manager().GetOrCreateSettingsOfEntity(aim, HUDManager::eSettingsType::Runtime).anchoredPosition.ToVector(),
        before);
    // Shows the screen again in the same world, so the reference to the proxy stays valid. The
    // reopened proxy must take its place from the stored layout and not from the abandoned drag.
    UI().Show<IHUDSettingsScreen>(true).Bind();
    RunSeconds(0.5);
    EXPECT_EQ(aim.AnchoredPosition(), before);

    Drag(aim, {150, 0});
    // Going back drops the change within this call, so no frame is run before the checks.
    Editor().GetBackScreenData();
    EXPECT_EQ(Manager().GetOrCreateSettingsOfEntity(aim, HUDManager::eSettingsType::Saved).anchoredPosition.ToVector(),
              before);
    EXPECT_EQ(
        Manager().GetOrCreateSettingsOfEntity(aim, HUDManager::eSettingsType::Runtime).anchoredPosition.ToVector(),
        before);
}

// A save covers the hidden proxies too. The second save here is caused by moving Jump alone, and
// the stored place of FireLeft must come through it unchanged.
TEST_F(HudEditor, ASaveKeepsTheStoredPlaceOfTheHiddenSecondFireButton) {
    // The setting decides whether the FireLeft proxy is active, and a hidden proxy could not be
    // dragged.
    Game::CoreHandle().Session().Settings.AdditionalFireButton.Set(true);
    RunFrames(1);
    ASSERT_TRUE(Proxy("FireLeft").Object().IsActiveSelf());
    Drag(Proxy("FireLeft"), {0, 150});
    const Vector2 moved = Proxy("FireLeft").AnchoredPosition();
    Press("Save");
    // Turned off before the restart, so that the editor opens with the proxy already hidden.
    Game::CoreHandle().Session().Settings.AdditionalFireButton.Set(false);

    // After a restart the hidden proxy stands where it was authored, unless it takes its stored entry.
    Restart();
    Open();
    HUDEntityCustomizable& fireLeft = Proxy("FireLeft");
    EXPECT_FALSE(fireLeft.Object().IsActiveSelf());
    Drag(Proxy("Jump"), {50, 0});
    Press("Save");
    EXPECT_EQ(
        Manager().GetOrCreateSettingsOfEntity(fireLeft, HUDManager::eSettingsType::Saved).anchoredPosition.ToVector(),
        moved);
}

TEST_F(HudEditor, SelectingAScalableProxyShowsTheSliderAtItsScaleAndResetPutsAllBackWithoutStoring) {
    HUDEntityCustomizable& crouch = Proxy("Crouch");
    const Vector2 before = crouch.AnchoredPosition();
    Drag(crouch, {-100, -100});
    // The drag's press also selects the proxy, and the selection is what brings up the slider.
    EXPECT_EQ(Editor().SelectedEntity(), &crouch);
    Slider& slider = *Editor().Object().FindInDescendants<Slider>();
    ASSERT_TRUE(slider.Object().IsActiveInHierarchy());
    EXPECT_EQ(slider.Value(), 1);
    // The slider acts on the selected proxy, so its scale follows without a further step.
    slider.SetValue(1.3f);
    EXPECT_FLOAT_EQ(crouch.Scale(), 1.3f);

    Press("Reset");
    EXPECT_EQ(crouch.AnchoredPosition(), before);
    EXPECT_EQ(crouch.Scale(), 1);
    // Reset also clears the selection, and the slider goes away with it.
    EXPECT_EQ(Editor().SelectedEntity(), nullptr);
    EXPECT_FALSE(slider.Object().IsActiveInHierarchy());
    // The reset is only shown: what was saved stays until a save.
    EXPECT_EQ(Manager().GetOrCreateSettingsOfEntity(crouch, HUDManager::eSettingsType::Saved).scale, 1);
}

// A kit's parent tells whether it is part of the bar: the row while inside, OutsideSlots once
// dragged out. The Empty object is active just while the row holds no kit.
TEST_F(HudEditor, AKitDraggedOutOfTheBarStandsAloneAndResetPutsEveryKitBackInSlotOrder) {
    HUDEntityCustomizable& med = Proxy("kit_1");
    HUDEntityCustomizable& armor = Proxy("kit_2");
    GameObject& row = *Editor().Object().FindChild("Proxies/Slots/Kits");
    GameObject& outside = *Editor().Object().FindChild("Proxies/OutsideSlots");
    const GameObject& empty = *row.FindChild("Empty");
    ASSERT_EQ(med.Object().Parent(), &row);
    // Kits start at sibling index 2, because two other children come before them in the row.
    EXPECT_EQ(med.Object().SiblingIndex(), 2);
    EXPECT_EQ(armor.Object().SiblingIndex(), 3);

    Drag(med, {0, 300});
    EXPECT_EQ(med.Object().Parent(), &outside);
    // The armor kit is still in the row, so the bar does not count as empty yet.
    EXPECT_FALSE(empty.IsActiveSelf());
    const Vector2 placed = Centre(med);
    Drag(armor, {-300, 300});
    EXPECT_EQ(armor.Object().Parent(), &outside);
    EXPECT_TRUE(empty.IsActiveSelf());
    // Dropped back, a kit takes its slot's place, not where it was dropped.
    Drag(armor, {300, -300});
    EXPECT_EQ(armor.Object().Parent(), &row);
    // The index counts the kits that are present: with the med kit outside, armor takes 2 and not
    // its former 3.
    EXPECT_EQ(armor.Object().SiblingIndex(), 2);
    EXPECT_FALSE(empty.IsActiveSelf());

    Press("Save");
    const HUDEntitySettings& saved = Manager().GetOrCreateSettingsOfEntity(med, HUDManager::eSettingsType::Saved);
    EXPECT_FALSE(saved.isInsideSlotsGroup);
    EXPECT_TRUE(Manager().GetOrCreateSettingsOfEntity(armor, HUDManager::eSettingsType::Saved).isInsideSlotsGroup);

    UI().Show<IHUDSettingsScreen>(true).Bind();
    RunSeconds(0.5);
    EXPECT_EQ(med.Object().Parent(), &outside);
    // Compared by screen centre with a tolerance of one unit, so small rounding in placing the kit
    // again does not matter.
    EXPECT_LT(Distance(Centre(med), placed), 1.0f);
    Press("Reset");
    RunFrames(2);
    EXPECT_EQ(med.Object().Parent(), &row);
    // Armor was alone in the row at index 2, so the returning med kit has to go in before it and
    // push it back to 3. Appending it at the end would reverse the slots.
    EXPECT_EQ(med.Object().SiblingIndex(), 2);
    EXPECT_EQ(armor.Object().SiblingIndex(), 3);
}

// The two views share one screen, and a proxy takes touches just in its own view. The test tries
// both sides: a building proxy in the shooting view, then Jump in the building view.
TEST_F(HudEditor, TheBuildingViewHandsTouchesToItsOwnProxiesAndEveryOpeningStartsInTheShootingView) {
    HUDEntityCustomizable& place = Proxy("BuildApplyRight");
    HUDEntityCustomizable& jump = Proxy("Jump");
    const CanvasGroup& building = *Editor().Object().FindChild("Proxies/Build")->Find<CanvasGroup>();
    const Vector2 placed = place.AnchoredPosition();
    // In the shooting view the building proxies are out of sight and out of reach.
    EXPECT_EQ(building.Alpha(), 0);
    Drag(place, {0, 120});
    EXPECT_EQ(place.AnchoredPosition(), placed);
    Press("Building");
    EXPECT_EQ(building.Alpha(), 1);
    Drag(place, {0, 120});
    // The same drag that did nothing before now moves the proxy, so it was the view that held it
    // back.
    EXPECT_GT(Distance(place.AnchoredPosition(), placed), 100);
    const Vector2 jumpAt = jump.AnchoredPosition();
    Drag(jump, {0, 120});
    EXPECT_EQ(jump.AnchoredPosition(), jumpAt);

    // A tap is a press, one step of no length and a release, and leaves the proxy where it stood.
    std::vector<std::string> heard;
    // The handlers write to a local list by reference, so they are removed below before the list
    // goes out of scope.
    place.OnPointerDownEvent.Add(this, [&](HUDEntityCustomizable&) { heard.emplace_back("down"); });
    place.OnDragEvent.Add(this, [&](HUDEntityCustomizable&) { heard.emplace_back("drag"); });
    place.OnEndDragEvent.Add(this, [&](HUDEntityCustomizable&) { heard.emplace_back("end"); });
    // Read after the drag above, as the tap is measured against the place the proxy has now.
    const Vector2 moved = place.AnchoredPosition();
    {
        InputInjector user;
        user.TouchDown(0, Centre(place));
        RunFrames(1);
        user.TouchUp(0, Centre(place));
        RunFrames(2);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "end"}));
    EXPECT_EQ(place.AnchoredPosition(), moved);
    place.OnPointerDownEvent.RemoveAll(this);
    place.OnDragEvent.RemoveAll(this);
    place.OnEndDragEvent.RemoveAll(this);

    // The panel dims to let the player reach what it covers, and comes back.
    GameObject& panel = *Editor().Object().FindChild("ActiveParent/Controller");
    const Button& showHide = *Editor().Object().FindChild("ShowHide")->Find<Button>();
    // The first click dims the panel and the second restores it. The order matters for what
    // follows: Press looks for Discard under ActiveParent, so the loop has to end with the panel
    // shown. The ShowHide button sits outside the panel and can be clicked in both states.
    for (const bool shown : {false, true}) {
        InputInjector user;
        user.Click(Centre(showHide));
        RunFrames(3);
        const CanvasGroup& group = *panel.Find<CanvasGroup>();
        EXPECT_FLOAT_EQ(group.Alpha(), shown ? 1 : 0.3f);
        EXPECT_EQ(group.IsInteractable(), shown);
        EXPECT_EQ(panel.Parent(), Editor().Object().FindChild(shown ? "ActiveParent" : "NotActiveParent"));
    }

    Press("Discard");
    UI().Show<IHUDSettingsScreen>(true).Bind();
    RunSeconds(0.5);
    // The editor was closed in the building view, yet it opens in the shooting view, and the
    // discarded drag is gone from the building proxy.
    EXPECT_EQ(building.Alpha(), 0);
    EXPECT_EQ(place.AnchoredPosition(), placed);
}

} // namespace
} // namespace game
