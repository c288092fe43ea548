/*
 * Runs the in-match wheel: it fills the sectors from the profile's equipped ids, turns a drag, a
 * stick or a click into a sector index, and raises an event with the item found there. Keyboard
 * and pad are polled in FrameStep, while touch comes in through the joystick component at the end.
 * These paths meet in m_selectedIdOptions, which ApplyChoice reads after Close has hidden the
 * wheel and released its input locks. The game processor is touched only after HasHub has held.
 */
#include "game/ui/hud/emotions/emotions_menu.h"

#include <cmath>

#include "game/app/api/session.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/data/api/character_data.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/gameplay_data.h"
#include "game/data/api/item_configs.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/input/input.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr float k_sectorDegrees = 360.0f / EmotionsMenuDisplay::k_sectorCount;
// Drags no longer than this count as no direction, which keeps Normalized away from a zero vector.
constexpr float k_minDragLength = 1e-5f;
/// Q builds; the wheel has the key beside it.
constexpr Key k_wheelKey = Key::T;

// Both parts are needed: the core handle can exist without a game processor, and LockInput uses
// the processor unconditionally.
bool HasHub() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

} // namespace

void EmotionsOptionsContainer::Describe(Fields& fields) {
    fields.Required("btn", m_btn);
    fields.Required("OptionsBackground", m_optionsBackground);
    fields.Required("EmotionsIcon", m_emotionsIcon);
}

void EmotionsOptionsContainer::OnCreate() {
    // The button's click is passed on with the sector itself as argument, so one handler can serve
    // a whole wheel and still tell which sector was hit.
    m_btn->OnClickEvent.Add(this, [this] { OnClickEvent(*this); });
}

void EmotionsOptionsContainer::OnDisable() {
    // With the flag set, listeners last only until the sector is disabled, so a reused sector does
    // not call its former owner. Owners that pass false must avoid double subscription themselves.
    if (m_resetOnClickEventAfterDisable)
        OnClickEvent.Clear();
}

void EmotionsOptionsContainer::Init(const ItemConfig* itemConfig, bool resetOnClickEventAfterDisable) {
    m_selfItemConfig = itemConfig;
    m_resetOnClickEventAfterDisable = resetOnClickEventAfterDisable;
    UpdateIcon(itemConfig ? itemConfig->icon : nullptr);
}

// Init leaves the sector number alone, so IdSector is meaningful only for sectors set up through
// here.
EmotionsOptionsContainer& EmotionsOptionsContainer::Bind(const ItemConfig* itemConfig, int idSector,
                                                         bool resetOnClickEventAfterDisable) {
    Init(itemConfig, resetOnClickEventAfterDisable);
    m_idSector = idSector;
    return *this;
}

void EmotionsOptionsContainer::UpdateIcon(const Sprite* sprite) {
    m_emotionsIcon->SetSprite(sprite);
    // Without a sprite the icon object is switched off, so an empty sector shows only its
    // background.
    m_emotionsIcon->Object().SetActive(sprite != nullptr);
}

void EmotionsOptionsContainer::Select(Color color) {
    m_optionsBackground->SetColor(color);
}

void EmotionsOptionsContainer::UnSelect(Color color) {
    m_optionsBackground->SetColor(color);
}

void EmotionsMenuDisplay::Describe(Fields& fields) {
    fields.Required("menuOptions", m_menuOptions);
    fields.Required("goRadialMenu", m_goRadialMenu);
    fields.Optional("goKeyHint", m_goKeyHint);
    fields.Optional("colorOptionsSelected", m_colorOptionsSelected);
    fields.Optional("colorOptionsUnSelected", m_colorOptionsUnSelected);
}

bool EmotionsMenuDisplay::IsShowed() const {
    return m_goRadialMenu->IsActiveSelf();
}

float EmotionsMenuDisplay::AngleOf(Vector2 direction) {
    // Negating x makes the angle grow clockwise, and adding 90 moves zero to straight down. Left
    // (-1, 0) gives 0 + 90 = 90, up gives 90 + 90 = 180, and right gives 180 + 90 = 270.
    // Down-right (1, -1) gives -135 + 90 = -45, which the wrap below turns into 315.
    float angle = std::atan2(direction.y, -direction.x) * (180.0f / std::numbers::pi_v<float>)+90;
    if (angle < 0)
        angle += 360;
    return angle;
}

std::optional<int> EmotionsMenuDisplay::SectorOf(float angle) {
    // Both comparisons are strict: 90 falls in sector 1 (60 to 120), while exactly 60 belongs to
    // neither neighbour.
    for (int i = 0; i < k_sectorCount; ++i)
        if (k_sectorDegrees * i < angle && angle < k_sectorDegrees * (i + 1))
            return i;
    return std::nullopt;
}

void EmotionsMenuDisplay::OnEnable() {
    if (!HasHub())
        return;
    FillSectors();
}

