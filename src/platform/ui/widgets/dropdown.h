#pragma once

#include "platform/ui/text/label.h"
#include "platform/ui/widgets/toggle.h"

namespace platform {

/// One choice out of a list that opens on a click, below the control or, without room there, above it.
class Dropdown final : public Control, public IClickListener {
public:
    Dropdown() : Control(0) {}

    Event<int> OnValueChangedEvent;

    void Describe(Fields& fields) override;

    const std::vector<std::string>& Options() const { return m_options; }
    void SetOptions(std::vector<std::string> options);
    /// The index of the chosen option.
    int Value() const { return m_value; }
    void SetValue(int index);
    void SetValueSilently(int index);

    bool IsOpen() const { return m_list->Object().IsActiveSelf(); }
    void Open();
    void Close();

    void OnPointerClick(const PointerData& pointer) override;

private:
    void OnCreate() override { m_blocker->OnClickEvent.Add(this, &Dropdown::Close); }
    void OnEnable() override { SetValueSilently(m_value); }
    void OnDisable() override;
    void AddItem(int index);
    void HangList(bool below);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Label> m_caption;
    Ref<RectTransform> m_list;
    /// Inactive, with a label somewhere below it; copied for each option.
    Ref<Toggle> m_item;
    /// Covers the screen behind the open list.
    Ref<Button> m_blocker;
    std::vector<Ref<GameObject>> m_items;
};

} // namespace platform
