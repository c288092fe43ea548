#pragma once

#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

#include <functional>

namespace platform {

struct Keystroke;

/// One line of editable text, which never reads markup. A press gives it the keyboard; Enter submits; Enter, Escape, a
/// press elsewhere or hiding it end the editing.
class InputField : public Control, public IDragListener {
public:
    /// Gets the text so far, the place and the new character. Answers the character to insert, or 0 for none.
    using Filter = std::function<char32_t(std::string_view text, int index, char32_t added)>;

    InputField() : Control(0) {}

    Event<const std::string&> OnValueChangedEvent;
    Event<const std::string&> OnSubmitEvent;
    Event<const std::string&> OnEndEditEvent;

    void Describe(Fields& fields) override;

    const std::string& Text() const { return m_text; }
    /// Neither the filters nor the limit apply to these.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);
    /// Filters run in the order in which they were added.
    void AddFilter(Filter filter) { m_filters.push_back(std::move(filter)); }
    Label& TextLabel() const { return *m_label; }

    bool IsFocused() const;
    /// Takes the keyboard, with the caret at the end.
    void Focus();
    void Unfocus();
    void Type(const Keystroke& keystroke);

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void Restyle(PaintState& state) override;

protected:
    /// Inserts pasted text; an override can refuse it.
    virtual void Append(std::string_view text) { Insert(text); }

    void OnEnable() override { SetTextSilently(m_text); }
    void OnDisable() override;

private:
    void Insert(std::string_view text);
    void RunShortcut(const Keystroke& keystroke);
    void RunEditingKey(const Keystroke& keystroke);
    void Erase(int side);
    void MoveCaret(int index, bool selecting);
    int IndexAt(Vector2 screenPoint) const;
    std::pair<int, int> Selection() const { return std::minmax(m_caret, m_selectionStart); }
    void Commit();
    void ShowCaret();

    std::string m_text;
    int m_characterLimit = 0;
    bool m_isPassword = false;
    Ref<Label> m_label;
    Ref<GameObject> m_placeholder;
    /// A sibling of the label; it widens to mark the selection.
    Ref<Graphic> m_caretMark;
    Ref<GameObject> m_shownWhenFocused;

    std::vector<Filter> m_filters;
    std::u32string m_characters;
    int m_caret = 0;
    int m_selectionStart = 0;
    float m_blinkTime = 0;
};

} // namespace platform