void EmotionsMenuDisplay::ShowWheel(bool show) {
    if (show && m_goKeyHint)
        m_goKeyHint->SetActive(CurrentInputPlatform() == eTargetPlatform::Standalone);
    m_goRadialMenu->SetActive(show);
}

void EmotionsMenuDisplay::OnDisable() {
    // Disabling an open wheel must also return the locks and the cursor, or the player would stay
    // locked with no wheel to close.
    Close();
}

void EmotionsMenuDisplay::FillSectors() {
    const EntityLibaryConfig* catalog = Game::Config().entityLibary;
    if (!catalog)
        return;
    // Ids found in neither table are dropped before sectors are dealt out, so later items move up:
    // with ids a, unknown, b, item b lands in sector 1. An id present in both tables resolves to
    // the emotion.
    std::vector<const ItemConfig*> items;
    for (const std::string& id : Profile().EquippedEmotions.Value().emotionsIds) {
        if (const EmotionConfig* emotion = catalog->TryGetEmotionConfigById(id))
            items.push_back(emotion);
        else if (const StickerConfig* sticker = catalog->TryGetStickerConfigById(id))
            items.push_back(sticker);
    }
    const bool clicks = CurrentInputPlatform() == eTargetPlatform::Standalone;
    for (size_t i = 0; i < items.size() && i < m_menuOptions.size(); ++i) {
        EmotionsOptionsContainer* sector = m_menuOptions[i];
        if (!sector)
            continue;
        sector->Init(items[i], false);
        if (!clicks)
            continue;
        // OnEnable can run many times and these sectors keep their listeners when disabled, so the
        // old subscription is removed first; otherwise one click would be handled several times.
        sector->OnClickEvent.Remove(this, &EmotionsMenuDisplay::OnClickOptionContainer);
        sector->OnClickEvent.Add(this, &EmotionsMenuDisplay::OnClickOptionContainer);
    }
}

bool EmotionsMenuDisplay::WheelIgnored() const {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    ICharacterHandler* character = local ? local->characterHandler.Get() : nullptr;
    // With no local character or no handler there is no mask to consult, and the wheel counts as
    // allowed.
    return character && HasAny(character->InputManager().IgnoreMask(), CharacterInputAction::WheelEmotions);
}

// The arguments are the wanted final state, not a change. Each lock is switched only when it
// differs from what this wheel already holds, so repeated calls are harmless and closing a wheel
// that holds nothing leaves locks taken elsewhere alone.
void EmotionsMenuDisplay::LockInput(bool whole, bool look, bool cursor) {
    IGameProcessor& processor = Game::CoreHandle().GameProcessor();
    if (whole != m_holdsWholeLock)
        processor.EnableInputUserLock(whole);
    if (look != m_holdsLookLock)
        processor.EnableInputLootAtUserLock(look);
    if (cursor != m_holdsCursor && Game::CoreHandle().HasUI())
        UI().EnableMouseCursor(cursor);
    m_holdsWholeLock = whole;
    m_holdsLookLock = look;
    m_holdsCursor = cursor;
}

void EmotionsMenuDisplay::SelectFromDirection(Vector2 direction) {
    // On a boundary no sector matches: every option loses its highlight, but the selected index
    // keeps its earlier value.
    const std::optional<int> sector = SectorOf(AngleOf(direction));
    for (int i = 0; i < int(m_menuOptions.size()); ++i) {
        EmotionsOptionsContainer* option = m_menuOptions[i];
        if (!option)
            continue;
        if (sector == i)
            option->Select(m_colorOptionsSelected);
        else
            option->UnSelect(m_colorOptionsUnSelected);
    }
    if (sector)
        m_selectedIdOptions = *sector;
}

void EmotionsMenuDisplay::UnselectAll() {
    for (const Ref<EmotionsOptionsContainer>& option : m_menuOptions)
        if (option)
            option->UnSelect(m_colorOptionsUnSelected);
}

void EmotionsMenuDisplay::OnPointerDown(Vector2 position) {
    if (!HasHub())
        return;
    ShowWheel(true);
    m_startTouchInput = position;
    m_moveTouchInput = {0, 0};
    // On mobile only the look lock and the cursor are taken; the whole-input lock stays off.
    const bool wholeToo = CurrentInputPlatform() != eTargetPlatform::Mobile;
    LockInput(wholeToo, true, true);
}

void EmotionsMenuDisplay::OnDrag(Vector2 position) {
    if (!IsShowed())
        return;
    const Vector2 delta = position - m_startTouchInput;
    // Only the direction from the press point matters, not the distance: a drag of (-30, 0)
    // becomes (-1, 0), angle 90, sector 1. A zero direction leaves the current selection as it is.
    m_moveTouchInput = delta.Length() > k_minDragLength ? delta.Normalized() : Vector2{0, 0};
    if (m_moveTouchInput.SqrLength() > 0)
        SelectFromDirection(m_moveTouchInput);
}

