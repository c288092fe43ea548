/*
 * Keeps the UI's components, the list of open windows and the back action. OnCreate registers the
 * manager with the game, collects the components below it and hides all but the start screen.
 * ShowComponent and HideComponent pass the work to the component and keep the window list up to
 * date, which in turn decides whether going back may leave the screen. The rest moves the lobby's
 * background, character and podium with tweens and selects the model layers that are drawn.
 */
#include "game/ui/framework/ui_manager.h"

#include "game/app/api/game.h"
#include "game/character/motion/api/character_input_manager.h"
#include "platform/base/type_name.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

// Held as a service, so the event and its subscribers are not part of any one manager.
struct ManagerEvents {
    Event<> initialized;
};

// Some interfaces serve as marks on a component; the cast tells whether it carries one.
template <typename Marker>
bool Has(const UIComponent& component) {
    return dynamic_cast<const Marker*>(&component) != nullptr;
}

// The result tells whether there is a group to change, not whether its visibility changed.
bool TrySetVisible(CanvasGroup* group, bool visible) {
    if (group)
        group->SetAlpha(visible ? 1 : 0);
    return group != nullptr;
}

} // namespace

IUIManager& UI() {
    return Game::CoreHandle().UI();
}

Event<>& IUIManager::OnInitializedEvent() {
    return Service<ManagerEvents>().initialized;
}

// Without an active screen the data is empty, so GoBack has nowhere to go.
BackScreenData IUIManager::GetBackScreenData() const {
    return ActiveScreen.Value() ? ActiveScreen.Value()->GetBackScreenData() : BackScreenData();
}

const AnimationClip* IUIManager::ClipShow() const {
    return Game::Config().uiConfig->clipShow;
}

const AnimationClip* IUIManager::ClipHide() const {
    return Game::Config().uiConfig->clipHide;
}

AnimationTransitionType IUIManager::TransitionType() const {
    return Game::Config().uiConfig->transitionType;
}

bool IUIManager::TryEnableVisibleForHudScreen(bool enable) {
    return TrySetVisible(CgHudScreen, enable);
}

bool IUIManager::TryEnableVisibleForInGameCommonDisplays(bool enable) {
    return TrySetVisible(CgInGameCommonDisplays, enable);
}

// For components the caller cannot do without: a miss throws and names the type, while Find
// returns null.
UIComponent& IUIManager::Require(Matches matches, const std::type_info& type) const {
    UIComponent* component = Find(matches);
    if (!component)
        throw std::logic_error("The UI has no " + TypeName(type));
    return *component;
}

void UIManager::Describe(Fields& fields) {
    fields.Required("canvas", m_canvas);
    fields.Optional("startScreen", m_startScreen);
    fields.Required("rootBackground", m_rootBackground);
    fields.Required("lobbyBackground", m_lobbyBackground);
    fields.Required("characterPreview", m_characterPreview);
    fields.Required("characterOffset", m_characterOffset);
    fields.Required("characterPodiumRect", m_characterPodiumRect);
    fields.Required("rightTransparentPart", m_rightTransparentPart);
    fields.Required("leftTransparentPart", m_leftTransparentPart);
    fields.Optional("durationOffsetCharacterPreview", m_durationOffsetCharacterPreview);
}

void UIManager::OnCreate() {
    // A manager that the game does not accept removes itself, before it collects components or
    // listens to the screen.
    if (!Game::CoreHandle().SetUIManager(*this)) {
        Object().SetActive(false);
        Object().Destroy();
        return;
    }
    // The order matters: the safe area goes to the collected components, and listeners told last
    // can already find them.
    Collect();
    Service<Screen>().OnChangedEvent.Add(this, &UIManager::ApplySafeArea);
    ApplySafeArea();
    OnInitializedEvent()();
}

// A parent is created before its children, so none of those that are hidden here has run a step yet.
void UIManager::Collect() {
    // Inactive components are collected too, or one authored as hidden could never be found and
    // shown.
    for (UIComponent* component : Object().FindAllInDescendants<UIComponent>(Inactive::Include)) {
        m_objects.emplace_back(component);
        if (component != m_startScreen.Get())
            component->Object().SetActive(false);
    }
}

void UIManager::ApplySafeArea() {
    // References are tested because a component may have been destroyed since it was collected.
    for (UIComponent* component : m_objects)
        if (component)
            component->OnChangeSafeArea(Service<Screen>().SafeArea());
}

// The first match in collected order wins, so a second component of the same type is not reached
// this way.
UIComponent* UIManager::Find(Matches matches) const {
    for (UIComponent* component : m_objects)
        if (component && matches(*component))
            return component;
    return nullptr;
}

void UIManager::ShowComponent(UIComponent& component, bool instantly) {
    auto* screen = dynamic_cast<ScreenBase*>(&component);
    if (screen && screen == ActiveScreen.Value() && screen->Object().IsActiveSelf())
        return;
    // Noted before Show, since in a sequential transition the screen becomes active only after the
    // old one has gone.
    if (screen)
        m_pendingScreen = screen;
    component.Show(instantly);

    auto* window = dynamic_cast<WindowBase*>(&component);
    // Windows marked as skippable are never listed, so they do not hold up the back action. Show
    // may also have left the window inactive, and then there is nothing to track.
    if (!window || Has<ISkippableOnBackEvent>(*window) || !window->Object().IsActiveSelf())
        return;
    if (Has<IAsHideScreens>(*window))
        SetActiveScreenVisible(false);
    // Showing a window that is already listed must not add a second entry or a second
    // subscription.
    if (std::ranges::count(m_openedWindows, window, &Ref<WindowBase>::Get) == 0) {
        m_openedWindows.emplace_back(window);
        // However it comes to be hidden, it must not go on blocking the back action.
        window->OnClosed.Add(this, [this, window] { ForgetWindow(*window); });
    }
}

