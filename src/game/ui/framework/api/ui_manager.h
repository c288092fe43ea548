#pragma once

#include "game/core/values/observable_value.h"
#include "game/ui/framework/api/lobby_background.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/framework/api/ui_manager_config.h"

namespace game {

class ILobbyCharacterPreview;

/// Every screen and window, each found by its class or by an interface of it, and the lobby scene around them.
class IUIManager {
public:
    virtual ~IUIManager() = default;

    /// Raised once, when the manager has registered with the hub.
    static Event<>& OnInitializedEvent();

    ObservableValue<Ref<ScreenBase>> ActiveScreen;

    // These register themselves while they exist.
    Ref<ILobbyCharacterPreview> CharacterLobbyPreview;
    Ref<CanvasGroup> CgHudScreen;
    Ref<CanvasGroup> CgInGameCommonDisplays;

    /// Null when there is none.
    template <typename T>
    T* Get() const {
        return dynamic_cast<T*>(Find(Is<T>));
    }

    /// Answers it, for the caller to `Bind`. It throws when there is none.
    template <typename T>
    T& Show(bool instantly = false) {
        UIComponent& component = Require(Is<T>, typeid(T));
        ShowComponent(component, instantly);
        return dynamic_cast<T&>(component);
    }

    /// For windows.
    template <typename T>
    T* Hide(bool instantly = false) {
        if (UIComponent* component = Find(Is<T>))
            HideComponent(*component, instantly);
        return Get<T>();
    }

    template <typename T>
    UIComponent& ComponentOf() const {
        return Require(Is<T>, typeid(T));
    }
    template <typename T>
    bool IsShown() const {
        return Find(Is<T>) && ComponentOf<T>().Object().IsActiveSelf();
    }
    template <typename T>
    bool IsActiveScreen() const {
        return dynamic_cast<T*>(ActiveScreen.Value().Get()) != nullptr;
    }

    /// The screen asked for last, which tells one that is leaving where the player is going.
    virtual ScreenBase* PendingScreen() const = 0;
    virtual std::span<const Ref<WindowBase>> OpenedWindows() const = 0;
    BackScreenData GetBackScreenData() const;

    const AnimationClip* ClipShow() const;
    const AnimationClip* ClipHide() const;
    AnimationTransitionType TransitionType() const;

    virtual bool MouseCursorEnabled() const = 0;
    /// Frees or captures the mouse, unless the game is played by touch.
    virtual void EnableMouseCursor(bool enable) = 0;

    /// False while that group is not registered.
    bool TryEnableVisibleForHudScreen(bool enable);
    bool TryEnableVisibleForInGameCommonDisplays(bool enable);

    virtual game::LobbyBackground& LobbyBackground() const = 0;
    virtual bool BackgroundEnabled() const = 0;
    virtual void EnableBackground(bool enable) = 0;
    virtual float BackgroundRawImageAnchoredPositionXOffset() const = 0;
    virtual void SetBackgroundRawImageAnchoredPositionXOffset(float offset) = 0;

    virtual bool RightTransparentPartEnabled() const = 0;
    virtual bool LeftTransparentPartEnabled() const = 0;
    virtual void EnableRightTransparentPart(bool enable) = 0;
    virtual void EnableLeftTransparentPart(bool enable) = 0;

    virtual bool CharacterPreviewEnabled() const = 0;
    virtual void EnableCharacterPreview(bool enable) = 0;
    virtual Transform& CharacterOffset() const = 0;
    virtual void SetCharacterPreviewOffset(Vector3 position, Vector3 angle, Vector3 scale) = 0;
    virtual Vector2 CharacterPodiumPosition() const = 0;
    virtual void SetCharacterPodiumPosition(Vector2 position) = 0;

    /// Shows or hides the layers of the menu effects.
    virtual void SetStateLayerMenuVFX(bool state, bool isPurchasedPreview) = 0;

protected:
    using Matches = bool (*)(const UIComponent&);

    virtual UIComponent* Find(Matches matches) const = 0;
    virtual void ShowComponent(UIComponent& component, bool instantly) = 0;
    virtual void HideComponent(UIComponent& component, bool instantly) = 0;

private:
    template <typename T>
    static bool Is(const UIComponent& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    UIComponent& Require(Matches matches, const std::type_info& type) const;
};

/// Short for `Game::CoreHandle().UI()`.
IUIManager& UI();

} // namespace game
