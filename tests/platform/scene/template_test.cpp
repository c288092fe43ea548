/*
 * Defines templates as YAML text, instantiates them and checks the objects, references and error
 * messages that result. A template is registered with Define, fetched by name with RequireAsset
 * and built by Instantiate, in that order. The Probe component supplies the fields that the
 * templates fill in, and its trace tells whether a component has run. Error messages are compared
 * from their beginning, which holds the line of the mistake.
 */
#include "platform/base/yaml.h"
#include "probe.h"

namespace platform {
namespace {

using Templates = SceneTest;

TEST_F(Templates, NestWithParametersAndOverridesAndKeepReferencesInsideEachClone) {
    GetAssets().Define<Template>(R"(
Door:
  params: {number: 1}
  layer: UI
  Probe: {number: $number, partner: Knob, anchors: [., Knob, /]}
  children:
    Knob: {position: [1, 0, 0], Probe: {number: 7, partner: ..}}
House:
  children:
    Front: {template: Door, with: {number: 2}}
    Back:
      template: Door
      Probe: {partner: Front/Knob}
      at: {Knob: {Probe: {number: 8}}}
    Shed:
      children: [{template: Door, Probe: false, at: {Knob: {Probe: false}}}]
)");
    // An extra House stays in the world, so that a reference resolved outside its own clone could
    // land on the wrong object and fail the checks below.
    Instantiate(RequireAsset<Template>("House"));
    GameObject& house = Instantiate(RequireAsset<Template>("House"), {.position = Vector3{0, 5, 0}});
    const Probe& front = house.FindChild("Front")->Require<Probe>();
    const Probe& back = house.FindChild("Back")->Require<Probe>();
    GameObject& backKnob = *house.FindChild("Back/Knob");

    EXPECT_EQ(front.number, 2);
    // Front's partner is its Knob, and that Knob's partner is "..", the door above it, so two
    // steps lead back to Front.
    EXPECT_EQ(front.partner->partner, &front);
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.partner, front.partner);
    // "." is the door itself, while "/" is the root of the whole instance: the house, although the
    // path is written in Door.
    EXPECT_THAT(back.anchors, testing::ElementsAre(&back.Object(), &backKnob, &house));
    EXPECT_EQ(backKnob.Require<Probe>().number, 8);
    // The Knob's local x of 1 is added to the house's height of 5.
    EXPECT_EQ(backKnob.Position(), (Vector3{1, 5, 0}));
    EXPECT_EQ(backKnob.Layer(), LayerNamed("UI"));
    // The unnamed list entry takes its template's name, Door. Probe: false removes the component
    // from the door and, through "at", from its Knob.
    EXPECT_EQ(house.FindChild("Shed/Door")->FindInDescendants<Probe>(), nullptr);
}

struct Needy final : Component {
    void Describe(Fields& fields) override { fields.Required("lid", lid); }
    Ref<Probe> lid;
};

TEST_F(Templates, AMistakeNamesFileLineAndField) {
    Types().AddComponents<Needy>();
    const std::pair<const char*, const char*> cases[] = {
        {"Rocket: {}", "text:2: unknown component 'Rocket'"},
        {"colour: red", "text:2: unknown field, in 'colour'"},
        {"position: [1, 2]", "text:2: expected a list of 3, in 'position'"},
        {"layer: Moon", "text:2: there is no layer named 'Moon', in 'layer'"},
        {"Probe: {numbr: 1}", "text:2: unknown field 'numbr', in 'Probe'"},
        {"Needy: {}", "text:2: the required field 'lid' is missing, in 'Needy'"},
        {"Needy: {lid: Top}", "text:2: there is no object named 'Top', in 'lid'"},
        {"Needy: {lid: .}", "text:2: '.' has no Probe, in 'lid'"},
        {"children: {a: {template: Bad}}", "text:2: the template 'Bad' includes itself"},
        {"template: Nothing", "text:2: there is no Template named 'Nothing'"},
        {"at: {Top: {}}", "text:2: there is no object named 'Top', in 'at'"},
        {"children: 3", "text:2: expected a map"},
    };
    for (const auto& [definition, problem] : cases) {
        GetAssets().Define<Template>(std::string("Bad:\n  ") + definition);
        EXPECT_THAT([] { Instantiate(RequireAsset<Template>("Bad")); },
                    testing::ThrowsMessage<DataError>(testing::StartsWith(problem)));
    }
    // A probe left over from a failed build would write its steps into the trace, at the latest
    // during this frame.
    RunFrame();
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Templates, AViewerLeavesOutOnlyTheComponentsItDoesNotKnow) {
    GetAssets().Define<Template>(R"(
Crate:
  Rocket: {fuel: 3}
  Probe: {number: 4, partner: Lid}
  children:
    Lid: {Rocket: {}, Probe: {number: 5}}
)");
    Types().LeaveOutUnknownComponents();
    GameObject& crate = Instantiate(RequireAsset<Template>("Crate"));

    EXPECT_EQ(crate.Require<Probe>().number, 4);
    EXPECT_EQ(crate.Require<Probe>().partner, &crate.FindChild("Lid")->Require<Probe>());
    // The Rocket is dropped and the Probe beside it is kept.
    EXPECT_EQ(crate.Components().size(), 1);
    // A mistake in a component it knows is still one.
    GetAssets().Define<Template>("Bad:\n  Probe: {numbr: 1}");
    EXPECT_THAT([] { Instantiate(RequireAsset<Template>("Bad")); },
                testing::ThrowsMessage<DataError>(testing::StartsWith("text:2: unknown field 'numbr'")));
}

} // namespace
} // namespace platform
