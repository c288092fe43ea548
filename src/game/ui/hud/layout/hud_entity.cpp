/*
 * Keeps HUD elements, and the editor's proxies for them, at the scale and place recorded in the
 * HUD manager's entries. An element subscribes to the save event when enabled and then runs Init:
 * at once if its id has an entry, otherwise at the end of the frame, when the manager makes one
 * from the element's present layout. A proxy overrides the enabling hooks, so it subscribes but
 * waits for the editor screen to start its Init. Pointer input moves the proxy and goes out as
 * events; the entries do not change until the manager saves.
 */
#include "game/ui/hud/layout/hud_entity.h"

#include <charconv>

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/core/extensions/extension_rect_transform.h"
#include "game/ui/hud/layout/hud_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

constexpr float k_dimmedEditAlpha = 0.3f;

bool HasManager() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<HUDManager>();
}

// True for empty text as well, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// The offset is added to the present position, so a second call would shift the rectangle twice;
// InitOverrideAnchorPosIfNeed guards against that by looking for an entry first.
bool HUDEntityOverrideAnchorPos::CheckAvailableAndTrySetAdditiveAnchorPos(RectTransform* rect) const {
    if (!rect || !PlatformMatcher::IsCurrentPlatformMatch(actualForPlatforms))
        return false;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + additiveAnchorPos);
    return true;
}

void HUDEntityOverrideAnchorPos::Describe(Fields& fields) {
    fields.Optional("additiveAnchorPos", additiveAnchorPos);
    fields.Optional("actualForPlatforms", actualForPlatforms);
}

void HUDEntity::Describe(Fields& fields) {
    fields.Optional("overrideId", m_overrideId);
    fields.Optional("isSlotEntity", m_isSlotEntity);
    fields.Optional("overrideAnchorPosSettings", m_overrideAnchorPosSettings);
    fields.Optional("useManualOgiringPos", m_useManualOgiringPos);
    fields.Optional("manualOriginPos", m_manualOriginPos);
    fields.Optional("rectInsideGroupSlots", m_rectInsideGroupSlots);
    fields.Optional("rectOutsideGroupSlots", m_rectOutsideGroupSlots);
    fields.Optional("rectSlotsGroup", m_rectSlotsGroup);
}

std::string HUDEntity::ActualId() const {
    return IsBlank(m_overrideId) ? std::string(Object().Name()) : m_overrideId;
}

RectTransform& HUDEntity::Rect() const {
    return RectTransform::Of(Object());
}

// Reading x is enough because SetScaleValue gives x and y the same value.
float HUDEntity::Scale() const {
    return Object().LocalScale().x;
}

Vector2 HUDEntity::AnchoredPosition() const {
    return Rect().AnchoredPosition();
}

// "slot_3" gives 3 and "slot_12b" gives 12, as parsing stops at the first character that is no
// digit. "slot_x" gives 0, and so does "a_b_3", because only the first underscore counts. A number
// too large for int also gives 0.
int HUDEntity::SlotNumber() const {
    const std::string id = ActualId();
    const size_t underscore = id.find('_');
    if (underscore == std::string::npos)
        return 0;
    int number = 0;
    const char* begin = id.data() + underscore + 1;
    const auto [end, error] = std::from_chars(begin, id.data() + id.size(), number);
    return error == std::errc{} && end != begin ? number : 0;
}

void HUDEntity::SetScaleValue(float scale) {
    Object().SetLocalScale({scale, scale, 1});
}

void HUDEntity::OnCreate() {
    InitOverrideAnchorPosIfNeed();
}

void HUDEntity::OnEnable() {
    OnEnabled();
}

void HUDEntity::OnDisable() {
    OnDisabled();
}

void HUDEntity::OnEnabled() {
    if (!HasManager())
        return;
    Game::CoreHandle().HUDManager().OnSaveRuntimeSettingsOfHudEntitiesEvent.Add(
        this, &HUDEntity::OnSaveRuntimeSettingsOfHudEntities);
    InitOnEnable();
}

