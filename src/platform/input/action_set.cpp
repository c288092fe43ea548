/*
 * Maps named actions to keys and gamepad controls, reads their state, and lets a player rebind
 * them. Queries ask the input devices afresh through each binding. For rebinding, the set
 * remembers one listening action; after each input update it looks for a press and offers it to
 * that action, which accepts it, refuses it or reports a rejection. Accepting also changes the
 * other actions, so it goes through the set. Save and Load turn all the bindings into one text and
 * back.
 */
#include "platform/input/action_set.h"

#include <algorithm>

#include "platform/base/text.h"

namespace platform {
namespace {

constexpr std::string_view k_padPrefix = "pad:";
constexpr std::string_view k_keyPrefix = "key:";

// The overloads choose the device by the type of the control, so that one generic test in
// AnyBinding serves both kinds of binding.
const Input& DeviceOf(const Input& input, Key) {
    return input;
}
const Gamepad& DeviceOf(const Input& input, GamepadControl) {
    return input.Gamepads().Active();
}

/// Whether `test(device, control)` holds for one of the bindings.
template <typename Test>
bool AnyBinding(const Input& input, std::span<const Binding> bindings, Test test) {
    return std::ranges::any_of(bindings, [&](Binding binding) {
        return std::visit([&](auto control) { return test(DeviceOf(input, control), control); }, binding);
    });
}

float ValueOf(const Input& input, Binding binding) {
    if (const Key* key = std::get_if<Key>(&binding))
        return input.IsHeld(*key) ? 1 : 0;
    return input.Gamepads().Active().Value(std::get<GamepadControl>(binding));
}

std::optional<Binding> FindPress(const Input& input, const ListenOptions& options) {
    for (const Keystroke& stroke : input.Keystrokes()) {
        // Relies on the order of the enum: LeftShift and every key after it count as modifiers.
        const bool isModifier = stroke.key >= Key::LeftShift;
        if (input.WasPressed(stroke.key) && (!isModifier || options.includeModifierKeys))
            return stroke.key;
    }
    const Gamepad& pad = input.Gamepads().Active();
    if (pad.Style() == DeviceStyle::Unknown && !options.includeUnknownGamepads)
        return std::nullopt;
    return pad.FirmlyPressed();
}

std::optional<Binding> ParseBinding(std::string_view text) {
    if (text.starts_with(k_padPrefix))
        return ParseEnum<GamepadControl>(text.substr(k_padPrefix.size()));
    if (text.starts_with(k_keyPrefix))
        return ParseKey(text.substr(k_keyPrefix.size()));
    return std::nullopt;
}

std::optional<std::vector<Binding>> ParseBindings(std::string_view text) {
    std::vector<Binding> bindings;
    // An empty list is a valid result, for an action without bindings, and differs from the
    // nullopt of unreadable text.
    if (text.empty())
        return bindings;
    for (const auto& word : Split(text, ',')) {
        const std::optional<Binding> binding = ParseBinding(word);
        if (!binding)
            return std::nullopt;
        bindings.push_back(*binding);
    }
    return bindings;
}

} // namespace

std::string_view BindingName(Binding binding) {
    const Key* key = std::get_if<Key>(&binding);
    return key ? KeyName(*key) : EnumName(std::get<GamepadControl>(binding));
}

// Without bindings this is 0. A held key gives 1 and so outweighs a trigger pulled to 0.4.
float InputAction::Value() const {
    float value = 0;
    for (Binding binding : m_bindings)
        value = std::max(value, ValueOf(m_set.m_input, binding));
    return value;
}

bool InputAction::IsHeld() const {
    return AnyBinding(m_set.m_input, m_bindings, [](auto& device, auto control) { return device.IsHeld(control); });
}

// One binding is enough, whatever the others do: a second one pressed while the first is held
// counts as a new press.
bool InputAction::WasPressed() const {
    return AnyBinding(m_set.m_input, m_bindings, [](auto& device, auto control) { return device.WasPressed(control); });
}

bool InputAction::WasReleased() const {
    return AnyBinding(m_set.m_input, m_bindings,
                      [](auto& device, auto control) { return device.WasReleased(control); });
}

void InputAction::AddBinding(Binding binding) {
    if (Has(binding))
        return;
    m_bindings.push_back(binding);
    OnBindingsChangedEvent();
}

void InputAction::RemoveBinding(Binding binding) {
    if (std::erase(m_bindings, binding) > 0)
        OnBindingsChangedEvent();
}

void InputAction::SetBindings(std::vector<Binding> bindings) {
    if (bindings == m_bindings)
        return;
    m_bindings = std::move(bindings);
    OnBindingsChangedEvent();
}

// The former listener is stopped first, so its onEnded runs before this action takes over. Calling
// it again while listening changes nothing.
void InputAction::Listen() {
    if (m_set.m_listener && !IsListening())
        m_set.m_listener->StopListening();
    m_set.m_listener = this;
}

void InputAction::StopListening() {
    if (!IsListening())
        return;
    // Cleared before the callback, so that onEnded already sees the listening as over and may
    // start it again.
    m_set.m_listener = nullptr;
    // Callbacks run from copies, here and below: they may replace the options, or the whole set.
    if (const auto onEnded = Options().onEnded)
        onEnded(*this);
}

bool InputAction::IsListening() const {
    return m_set.m_listener == this;
}

bool InputAction::Has(Binding binding) const {
    return std::ranges::find(m_bindings, binding) != m_bindings.end();
}

const ListenOptions& InputAction::Options() const {
    return m_listenOptions ? *m_listenOptions : m_set.m_listenOptions;
}

void InputAction::Offer(Binding binding) {
    const ListenOptions options = Options();
    // onFound may destroy this action; the reference is then empty and no member may be touched.
    // It is asked before the check for duplicates, so it also hears of bindings that are rejected
    // afterwards.
    const Ref<InputAction> alive = this;
    if ((options.onFound && !options.onFound(*this, binding)) || !alive)
        return;
    const std::optional<BindingRejection> objection = Objection(binding);
    if (!objection)
        Accept(binding);
    else if (options.onRejected)
        options.onRejected(*this, binding, *objection);
}

std::optional<BindingRejection> InputAction::Objection(Binding binding) const {
    // Comes first, so takeFromOtherActions does not excuse a duplicate on the action itself, and
    // the search below can only find other actions.
    if (Has(binding))
        return BindingRejection::DuplicateOnAction;
    const bool taken =
        std::ranges::any_of(m_set.m_actions, [&](const InputAction& other) { return other.Has(binding); });
    if (taken && !Options().takeFromOtherActions)
        return BindingRejection::DuplicateInSet;
    return std::nullopt;
}

void InputAction::Accept(Binding binding) {
    // Each action that loses the binding raises its own event.
    for (InputAction& other : m_set.m_actions)
        other.RemoveBinding(binding);
    const std::size_t limit = Options().maxBindings;
    // Makes room before adding, oldest first: with a limit of 2, [A, B] and a new C become [B, C].
    // An action that already has 4 loses 3. These removals raise no event of their own; AddBinding
    // raises one when the list is complete.
    while (limit > 0 && m_bindings.size() >= limit)
        m_bindings.erase(m_bindings.begin());
    AddBinding(binding);
    StopListening();
}

ActionSet::ActionSet(Input& input) : m_input(input) {
    input.OnUpdatedEvent.Add(this, &ActionSet::OfferPressToListener);
}

InputAction& ActionSet::AddAction(std::string name) {
    // A deque keeps references to its elements valid as more are added at the end, which the
    // references handed out here and m_listener depend on.
    return m_actions.emplace_back(*this, std::move(name));
}

InputAction* ActionSet::FindAction(std::string_view name) {
    const auto found = std::ranges::find(m_actions, name, &InputAction::Name);
    return found == m_actions.end() ? nullptr : &*found;
}

std::string ActionSet::Save() const {
    std::string text;
    for (const InputAction& action : m_actions) {
        text += action.Name() + '=';
        for (Binding binding : action.Bindings()) {
            // Right after the equals sign comes the first binding, which takes no comma.
            text += text.ends_with('=') ? "" : ",";
            text += std::holds_alternative<Key>(binding) ? k_keyPrefix : k_padPrefix;
            text += BindingName(binding);
        }
        text += ';';
    }
    return text;
}

bool ActionSet::Load(std::string_view text) {
    // Save ends every entry with a semicolon, so a text without one at the end has been cut short.
    if (!text.ends_with(';'))
        return false;
    text.remove_suffix(1);
    std::vector<std::pair<InputAction*, std::vector<Binding>>> loaded;
    for (const std::string_view entry : Split(text, ';')) {
        const std::size_t equals = entry.find('=');
        auto bindings = equals == entry.npos ? std::nullopt : ParseBindings(entry.substr(equals + 1));
        if (!bindings)
            return false;
        // Entries for unknown actions are skipped, but only after their bindings were parsed: an
        // unreadable one still rejects the whole text.
        if (InputAction* action = FindAction(entry.substr(0, equals)))
            loaded.emplace_back(action, std::move(*bindings));
    }
    // Applied only once every entry has been read, so that a failure halfway leaves all the
    // bindings as they were.
    for (auto& [action, bindings] : loaded)
        action->SetBindings(std::move(bindings));
    return true;
}

void ActionSet::OfferPressToListener() {
    if (!m_listener)
        return;
    if (const std::optional<Binding> press = FindPress(m_input, m_listener->Options()))
        m_listener->Offer(*press);
}

} // namespace platform
