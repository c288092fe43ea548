/*
 * Checks the order in which components are created, enabled, stepped and destroyed, and how
 * objects move between parents and scenes. Probes write each step they go through to a shared
 * trace, and hooks let a test interfere in the middle of a step. Taking the trace also empties it,
 * so a test first discards what its preparation wrote. Destruction is only requested at the call
 * and carried out later in a frame, which is why many checks follow a RunFrame.
 */
#include <ranges>

#include "platform/scene/scenes.h"
#include "probe.h"

namespace platform {
namespace {

using LifeCycle = SceneTest;

struct Speaker {
    Event<int> said;
};

/// Hears the speaker, by a method and by a lambda, while it is enabled.
class Listener final : public Component {
public:
    int heard = 0;
    int sum = 0;

private:
    // Runs at every enabling, so both handlers must be gone after each disabling or one event
    // would be counted twice.
    void OnEnable() override {
        WhileEnabled(Service<Speaker>().said, &Listener::Hear);
        WhileEnabled(Service<Speaker>().said, [this](int value) { sum += value; });
    }
    void Hear() { ++heard; }
};

TEST_F(LifeCycle, CreateWaitsForTheFirstActivationAndRunsParentsFirst) {
    GameObject& root =
        InstantiateYaml("{active: false, Probe: , children: {a: {Probe: {enabled: false}}, b: {Probe: }}}");
    root.SetName("r");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "");

