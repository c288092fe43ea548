/*
 * Edits one line of text as an array of code points, so that caret, selection and limit count
 * characters and not bytes. Keystrokes arrive from the UI system while the field is focused; edits
 * change the array and end in `Commit`, which refreshes the label and raises the change event. The
 * selection runs between `m_selectionStart` and `m_caret`, and is empty when they are equal. A
 * single mark shows either the caret or the selection.
 */
#include "platform/ui/widgets/input_field.h"

#include "platform/input/desktop.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

constexpr char32_t k_passwordDot = U'•';
constexpr float k_caretWidth = 3;
constexpr float k_blinkPeriod = 1;
constexpr float k_selectionAlpha = 0.35f;

std::string Encoded(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters)
        AppendCodePoint(text, character);
    return text;
}

bool IsControlCharacter(char32_t character) {
    return character < ' ' || character == U'\x7F';
}

} // namespace

void InputField::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("text", m_text);
    fields.Optional("limit", m_characterLimit);
    fields.Optional("password", m_isPassword);
    fields.Required("label", m_label);
    fields.Optional("placeholder", m_placeholder);
    fields.Required("caret", m_caretMark);
    fields.Optional("shownWhenFocused", m_shownWhenFocused);
}

void InputField::SetText(std::string_view text) {
    const bool changed = m_text != text;
    SetTextSilently(text);
    if (changed)
        OnValueChangedEvent(std::string(m_text));
}

// Neither the limit nor the filters apply here; they act on inserted text.
void InputField::SetTextSilently(std::string_view text) {
    m_characters.clear();
    while (!text.empty())
        m_characters.push_back(TakeCodePoint(text));
    m_text = Encoded(m_characters);
    // One dot per character keeps caret positions valid for the label's layout.
    m_label->SetPlainText(m_isPassword ? Encoded(std::u32string(m_characters.size(), k_passwordDot)) : m_text);
    if (m_placeholder)
        m_placeholder->SetActive(m_text.empty());
    // Clamps the caret to the new length and drops the selection.
    MoveCaret(m_caret, false);
}

bool InputField::IsFocused() const {
    return Service<UiSystem>().FocusedField() == this;
}

void InputField::Focus() {
    if (!TakesInput())
        return;
    UiSystem& ui = Service<UiSystem>();
    if (InputField* other = ui.FocusedField(); other && other != this)
        other->Unfocus();
    ui.SetFocusedField(this);
    MoveCaret(int(m_characters.size()), false);
}

void InputField::Unfocus() {
    if (!IsFocused())
        return;
    // The focus is given up before the event, so a listener may focus another field without ending
    // this edit twice.
    Service<UiSystem>().SetFocusedField(nullptr);
    if (m_label)
        ShowCaret();
    OnEndEditEvent(std::string(m_text));
}

void InputField::OnDisable() {
    Control::OnDisable();
    Unfocus();
}

void InputField::OnPointerDown(const PointerData& pointer) {
    // Taken before focusing, which moves the caret to the end and may scroll the line away from
    // under the pointer.
    const int index = IndexAt(pointer.position);
    Focus();
    if (IsFocused())
        MoveCaret(index, false);
}

void InputField::OnDrag(const PointerData& pointer) {
    if (IsFocused())
        MoveCaret(IndexAt(pointer.position), true);
}

void InputField::Type(const Keystroke& keystroke) {
    // A field that was locked while focused gives up the focus at the next key instead of taking
    // it.
    if (!TakesInput())
        Unfocus();
    else if (!keystroke.text.empty())
        Insert(keystroke.text);
    else if (keystroke.control)
        RunShortcut(keystroke);
    else
        RunEditingKey(keystroke);
}

void InputField::RunShortcut(const Keystroke& keystroke) {
    const auto [first, end] = Selection();
    if (keystroke.key == Key::A) {
        // Sets the start of the selection to 0, then stretches it to the end.
        MoveCaret(0, false);
        MoveCaret(int(m_characters.size()), true);
    } else if (keystroke.key == Key::V) {
        Append(Service<Desktop>().Clipboard());
    } else if ((keystroke.key == Key::C || keystroke.key == Key::X) && first < end && !m_isPassword) {
        Service<Desktop>().SetClipboard(Encoded(m_characters.substr(first, end - first)));
        if (keystroke.key == Key::X)
            Erase(0);
    }
}

