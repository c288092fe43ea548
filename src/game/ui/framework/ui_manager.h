/*
 * Declares the manager that the rest of the UI reaches through IUIManager. Screens and windows are
 * shown and hidden through ShowComponent and HideComponent, while the background, the character
 * preview and the transparent side parts are scene objects switched directly. Their getters ask
 * the object itself, so there is no second flag to keep in step. The pending screen, the opened
 * windows and the cursor flag are kept here as members.
 */
#pragma once

#include "game/ui/framework/api/ui_manager.h"

namespace platform {
// A forward declaration is enough while the class only holds a Ref to the canvas.
class Canvas;
}

namespace game {

/// Owns the screens and windows below it, runs the back action and keeps them inside the safe area.
class UIManager final : public Component, public IUIManager {
public:
    // A pointer, not a reference: the member has no initial screen, so callers must allow for
    // null.
    ScreenBase* PendingScreen() const override { return m_pendingScreen; }
    // A view of the member vector, not a copy. Opening or closing a window can change that vector,
    // so copy the list before closing windows in a loop over it.
    std::span<const Ref<WindowBase>> OpenedWindows() const override { return m_openedWindows; }

    bool MouseCursorEnabled() const override { return m_mouseCursorEnabled; }
    void EnableMouseCursor(bool enable) override;

    // Returns a reference, so m_lobbyBackground must be set by the time of the call.
    game::LobbyBackground& LobbyBackground() const override { return *m_lobbyBackground; }
    bool BackgroundEnabled() const override { return m_rootBackground->IsActiveSelf(); }
    void EnableBackground(bool enable) override { m_rootBackground->SetActive(enable); }
    float BackgroundRawImageAnchoredPositionXOffset() const override;
    void SetBackgroundRawImageAnchoredPositionXOffset(float offset) override;

    bool RightTransparentPartEnabled() const override { return m_rightTransparentPart->IsActiveSelf(); }
    bool LeftTransparentPartEnabled() const override { return m_leftTransparentPart->IsActiveSelf(); }
    void EnableRightTransparentPart(bool enable) override { m_rightTransparentPart->SetActive(enable); }
    void EnableLeftTransparentPart(bool enable) override { m_leftTransparentPart->SetActive(enable); }

    bool CharacterPreviewEnabled() const override { return m_characterPreview->IsActiveSelf(); }
    void EnableCharacterPreview(bool enable) override { m_characterPreview->SetActive(enable); }
    Transform& CharacterOffset() const override { return *m_characterOffset; }
    void SetCharacterPreviewOffset(Vector3 position, Vector3 angle, Vector3 scale) override;
    Vector2 CharacterPodiumPosition() const override;
    void SetCharacterPodiumPosition(Vector2 position) override;

    void SetStateLayerMenuVFX(bool state, bool isPurchasedPreview) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void FrameStep() override;

    // These three overrides are private here, so outside code can reach them only through a base
    // class that declares them.
    UIComponent* Find(Matches matches) const override;
    void ShowComponent(UIComponent& component, bool instantly) override;
    void HideComponent(UIComponent& component, bool instantly) override;

    void Collect();
    void ApplySafeArea();
    void GoBack();
    bool CloseWindow();
    void ForgetWindow(const UIComponent& window);
    void SetActiveScreenVisible(bool visible);

    Ref<platform::Canvas> m_canvas;
    Ref<ScreenBase> m_startScreen;
    Ref<GameObject> m_rootBackground;
    Ref<game::LobbyBackground> m_lobbyBackground;
    Ref<GameObject> m_characterPreview;
    Ref<Transform> m_characterOffset;
    Ref<RectTransform> m_characterPodiumRect;
    Ref<GameObject> m_rightTransparentPart;
    Ref<GameObject> m_leftTransparentPart;
    float m_durationOffsetCharacterPreview = 0.3f;

    std::vector<Ref<UIComponent>> m_objects;
    std::vector<Ref<WindowBase>> m_openedWindows;
    Ref<ScreenBase> m_pendingScreen;
    bool m_mouseCursorEnabled = true;
};

} // namespace game