// The pending Init is stopped first, so an element hidden before the end of the frame is not
// recorded with a layout it has not settled into.
void HUDEntity::OnDisabled() {
    m_pendingInit.Stop();
    if (HasManager())
        Game::CoreHandle().HUDManager().OnSaveRuntimeSettingsOfHudEntitiesEvent.RemoveAll(this);
}

// Once an entry exists its stored place already includes the offset, so the offset is left out.
// OnCreate runs this before the first Init, which records the shifted place.
void HUDEntity::InitOverrideAnchorPosIfNeed() {
    if (HasManager() && !Game::CoreHandle().HUDManager().ExistSettingsOfEntity(*this))
        m_overrideAnchorPosSettings.CheckAvailableAndTrySetAdditiveAnchorPos(&Rect());
}

bool HUDEntity::CheckInsideSlotsGroup() const {
    if (!m_isSlotEntity || !m_rectSlotsGroup)
        return false;
    return ExtensionRectTransform::Overlaped(*m_rectSlotsGroup, Rect());
}

void HUDEntity::Init() {
    if (!HasManager())
        return;
    m_entitySettings =
        Game::CoreHandle().HUDManager().GetOrCreateSettingsOfEntity(*this, HUDManager::eSettingsType::Runtime);
    // The parent is chosen before scale and place are applied, because MoveToSlotsParent may
    // rewrite anchors, pivot and position. The stored anchored position is relative to the new
    // parent and would be lost if it were set earlier.
    if (m_isSlotEntity) {
        RectTransform* parent =
            m_entitySettings.isInsideSlotsGroup ? m_rectInsideGroupSlots.Get() : m_rectOutsideGroupSlots.Get();
        if (parent)
            MoveToSlotsParent(*parent);
    }
    SetScaleValue(m_entitySettings.scale);
    Rect().SetAnchoredPosition(m_entitySettings.anchoredPosition.ToVector());
    RelayoutSlotsGroup();
}

void HUDEntity::MoveToSlotsParent(RectTransform& parent) {
    if (Object().Parent() == &parent.Object())
        return;
    // Taken before SetParent, while the rectangle still shows where the button was on screen; the
    // last line puts the button's centre back there.
    const Vector2 centre = Rect().ScreenRect().Center();
    Object().SetParent(&parent.Object());
    if (&parent != m_rectOutsideGroupSlots.Get())
        return;
    // A row anchors its children as it likes; a button of its own hangs by its centre from the centre, alike on the HUD
    // and in the editor, so that one stored place means one place on both.
    RectTransform& rect = Rect();
    // The size has to be read before the anchors change, since a size delta is measured against
    // the anchors. With both anchors on one point the delta equals the size, so a 100 by 80 button
    // that was stretched stays 100 by 80.
    const Vector2 size = rect.Size();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    const Vector3 position = Object().Position();
    Object().SetPosition({centre.x, centre.y, position.z});
}

// Inside the slots group the row places the button, and has to run again once it has been moved.
void HUDEntity::RelayoutSlotsGroup() {
    if (m_isSlotEntity)
        Rect().InvalidateParentLayout();
}

void HUDEntity::InitOnEnable() {
    if (!HasManager())
        return;
    // Stopping an earlier wait keeps at most one Init pending when this is called twice in a
    // frame.
    m_pendingInit.Stop();
    if (Game::CoreHandle().HUDManager().ExistSettingsOfEntity(*this))
        Init();
    else
        m_pendingInit = Start(InitAtEndOfFrame());
}

Sequence HUDEntity::InitAtEndOfFrame() {
    co_await EndOfFrame();
    Init();
}

// Proxies subscribe to this method too, so after a save the element and its proxy both show the
// same Runtime entry.
void HUDEntity::OnSaveRuntimeSettingsOfHudEntities() {
    const HUDEntitySettings& runtime =
        Game::CoreHandle().HUDManager().GetOrCreateSettingsOfEntity(*this, HUDManager::eSettingsType::Runtime);
    SetScaleValue(runtime.scale);
    Rect().SetAnchoredPosition(runtime.anchoredPosition.ToVector());
    RelayoutSlotsGroup();
}

