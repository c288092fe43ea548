/*
 * Adds the UI framework's asset configs and component types to the registry it is given. Nothing
 * is created here, and the calls pass types alone. The groups follow use: manager and background,
 * previews, small widgets, tweens, switchers, screen fitting and gamepad notices.
 */
#include "game/ui/framework/module.h"

#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/item_card.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "game/ui/framework/gamepad/gamepad_windows.h"
#include "game/ui/framework/ui_manager.h"
#include "game/ui/framework/widgets/alert_notification.h"
#include "game/ui/framework/widgets/icon_mover.h"
#include "game/ui/framework/widgets/screen_adapters.h"
#include "game/ui/framework/widgets/slider_labels.h"
#include "game/ui/framework/widgets/switchers.h"
#include "game/ui/framework/widgets/tab_buttons.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/framework/widgets/ui_tween.h"

namespace game {

void RegisterUIFramework(Registry& registry) {
    registry.AddAssets<UIManagerConfig, ImageCacheConfig>();
    registry.AddComponents<UIManager, LobbyBackground>();
    // EntityPreview and CharacterEmotionPreview hold references to each other, so both are needed
    // for dances to play.
    registry.AddComponents<EntityPreview, CharacterEmotionPreview, DragRotation, ItemCard>();
    registry.AddComponents<UIToggle, UIToggleStateView, UITimer, AlertNotification, IconItemDisplay, IconMover>();
    registry.AddComponents<UITweenAlpha, UITweenMove, UITweenScale, UITweenSizeDelta, UITweenProgressBar>();
    registry.AddComponents<UIButtonGroupSwitcher, UIButtonGroupSwitcherV2, UIButtonEnumSwitcher, UIEnumSwitcher,
                           UISwitcherVariant, UISwitchedSpriteButton, EnumSliderHandle, SliderValueDrawer>();
    registry.AddComponents<CanvasScalerAspectSwitcher, ObjectAspectSwitcher, CanvasScalerBasedOnWidth, UISafeAreaFitter,
                           UINotchAdapter>();
    // GamepadNotificationWindow keeps a list of DeviceNotificationContainer objects, so the two
    // belong together here.
    registry.AddComponents<DeviceNotificationContainer, GamepadNotificationWindow, GamepadUnknownDialogWindow,
                           GamepadBindingIndicatorDisplay>();
}

} // namespace game