void InputField::RunEditingKey(const Keystroke& keystroke) {
    switch (keystroke.key) {
    case Key::Left: return MoveCaret(m_caret - 1, keystroke.shift);
    case Key::Right: return MoveCaret(m_caret + 1, keystroke.shift);
    case Key::Home: return MoveCaret(0, keystroke.shift);
    case Key::End: return MoveCaret(int(m_characters.size()), keystroke.shift);
    case Key::Backspace: return Erase(-1);
    case Key::Delete: return Erase(1);
    case Key::Escape: return Unfocus();
    case Key::Enter:
    // Submitting comes before the end of editing, so its listeners still find the field focused.
    case Key::KeypadEnter: OnSubmitEvent(std::string(m_text)); return Unfocus();
    default: return;
    }
}

void InputField::Insert(std::string_view text) {
    while (!text.empty()) {
        // Read anew for each character: the first one replaces the selection, the others follow
        // it. Typing "xy" over "bc" in "abcd" gives "axd", then "axyd" with the caret at 3.
        const auto [first, end] = Selection();
        char32_t character = TakeCodePoint(text);
        for (const Filter& filter : m_filters)
            character = character ? filter(Encoded(m_characters), first, character) : 0;
        // The selected characters do not count, as they are about to be replaced.
        const bool isFull = m_characterLimit > 0 && int(m_characters.size()) - (end - first) >= m_characterLimit;
        if (IsControlCharacter(character) || isFull)
            continue;
        m_characters.replace(first, end - first, 1, character);
        m_caret = m_selectionStart = first + 1;
    }
    Commit();
}

/// Without a selection, erases the character on that side of the caret.
void InputField::Erase(int side) {
    if (m_caret == m_selectionStart)
        m_caret = Clamp(m_caret + side, 0, int(m_characters.size()));
    const auto [first, end] = Selection();
    m_characters.erase(first, end - first);
    m_caret = first;
    Commit();
}

void InputField::Commit() {
    // `m_text` still holds the text before the edit, which is how `SetText` notices a change.
    SetText(Encoded(m_characters));
}

void InputField::MoveCaret(int index, bool selecting) {
    m_caret = Clamp(index, 0, int(m_characters.size()));
    if (!selecting)
        m_selectionStart = m_caret;
    // Restarts the blink, so the caret is visible right after it moves.
    m_blinkTime = 0;
    ShowCaret();
}

int InputField::IndexAt(Vector2 screenPoint) const {
    const RectTransform& line = m_label->Rectangle();
    return int(m_label->FittedLayout().CharacterAtOffset(line.ScreenToLocal(screenPoint).x - line.LocalRect().x));
}

void InputField::ShowCaret() {
    const bool focused = IsFocused();
    m_caretMark->Object().SetActive(focused);
    if (m_shownWhenFocused)
        m_shownWhenFocused->SetActive(focused);
    RectTransform& line = m_label->Rectangle();
    if (!focused)
        return line.SetAnchoredPosition({});

    const TextLayout& layout = m_label->FittedLayout();
    const float caret = layout.OffsetOfCharacter(m_caret);
    // Scrolls no further than needed to keep the caret in view. With a width of 100, a caret at
    // 130 needs at least 33; back at 50 the line stays at 33, and at 20 it moves to 20.
    const float scroll = Clamp(-line.AnchoredPosition().x, std::max(caret + k_caretWidth - line.Width(), 0.0f), caret);
    line.SetAnchoredPosition({-scroll, 0});

    const float left = layout.OffsetOfCharacter(Selection().first);
    RectTransform& mark = m_caretMark->Rectangle();
    mark.SetAnchoredPosition({left - scroll, 0});
    // Spans the selection, or shrinks to the caret's width when there is none.
    mark.SetSize(Axis::Horizontal, std::max(layout.OffsetOfCharacter(Selection().second) - left, k_caretWidth));
}

void InputField::Restyle(PaintState& state) {
    Control::Restyle(state);
    if (!m_caretMark->Object().IsActiveSelf())
        return;
    m_blinkTime = Repeat(m_blinkTime + Time::UnscaledDelta(), k_blinkPeriod);
    // A selection is shown steadily and faintly; a bare caret is on for the first half of each
    // period.
    m_caretMark->SetAlpha(m_caret != m_selectionStart ? k_selectionAlpha : m_blinkTime < k_blinkPeriod / 2 ? 1 : 0);
}

} // namespace platform