    root.SetActive(true);
    // Repeating the activation has no effect. The disabled probe on `a` is created along with its
    // object but neither enabled nor started.
    root.SetActive(true);
    EXPECT_EQ(TakeTrace(), "r.create r.enable a.create b.create b.enable ");
    RunFrame(k_briefFrame);
    root.SetActive(false);
    EXPECT_TRUE(root.FindChild("b")->IsActiveSelf());
    root.SetActive(true);
    EXPECT_THAT(TakeTrace(), testing::AllOf(testing::StartsWith("r.start b.start "),
                                            testing::EndsWith("r.disable b.disable r.enable b.enable ")));
}

TEST_F(LifeCycle, AHandlerAddedWhileEnabledLastsUntilTheDisableStepAndComesOnceForEachShowing) {
    const Event<int>& said = Service<Speaker>().said;
    Listener& listener = GameObject::Create("l").Add<Listener>();
    // Counted, as is the 4, but not the 3 sent while the object is hidden. That gives two calls
    // and a sum of 6, although the listener has been enabled three times.
    said(2);
    listener.Object().SetActive(false);
    said(3);
    listener.Object().SetActive(true);
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    said(4);
    EXPECT_EQ(listener.heard, 2);
    EXPECT_EQ(listener.sum, 6);
    listener.Object().Destroy();
    RunFrame(k_briefFrame);
    EXPECT_FALSE(said.HasHandlers());
}

TEST_F(LifeCycle, AFrameRunsInItsOrder) {
    Probe& probe = MakeProbe("p");
    probe.hooks["late"] = [&] { probe.Object().Destroy(); };
    const std::pair<Phase, const char*> phases[] = {{Phase::Pointers, "pointers "},
                                                    {Phase::Physics, "physics "},
                                                    {Phase::Animation, "animation "},
                                                    {Phase::Draw, "draw "}};
    for (const auto& phase : phases)
        GetWorld().On(phase.first).Add(this, [=] { Service<Trace>().text += phase.second; });
    TakeTrace();
    // Holds two fixed steps, each followed by physics. The probe destroyed in its late step is
    // gone before drawing.
    RunFrame(0.041);
    EXPECT_EQ(TakeTrace(),
              "pointers p.start p.fixed physics p.fixed physics p.frame animation p.late p.disable p.destroy draw ");
}

TEST_F(LifeCycle, AComponentEnabledInTheFramePassWaitsForTheNextFrame) {
    Probe& first = MakeProbe("a");
    // The new probe is created and enabled on the spot and still gets its start and late steps in
    // this frame, but its first frame step comes in the next. The one disabled here loses its late
    // step.
    first.hooks["frame"] = [&] {
        MakeProbe("b");
        first.SetEnabled(false);
    };
    TakeTrace();
    RunFrame(k_briefFrame);
    EXPECT_EQ(TakeTrace(), "a.start a.frame b.create b.enable a.disable b.start b.late ");
    RunFrame(k_briefFrame);
    EXPECT_EQ(TakeTrace(), "b.frame b.late ");
}

TEST_F(LifeCycle, DestructionWaitsForTheFrameEndAndMayCascade) {
    const Ref<Probe> parent = &MakeProbe("p");
    const Ref<Probe> child = &MakeProbe("c", &parent->Object());
    const Ref<Probe> other = &MakeProbe("o");
    child->hooks["destroy"] = [&] {
        // References stay valid until the whole batch has had its destroy step, so a child can
        // still reach its parent here.
        EXPECT_TRUE(parent);
        // Requested during the destruction, yet carried out at the same frame's end. Only the
        // component goes; its object stays behind without components.
        other->Destroy();
    };
    const Ref<GameObject> otherObject = &other->Object();
    parent->Object().Destroy();
    child->Object().Destroy();
    // Asking again, or asking for a child of a doomed parent, must not lead to a second destroy
    // step.
    parent->Object().Destroy();
    EXPECT_TRUE(child);

    RunFrame(k_briefFrame);
    EXPECT_THAT(TakeTrace(), testing::EndsWith("p.disable c.disable p.destroy c.destroy o.disable o.destroy "));
    EXPECT_FALSE(parent || child || other);
    EXPECT_TRUE(otherObject->Components().empty());
}

TEST_F(LifeCycle, TheStepsGoOnInTheirOrderPastComponentsFreedAndNew) {
    MakeProbe("a");
    Probe& doomed = MakeProbe("b");
    MakeProbe("c");
    RunFrame(k_briefFrame);
    doomed.Destroy();
    RunFrame(k_briefFrame);
    TakeTrace();
    // Added after one was freed, it must still step last and not in the place that `b` left.
    MakeProbe("d");
    RunFrame(0.021);
    EXPECT_EQ(TakeTrace(),
              "d.create d.enable d.start a.fixed c.fixed d.fixed a.frame c.frame d.frame a.late c.late d.late ");
}

TEST_F(LifeCycle, AnObjectMayDeactivateItselfWhileBeingEnabled) {
    GameObject& root = InstantiateYaml("{active: false, children: {a: {Probe: , children: {b: {Probe: }}}}}");
    Probe& probe = root.FindChild("a")->Require<Probe>();
    // Deactivating in the middle of the activation keeps it from going further down, so the child
    // `b` is not even created.
    probe.hooks["enable"] = [&] { probe.Object().SetActive(false); };
    root.SetActive(true);
    RunFrame();
    EXPECT_EQ(TakeTrace(), "a.create a.enable a.disable ");
}

TEST_F(LifeCycle, AnExceptionEndsOnlyItsStep) {
    // The failing probe loses only the rest of this step: its own late step and the other probe's
    // steps still run, and the error names the component and its object.
    MakeProbe("a").hooks["frame"] = [] { throw std::runtime_error("broken"); };
    MakeProbe("b");
    RunFrame(k_briefFrame);
    EXPECT_THAT(TakeTrace(), testing::EndsWith("a.frame b.frame a.late b.late "));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Probe on a: broken"));
}

TEST_F(LifeCycle, ReparentingKeepsTheWorldOrTheLocalPose) {
    GameObject& parent = InstantiateYaml("{position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, active: false}");
    GameObject& child = InstantiateYaml("{position: [0, 0, 3]}");
    child.SetParent(&parent);
    EXPECT_TRUE(Approximately(child.Position(), {0, 0, 3}));
    EXPECT_TRUE(Approximately(child.WorldScale(), Vector3::One()));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // A parent cannot be put below its own child, as that would close a circle.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);

    child.SetParent(nullptr);
    child.SetParent(&parent, Keep::LocalPose);
    parent.SetPosition({});
    // The local offset of 3 along z is doubled by the parent's scale and turned by 90 degrees onto
    // x.
    EXPECT_TRUE(Approximately(child.Position(), {6, 0, 0}));
}

TEST_F(LifeCycle, AnUnloadedSceneTakesWhatWasMadeInIt) {
    GetAssets().Define<SceneTemplate>("{lobby: {}, level: {children: {a: {Probe: }, b: {Probe: }}}}");
    Scenes& scenes = Service<Scenes>();
    scenes.LoadNow("lobby");
    const SceneOperation load = scenes.Load("level");
    EXPECT_FALSE(load.IsDone());
    Await(load.task);
    RunFrame();
    EXPECT_THAT(TakeTrace(), testing::StartsWith("a.create a.enable b.create b.enable a.start"));

    // New objects belong to the scene active at that moment, so this one survives the unload of
    // "level" while `y` does not.
    const Ref<GameObject> inLobby = &GameObject::Create("x");
    scenes.SetActive("level");
    const Ref<GameObject> inLevel = &GameObject::Create("y");
    const Ref<GameObject> kept = &GameObject::Create("z", inLevel);
    // Takes `z` out from under `y`, which would otherwise drag it along when the level goes.
    Scenes::KeepAcrossScenes(*kept);
    Await(scenes.Unload("level").task);
    EXPECT_TRUE(inLobby && kept);
    EXPECT_FALSE(inLevel || scenes.IsLoaded("level"));
    EXPECT_THROW(Await(scenes.Load("nowhere").task), DataError);
}

TEST_F(LifeCycle, AnUnloadStopsTheSceneAtOnceAndSharesItsDestructionAmongFrames) {
    GetAssets().Define<SceneTemplate>("{level: {}}");
    Scenes& scenes = Service<Scenes>();
    GameObject& level = scenes.LoadNow("level");
    scenes.SetActive("level");
    GameObject& big = MakeProbe("big", &level).Object();
    // Makes 3000 probes below `big`. At no more than 1100 destructions a frame they need at least
    // three frames.
    for (int part = 0; part < 30; ++part) {
        GameObject& object = GameObject::Create("part", &big);
        for (int probe = 0; probe < 100; ++probe)
            object.Add<Probe>();
    }
    const Ref<GameObject> loose = &MakeProbe("loose").Object();
    RunFrame(k_briefFrame);
    TakeTrace();

    const SceneOperation unload = scenes.Unload("level");
    std::string trace;
    int frames = 0;
    // The bound of 100 frames makes the test fail instead of hanging if the unload never finishes.
    while (!unload.IsDone() && frames < 100) {
        RunFrame(k_briefFrame);
        if (++frames == 1)
            EXPECT_FALSE(loose->IsActiveInHierarchy() || big.IsActiveInHierarchy());
        const std::string frame = TakeTrace();
        // Splitting gives one piece more than there are separators, so the count less one is the
        // number of destroy steps in this frame.
        const auto destroyed = std::ranges::distance(frame | std::views::split(std::string_view(".destroy"))) - 1;
        EXPECT_LE(destroyed, 1100) << "in frame " << frames;
        // The unload begins after the first frame's frame steps.
        EXPECT_FALSE(frames > 1 && frame.find(".frame") != std::string::npos) << "in frame " << frames;
        trace += frame;
    }
    EXPECT_GE(frames, 3);
    EXPECT_FALSE(loose || scenes.IsLoaded("level"));
    // What lay below an object went before it.
    EXPECT_LT(trace.rfind("part.destroy"), trace.find("big.destroy"));
}

} // namespace
} // namespace platform