void EmotionsMenuDisplay::OnPointerUp() {
    ApplyChoice();
}

void EmotionsMenuDisplay::ToggleWheel() {
    if (!HasHub() || WheelIgnored())
        return;
    const bool show = !IsShowed();
    ShowWheel(show);
    LockInput(show, false, show);
}

void EmotionsMenuDisplay::CloseWheel() {
    if (!HasHub() || WheelIgnored())
        return;
    if (m_selectedIdOptions >= 0)
        ApplyChoice();
    else
        Close();
}

void EmotionsMenuDisplay::OnClickOptionContainer(EmotionsOptionsContainer& sector) {
    // The index comes from the sector's position in the list, compared by address, because
    // FillSectors uses Init and never sets IdSector.
    const auto found = std::ranges::find(m_menuOptions, &sector, &Ref<EmotionsOptionsContainer>::Get);
    if (found == m_menuOptions.end())
        return;
    m_selectedIdOptions = int(found - m_menuOptions.begin());
    ApplyChoice();
}

void EmotionsMenuDisplay::Close() {
    ShowWheel(false);
    if (HasHub())
        LockInput(false, false, false);
}

void EmotionsMenuDisplay::ApplyChoice() {
    // Closing comes first, so the wheel is hidden and input is released before listeners run, and
    // also when there turns out to be nothing to apply.
    Close();
    if (m_selectedIdOptions < 0 || m_selectedIdOptions >= int(m_menuOptions.size()))
        return;
    const EmotionsOptionsContainer* sector = m_menuOptions[m_selectedIdOptions];
    const ItemConfig* item = sector ? sector->SelfItemConfig() : nullptr;
    if (!item)
        return;
    if (item->As<EmotionConfig>())
        OnEmotionSelectedEvent(item);
    else if (item->As<StickerConfig>())
        OnStickerSelectedEvent(item);
}

void EmotionsMenuDisplay::UpdateGamepad() {
    PlayerControllerActions& actions = Game::CoreHandle().GamepadSystem().PlayerActionsSet();
    // The button is handled before the stick is read, so a release applies the choice left by an
    // earlier frame; the wheel is then closed and the rest is skipped.
    if (actions.Emote.WasPressed())
        ToggleWheel();
    else if (actions.Emote.WasReleased())
        CloseWheel();
    if (!IsShowed())
        return;
    const Vector2 stick = actions.MoveCamera.Value();
    if (stick.Length() > k_stickThreshold) {
        const std::optional<int> before = SectorOf(AngleOf(stick));
        SelectFromDirection(stick);
        // A boundary angle does not renew the remembered choice or its time.
        if (before) {
            m_lastSelectedIdOptions = *before;
            m_lastSelectionTime = Time::Now();
        }
        return;
    }
    UnselectAll();
    // Covers a stick that springs back just before the button is let go. With the last choice at
    // 10.0 s, a release at 10.2 still applies it, while by 10.4 the index is -1 and CloseWheel
    // just closes. A negative time means nothing has been chosen yet.
    const bool recent = m_lastSelectionTime >= 0 && Time::Now() - m_lastSelectionTime <= k_stickGraceSeconds;
    m_selectedIdOptions = recent ? m_lastSelectedIdOptions : -1;
}

void EmotionsMenuDisplay::FrameStep() {
    if (!HasHub())
        return;
    switch (CurrentInputPlatform()) {
    case eTargetPlatform::Standalone:
        if (Service<Input>().WasPressed(k_wheelKey))
            ToggleWheel();
        break;
    case eTargetPlatform::Gamepad:
        if (Game::CoreHandle().Has<GamepadSystem>())
            UpdateGamepad();
        break;
    // Touch needs no polling; EmotionsJoystick calls the wheel directly.
    case eTargetPlatform::Mobile: break;
    }
}

void EmotionsJoystick::Describe(Fields& fields) {
    fields.Required("EmotionsMenuDisplay", m_emotionsMenuDisplay);
}

void EmotionsJoystick::OnPointerDown(const PointerData& pointer) {
    m_pressed = true;
    m_emotionsMenuDisplay->OnPointerDown(pointer.position);
}

void EmotionsJoystick::OnDrag(const PointerData& pointer) {
    if (m_pressed)
        m_emotionsMenuDisplay->OnDrag(pointer.position);
}

void EmotionsJoystick::OnPointerUp(const PointerData&) {
    // Clears the flag and tests its old value in one step. A release with no press behind it, such
    // as one arriving after OnDisable reset the flag, applies nothing.
    if (!std::exchange(m_pressed, false))
        return;
    m_emotionsMenuDisplay->OnPointerUp();
}

} // namespace game
