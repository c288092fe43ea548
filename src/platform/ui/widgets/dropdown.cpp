/*
 * Fills a hidden list with copies of a template item on opening and destroys them on closing.
 * Picking an item, clicking the blocker, replacing the options or disabling the control closes the
 * list.
 */
#include "platform/ui/widgets/dropdown.h"

#include "platform/scene/template.h"

namespace platform {

void Dropdown::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("options", m_options);
    fields.Optional("value", m_value);
    fields.Required("caption", m_caption);
    fields.Required("list", m_list);
    fields.Required("item", m_item);
    fields.Required("blocker", m_blocker);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    m_options = std::move(options);
    // Fits the old index to the new options without raising the event.
    SetValueSilently(m_value);
}

void Dropdown::SetValue(int index) {
    const int before = m_value;
    SetValueSilently(index);
    // Compares after clamping: with three options, asking for 5 while 2 is chosen raises nothing.
    if (m_value != before)
        OnValueChangedEvent(int(m_value));
}

void Dropdown::SetValueSilently(int index) {
    m_value = m_options.empty() ? 0 : Clamp(index, 0, int(m_options.size()) - 1);
    m_caption->SetText(m_options.empty() ? std::string_view() : m_options[m_value]);
}

void Dropdown::Open() {
    if (IsOpen())
        return;
    for (int i = 0; i < int(m_options.size()); ++i)
        AddItem(i);
    m_list->Object().SetActive(true);
    // The list needs its height from the new items before its lower edge can be tested against the
    // screen's.
    m_list->RebuildLayoutNow();
    HangList(true);
    if (m_list->ScreenRect().y < 0)
        HangList(false);
}

void Dropdown::Close() {
    m_list->Object().SetActive(false);
    for (GameObject* item : m_items) {
        if (!item)
            continue;
        item->SetActive(false);
        item->Destroy();
    }
    m_items.clear();
}

void Dropdown::OnPointerClick(const PointerData&) {
    if (TakesInput())
        Open();
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    if (m_list)
        Close();
}

void Dropdown::AddItem(int index) {
    GameObject& item = Instantiate(m_item->Object(), {.parent = m_item->Object().Parent()});
    m_items.emplace_back(&item);
    item.SetName(m_options[index]);
    item.FindInDescendants<Label>(Inactive::Include)->SetText(m_options[index]);
    Toggle& toggle = item.Require<Toggle>();
    toggle.SetOnSilently(index == m_value);
    toggle.OnValueChangedEvent.Add(this, [this, index] {
        // Closed first, so listeners to the new value find the list shut.
        Close();
        SetValue(index);
    });
    item.SetActive(true);
}

void Dropdown::HangList(bool below) {
    // The absolute value survives flipping: an offset of -4 below becomes 4 above, and -4 again at
    // the next opening.
    const float gap = std::abs(m_list->AnchoredPosition().y);
    const float edge = below ? 0 : 1;
    m_list->SetAnchors({0, edge}, {1, edge});
    m_list->SetPivot({0.5f, 1 - edge});
    m_list->SetAnchoredPosition({0, below ? -gap : gap});
}

} // namespace platform