void UIManager::HideComponent(UIComponent& component, bool instantly) {
    component.HideComponent(instantly);
    // Forgotten as soon as it starts to hide, not when its clip ends. The later OnClosed call
    // finds no entry and does nothing.
    ForgetWindow(component);
}

void UIManager::ForgetWindow(const UIComponent& window) {
    // Only the call that really removes the window may bring the screen back; ForgetWindow can run
    // twice for one closing.
    const bool wasOpen = std::erase_if(m_openedWindows, [&](const UIComponent* open) { return open == &window; }) > 0;
    if (wasOpen && Has<IAsHideScreens>(window))
        SetActiveScreenVisible(true);
}

// Hides by alpha and pointer alone. The screen's object stays active, so it keeps running and
// raises no OnClosed.
void UIManager::SetActiveScreenVisible(bool visible) {
    if (const ScreenBase* screen = ActiveScreen.Value()) {
        screen->Canvas().SetAlpha(visible ? 1 : 0);
        screen->Canvas().SetBlocksPointer(visible);
    }
}

void UIManager::FrameStep() {
    // While the player types, Escape does not count as going back.
    if (Service<Input>().WasPressed(Key::Escape) && !Service<UiSystem>().IsTyping())
        GoBack();
}

void UIManager::GoBack() {
    const ScreenBase* active = ActiveScreen.Value();
    // CloseWindow runs last in this test, so nothing is closed without an interactable active
    // screen. Closing a window uses up the press, and the screen changes on a later one.
    if (!active || !active->Canvas().IsInteractable() || CloseWindow())
        return;
    // Also reached when a window refused to close. While it is listed as open,
    // ScreenBase::GetBackScreenData offers no screen.
    if (const BackScreenData back = GetBackScreenData(); back.backScreen)
        back.backScreen->Show(back.instantlySwitching);
}

/// Closes the topmost window, unless that refuses.
bool UIManager::CloseWindow() {
    // Walks the collected order backwards, so of two open windows the one collected later closes
    // first.
    for (UIComponent* component : m_objects | std::views::reverse) {
        if (!component || !Has<WindowBase>(*component) || !component->Object().IsActiveSelf() ||
            Has<ISkippableOnBackEvent>(*component))
            continue;
        // A refusal ends the search, so windows beneath the refusing one are not closed in its
        // place.
        if (auto* reactive = dynamic_cast<IReactive*>(component); reactive && !reactive->Back())
            return false;
        HideComponent(*component, false);
        return true;
    }
    return false;
}

void UIManager::EnableMouseCursor(bool enable) {
    // Touch controls need the pointer free.
    if (!IsDesktopPlayer() || CurrentInputPlatform() == eTargetPlatform::Mobile)
        return;
    m_mouseCursorEnabled = enable;
    // A visible cursor and a captured mouse exclude each other, hence the negation.
    Service<Input>().SetMouseCaptured(!enable);
}

float UIManager::BackgroundRawImageAnchoredPositionXOffset() const {
    // Read from the live position, so during a tween this is a value on the way, not the target.
    return m_lobbyBackground->Rect().AnchoredPosition().x;
}

void UIManager::SetBackgroundRawImageAnchoredPositionXOffset(float offset) {
    // Ends a move still under way, or two tweens would pull the same position towards different
    // targets.
    KillTweens(m_lobbyBackground->Rect());
    TweenAnchoredX(m_lobbyBackground->Rect(), offset, m_durationOffsetCharacterPreview);
}

// Position, angle and scale share one duration, so they arrive together. A new call starts from
// wherever the last one had got to.
void UIManager::SetCharacterPreviewOffset(Vector3 position, Vector3 angle, Vector3 scale) {
    KillTweens(*m_characterOffset);
    TweenLocalPosition(*m_characterOffset, position, m_durationOffsetCharacterPreview);
    TweenLocalRotation(*m_characterOffset, angle, m_durationOffsetCharacterPreview);
    TweenScale(*m_characterOffset, scale, m_durationOffsetCharacterPreview);
}

Vector2 UIManager::CharacterPodiumPosition() const {
    return m_characterPodiumRect->AnchoredPosition();
}

void UIManager::SetCharacterPodiumPosition(Vector2 position) {
    KillTweens(*m_characterPodiumRect);
    TweenAnchoredPosition(*m_characterPodiumRect, position, m_durationOffsetCharacterPreview);
}

void UIManager::SetStateLayerMenuVFX(bool state, bool isPurchasedPreview) {
    const LayerMask front = LayerMask::Named({"MenuEffectFront"});
    LayerMask layers = m_canvas->ModelLayers();
    // The front layer is drawn when both flags agree and left out when they differ: true with true
    // adds it, true with false removes it, false with false adds it.
    layers = state == isPurchasedPreview ? layers | front : layers & ~front;
    m_canvas->SetModelLayers(state && isPurchasedPreview ? layers | LayerMask::Named({"MenuEffectBack"}) : layers);
}

} // namespace game