void HUDEntity::OnResetSettingsForAllEntities() {
    m_entitySettings =
        Game::CoreHandle().HUDManager().GetOrCreateSettingsOfEntity(*this, HUDManager::eSettingsType::Initial);
    SetScaleValue(m_entitySettings.scale);
    Rect().SetAnchoredPosition(m_useManualOgiringPos ? m_manualOriginPos
                                                     : m_entitySettings.anchoredPosition.ToVector());
    // The move comes after the position is set; for a slot button the row then decides the final
    // place, which is why the relayout follows.
    if (m_isSlotEntity && m_rectInsideGroupSlots)
        MoveToSlotsParent(*m_rectInsideGroupSlots);
    RelayoutSlotsGroup();
}

void HUDEntityCustomizable::Describe(Fields& fields) {
    HUDEntity::Describe(fields);
    fields.Optional("cgRoot", m_cgRoot);
    fields.Optional("supportScale", m_supportScale);
}

// The editor gives its proxies the platform offset when it is made itself.
void HUDEntityCustomizable::OnCreate() {}

HUDEntityCustomizable& HUDEntityCustomizable::Bind(Canvas& canvas) {
    m_canvas = &canvas;
    return *this;
}

// The base version is not called, as it would also start Init; the editor screen does that for its
// proxies. The drag flag is cleared in case the proxy was hidden in the middle of a drag.
void HUDEntityCustomizable::OnEnabled() {
    m_isDragging = false;
    if (HasManager())
        Game::CoreHandle().HUDManager().OnSaveRuntimeSettingsOfHudEntitiesEvent.Add(
            this, &HUDEntity::OnSaveRuntimeSettingsOfHudEntities);
}

void HUDEntityCustomizable::OnDisabled() {
    m_isDragging = false;
    if (HasManager())
        Game::CoreHandle().HUDManager().OnSaveRuntimeSettingsOfHudEntitiesEvent.RemoveAll(this);
}

void HUDEntityCustomizable::ShowEditModeState() {
    if (m_cgRoot)
        m_cgRoot->SetAlpha(1);
}

// Dims the proxy instead of hiding it, so that the player still sees where the other elements lie.
void HUDEntityCustomizable::HideEditModeState() {
    if (m_cgRoot)
        m_cgRoot->SetAlpha(k_dimmedEditAlpha);
}

void HUDEntityCustomizable::SetScale(float scale) {
    SetScaleValue(scale);
    OnScaleEvent(*this);
}

// The result is a divisor in OnDrag, so a missing canvas or a scale of zero or less counts as 1.
float HUDEntityCustomizable::CanvasScale() const {
    const Canvas* canvas = m_canvas ? m_canvas.Get() : Object().FindInAncestors<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    return scale > 0 ? scale : 1;
}

// The press event goes out first, so the screen has selected this proxy before it hears of a drag.
// Going through OnDrag sets the drag flag, so a press without movement still ends with
// OnEndDragEvent.
void HUDEntityCustomizable::OnPointerDown(const PointerData& pointer) {
    OnPointerDownEvent(*this);
    OnDrag(pointer);
}

void HUDEntityCustomizable::OnDrag(const PointerData& pointer) {
    m_isDragging = true;
    // Pointer movement is in screen pixels and the anchored position in canvas units: at a scale
    // factor of 1.5, a move of 30 pixels shifts the proxy by 20 units.
    const float scale = CanvasScale();
    Rect().SetAnchoredPosition(AnchoredPosition() + pointer.delta / scale);
    OnDragEvent(*this);
}

void HUDEntityCustomizable::OnPointerUp(const PointerData&) {
    if (!m_isDragging)
        return;
    m_isDragging = false;
    OnEndDragEvent(*this);
}

} // namespace game
