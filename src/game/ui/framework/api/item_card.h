#pragma once

#include "game/core/prelude.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

struct ItemConfig;

/// The name under which templates know the component's class, for the log lines that name their owner.
std::string_view ClassNameOf(const Component& component);
/// Places an item's preview model under `parent`; null, with the error logged in `owner`'s name, when the item has none
/// or it fails to load.
GameObject* InstantiateItemPreview(const ItemConfig& item, Transform& parent, std::string_view owner);

/// One item of a list: its picture or its turning model, its name, its rarity colour, a lock while it is not owned and
/// a frame while it is the chosen one. A click on the chosen card raises nothing; the click event loses its subscribers
/// whenever the card goes back to its pool. The cards of the collection and the match's weapon picker build on it.
class ItemCard : public Component {
public:
    Event<ItemCard&> OnClickEvent;

    ItemCard& Bind(const ItemConfig& item, bool owned);
    void MarkAsSelected(bool selected);
    bool IsSelected() const;
    const ItemConfig* Item() const { return m_item; }
    /// The model shown on the card, or null.
    GameObject* PreviewObject() const { return m_previewObject.Get(); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    /// Raises the click event unless the card is the chosen one.
    virtual void OnClicked();
    void ClearModel();
    void ShowLock(bool locked);

    /// The mark of an item that can be bought; only some cards set it.
    Ref<GameObject> m_canBuyState;

private:
    Sequence LoadModel(const ItemConfig* item);

    Ref<Label> m_txtName;
    Ref<GameObject> m_goSelectedFrame;
    Ref<GameObject> m_goLockState;
    Ref<GameObject> m_goLoadingStatus;
    Ref<Image> m_imgAvatar;
    Ref<Image> m_imgTriangle;
    Ref<Transform> m_parentForPreviewModel;
    Ref<Button> m_btn;

    const ItemConfig* m_item = nullptr;
    Ref<GameObject> m_previewObject;
    SequenceHandle m_loading;
};

} // namespace game
