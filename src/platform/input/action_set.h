#pragma once

#include <deque>
#include <functional>
#include <variant>

#include "platform/input/input.h"

namespace platform {

class ActionSet;
class InputAction;

/// What sets off an action: a control of the active gamepad, or a key.
using Binding = std::variant<GamepadControl, Key>;

/// The name of the control or key: "RightTrigger", "Escape".
std::string_view BindingName(Binding binding);

enum class BindingRejection { DuplicateOnAction, DuplicateInSet };
ENUM_NAMES(BindingRejection, DuplicateOnAction, DuplicateInSet);

/// How an action listens for a new binding.
struct ListenOptions {
    /// The oldest bindings make room for the new one; 0 is no limit.
    std::size_t maxBindings = 0;
    /// Takes the control from any other action of the set that has it, instead of rejecting it.
    bool takeFromOtherActions = false;
    bool includeModifierKeys = false;
    bool includeUnknownGamepads = false;
    /// Returns whether to accept. A refused or rejected binding does not end the listening by itself.
    std::function<bool(InputAction&, Binding)> onFound;
    std::function<void(InputAction&, Binding, BindingRejection)> onRejected;
    std::function<void(InputAction&)> onEnded;
};

/// Something that a player can do, under a name. It dies with its set: keep it in a `Ref`.
class InputAction final : public Tracked {
public:
    Event<> OnBindingsChangedEvent;

    InputAction(ActionSet& set, std::string name) : m_set(set), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    /// From 0 to 1: that of the binding that is pushed farthest.
    float Value() const;
    bool IsHeld() const;
    bool WasPressed() const;
    bool WasReleased() const;

    std::span<const Binding> Bindings() const { return m_bindings; }
    void AddBinding(Binding binding);
    void RemoveBinding(Binding binding);
    void SetBindings(std::vector<Binding> bindings);

    /// Replaces the set's options for this action.
    void SetListenOptions(ListenOptions options) { m_listenOptions = std::move(options); }
    /// From the next frame on, offers what the player presses as a new binding. One action of a set listens at a time.
    void Listen();
    void StopListening();
    bool IsListening() const;

private:
    friend class ActionSet;

    bool Has(Binding binding) const;
    const ListenOptions& Options() const;
    void Offer(Binding binding);
    std::optional<BindingRejection> Objection(Binding binding) const;
    void Accept(Binding binding);

    ActionSet& m_set;
    std::string m_name;
    std::vector<Binding> m_bindings;
    std::optional<ListenOptions> m_listenOptions;
};

/// Four actions read as a stick.
struct TwoAxisAction {
    const InputAction& left;
    const InputAction& right;
    const InputAction& down;
    const InputAction& up;

    Vector2 Value() const { return {right.Value() - left.Value(), up.Value() - down.Value()}; }
};

/// Actions that are in use together. Derive from it, with a member `InputAction& Jump = AddAction("Jump");` for each.
class ActionSet : public Tracked {
public:
    explicit ActionSet(Input& input);
    ~ActionSet() override = default;

    InputAction& AddAction(std::string name);
    /// In the order in which they were added.
    std::deque<InputAction>& Actions() { return m_actions; }
    InputAction* FindAction(std::string_view name);

    /// For the actions that have no options of their own.
    void SetListenOptions(ListenOptions options) { m_listenOptions = std::move(options); }

    /// The bindings as text: "Jump=pad:Action1,key:Space;Emote=;".
    std::string Save() const;
    /// Returns false, and changes nothing, for unreadable text. An action that the text does not name is left as it is.
    bool Load(std::string_view text);

private:
    friend class InputAction;

    void OfferPressToListener();

    Input& m_input;
    std::deque<InputAction> m_actions;
    ListenOptions m_listenOptions;
    InputAction* m_listener = nullptr;
};

} // namespace platform
