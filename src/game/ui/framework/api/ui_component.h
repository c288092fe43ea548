#pragma once

#include "game/core/prelude.h"

namespace platform {
class AnimationClip;
class CanvasGroup;
class ClipPlayer;
} // namespace platform

namespace game {

/// A screen or a window: it shows and hides itself with short clips in real time, and takes no input meanwhile.
/// An override of a step or a hook calls the base one first.
class UIComponent : public Component {
public:
    /// Each is raised once, at the next enable or disable step, and then emptied.
    Event<> OnOpen;
    Event<> OnClosed;

    virtual void Show(bool instantly);
    /// Nothing happens, not even `onComplete`, when it is hidden already.
    void HideComponent(bool instantly, std::function<void()> onComplete = {});

    bool IsAnimPlaying() const { return m_animation.IsRunning(); }
    Sequence WaitAnimations();
    Sequence WaitForEndClosing();

    CanvasGroup& Canvas() const;
    virtual void OnChangeSafeArea(Rect area);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Before the clip.
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnAnimationShowComplete();
    virtual void OnAnimationHideComplete();
    virtual void OnAnimationActiveComplete() {}

private:
    /// False when there is no such clip.
    bool Play(std::string_view clip, std::function<void()> then);
    Sequence Step(std::function<void()> then);
    void CancelClip();

    bool m_useDefaultClips = true;
    const AnimationClip* m_clipShow = nullptr;
    const AnimationClip* m_clipHide = nullptr;
    const AnimationClip* m_clipActive = nullptr;
    bool m_ignoreSaveArea = false;
    bool m_enableInputUserLock = false;
    bool m_switchStateMouseOn = true;
    bool m_enableMouseCursor = false;

    Ref<ClipPlayer> m_player;
    SequenceHandle m_animation;
};

class ScreenBase;

/// Where the back action leads; the default is nowhere.
struct BackScreenData {
    Ref<ScreenBase> backScreen;
    bool instantlySwitching = false;
};

/// A full screen. Showing one replaces the active one, by the configured transition.
class ScreenBase : public UIComponent {
public:
    void Show(bool instantly) final;
    /// By default the authored `screenForBack`, unless a window is open.
    virtual BackScreenData GetBackScreenData();

    void Describe(Fields& fields) override;

private:
    void Enter(bool instantly);

    Ref<ScreenBase> m_screenForBack;
};

/// A pop-up over the active screen.
class WindowBase : public UIComponent {};

using IUIComponent = UIComponent;
using IScreen = ScreenBase;
using IWindow = WindowBase;

/// A window that the back action asks first; false keeps it open.
struct IReactive {
    virtual ~IReactive() = default;
    virtual bool Back() = 0;
};

/// A window that never counts as open, and that the back action passes over.
struct ISkippableOnBackEvent {};
/// A window that makes the active screen invisible while it is open.
struct IAsHideScreens {};

} // namespace game
