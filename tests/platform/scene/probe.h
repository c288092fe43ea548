#pragma once

#include "support/world_test.h"

namespace platform {

/// The steps that the probes have run, as "name.step ".
struct Trace {
    std::string text;
};

/// Records its steps, and runs whatever a test hangs on one of them.
class Probe final : public Component {
public:
    std::map<std::string, std::function<void()>> hooks;
    Ref<Probe> partner;
    std::vector<Ref<Transform>> anchors;
    int number = 0;

    void Describe(Fields& fields) override {
        fields.Optional("partner", partner);
        fields.Optional("anchors", anchors);
        fields.Optional("number", number);
    }

private:
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void FixedStep() override { Record("fixed"); }
    void FrameStep() override { Record("frame"); }
    void LateStep() override { Record("late"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

    void Record(const std::string& step) {
        Service<Trace>().text += Object().Name() + "." + step + " ";
        if (hooks.contains(step))
            hooks[step]();
    }
};

class SceneTest : public WorldTest {
protected:
    /// Too short for a fixed step.
    static constexpr double k_briefFrame = 0.001;

    SceneTest() { Types().AddComponents<Probe>(); }

    static std::string TakeTrace() { return std::exchange(Service<Trace>().text, {}); }

    static Probe& MakeProbe(std::string name, Transform* parent = nullptr) {
        return GameObject::Create(std::move(name), parent).Add<Probe>();
    }
};

} // namespace platform
