#pragma once

#include <optional>

#include "platform/assets/asset.h"
#include "platform/base/event.h"
#include "platform/scene/coroutines/sequence.h"

namespace platform {

class GameObject;

/// What re-parenting leaves unchanged.
enum class Keep { WorldPose, LocalPose };

/// A piece of behaviour on a scene object. Its steps, in the order of its life:
/// create, enable, start, then fixed, frame and late steps, disable, destroy. An exception ends only its step.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object that it is on, which is also its transform. Not yet known in the constructor.
    GameObject& Object() const { return *m_object; }

    /// Its own switch, `enabled:` in a template.
    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
    /// True between its enable and disable steps.
    bool IsActiveAndEnabled() const { return m_isRunning; }

    /// Removes this component alone, at the end of the frame.
    void Destroy();

    /// Runs a sequence to its first wait. It ends when the object is deactivated or this component is destroyed; on an
    /// inactive object it never begins.
    SequenceHandle Start(Sequence sequence);
    void StopAllSequences();

    virtual void Describe(Fields&) {}

protected:
    /// Adds a handler, a lambda or a method of this component, that lasts while the component is enabled: its disable
    /// step drops it. Added in `OnEnable`, a handler is there once for each showing, never twice and never missing.
    template <typename... Args, typename Handler>
    void WhileEnabled(Event<Args...>& event, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            event.AddFor(EnabledSpan(), Owning(handler), handler);
        else
            event.Add(&EnabledSpan(), std::move(handler));
    }

    /// At the object's first activation, even if this component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first fixed, frame or late step.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after `OnCreate`. References to the other things destroyed with it still read.
    virtual void OnDestroy() {}
    /// The object got another parent, or its children or their order changed.
    virtual void OnHierarchyChanged() {}

    // These two reach inactive objects as well, for state that must be right before the create step.
    /// The new instance has its fields and its parent. Parents hear it first.
    virtual void OnInstantiated() {}
    virtual void OnParentChanged(Keep) {}

private:
    friend class GameObject;
    friend class ObjectBuilder;
    friend class World;

    enum StepKind { Fixed, Frame, Late, StepKindCount };
    enum class Stage : std::uint8_t { New, Creating, Created, Started, Destroyed };

    struct StepState {
        /// Where it is in the world's list of that step, while listed.
        std::uint32_t place = 0;
        bool isOverridden = true;
        bool isListed = false;
    };

    // A component that does not override a step is not called for it again; being private, these are reached no other
    // way.
    virtual void FixedStep() { m_steps[Fixed].isOverridden = false; }
    virtual void FrameStep() { m_steps[Frame].isOverridden = false; }
    virtual void LateStep() { m_steps[Late].isOverridden = false; }

    /// Runs whichever of the create, enable and disable steps the flags now call for.
    void Refresh();
    void RunStartStep();
    void RunDestroyStep();
    void RunStep(void (Component::*step)());
    /// The same for a step known where it is called, which then calls it directly.
    template <void (Component::*step)()>
    void RunStep() {
        try {
            (this->*step)();
        } catch (const std::exception& error) {
            LogStepError(error);
        }
    }
    void LogStepError(const std::exception& error) const;

    /// What owns the handlers added while enabled: it lives from the first of them to the end of the disable step.
    const Tracked& EnabledSpan();

    /// This component as the class that declares `method`.
    template <typename Class, typename Signature>
    Class* Owning(Signature Class::*) {
        return static_cast<Class*>(this);
    }

    GameObject* m_object = nullptr;
    std::optional<Tracked> m_enabledSpan;
    std::uint64_t m_enabledInPass = 0;
    std::array<StepState, StepKindCount> m_steps;
    Stage m_stage = Stage::New;
    bool m_isEnabled = true;
    bool m_isRunning = false;
};

} // namespace platform
