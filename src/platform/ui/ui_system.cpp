/*
 * Connects the UI to the frame: pointers and keys in one phase, layout in a later one, and
 * painting when the renderer asks for it. The canvas list, kept back to front, serves both
 * painting and hit tests; the latter read it backwards to meet the front first. Keys go to the
 * focused field, which is stored here so that at most one field has them.
 */
#include "platform/ui/ui_system.h"

#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/widgets/input_field.h"

namespace platform {
namespace {

bool CatchesPointer(const GameObject& object, Vector2 point) {
    bool catches = FindEnabled<IPointerListener>(object) != nullptr;
    ForEachEnabled<Graphic>(object, [&](const Graphic& graphic) { catches |= graphic.BlocksPointer(); });
    const RectTransform* rectangle = catches ? object.Find<RectTransform>() : nullptr;
    return rectangle && rectangle->ContainsScreenPoint(point);
}

// A single refusal among the enabled components is enough, and it shuts out the whole subtree.
bool AdmitsPointer(const GameObject& object, Vector2 point) {
    bool admits = true;
    ForEachEnabled<UiComponent>(object, [&](const UiComponent& part) { admits &= part.AdmitsPointer(point); });
    return admits;
}

GameObject* HitBelow(GameObject& object, Vector2 point) {
    if (!AdmitsPointer(object, point))
        return nullptr;
    // Backwards and children first, so that the search meets what is drawn last before what lies
    // behind it. A child is tried even if the point is outside this object's rectangle.
    for (std::size_t i = object.Children().size(); i-- > 0;) {
        GameObject& child = *object.Children()[i];
        if (GameObject* hit = IsDrawnWithParent(child) ? HitBelow(child, point) : nullptr)
            return hit;
    }
    return CatchesPointer(object, point) ? &object : nullptr;
}

// At least 1 by 1, even for a screen that reports 0 by 0.
Vector2 SizeOf(const Screen& screen) {
    return {std::max(screen.Size().x, 1.0f), std::max(screen.Size().y, 1.0f)};
}

} // namespace

UiSystem::UiSystem() : m_screenSize(SizeOf(Service<Screen>())), m_pointers(*this) {
    World& world = World::Get();
    world.On(Phase::Pointers).Add(this, &UiSystem::ReadInput);
    world.On(Phase::Layout).Add(this, &UiSystem::RunLayouts);
    Service<Screen>().OnChangedEvent.Add(this, &UiSystem::FollowScreenSize);
    // Made now, so that it hears the devices from the next frame on.
    Service<Input>();
    Service<Graphics>().OnDrawOverlay.Add(this, &UiSystem::Draw);
}

GameObject* UiSystem::HitTest(Vector2 point) const {
    for (std::size_t i = m_canvases.size(); i-- > 0;)
        if (GameObject* hit = HitBelow(m_canvases[i]->Object(), point))
            return hit;
    return nullptr;
}

void UiSystem::Add(Canvas& canvas) {
    // Among equal orders the newcomer goes last and thus in front: with orders 0, 5 and 5, another
    // 5 lands at index 3 and a 1 at index 1.
    if (canvas.StandsAlone())
        m_canvases.insert(std::ranges::upper_bound(m_canvases, canvas.Order(), {}, &Canvas::Order), &canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
}

void UiSystem::SetFocusedField(InputField* field) {
    m_focusedField = field;
}

void UiSystem::Draw(DrawList& list) {
    m_painter.Draw(m_canvases, list);
}

void UiSystem::ReadInput() {
    const Input& input = Service<Input>();
    // Before the keys, so that a field focused by this frame's click already gets this frame's
    // keystrokes.
    m_pointers.Dispatch(input);
    // Noted before typing, because Enter or Escape clears the focus in the loop below, and
    // `IsTyping` must still hold for the rest of the frame.
    m_tookKeys = m_focusedField && !input.Keystrokes().empty();
    for (const Keystroke& keystroke : input.Keystrokes())
        if (m_focusedField)
            m_focusedField->Type(keystroke);
}

void UiSystem::FollowScreenSize() {
    const Vector2 size = SizeOf(Service<Screen>());
    // The new size is stored before the canvases fit themselves, so they already read it from
    // `ScreenSize`.
    if (std::exchange(m_screenSize, size) == size)
        return;
    // By index: what hears of the new size may show or hide canvases.
    for (std::size_t i = 0; i < m_canvases.size(); ++i)
        m_canvases[i]->FitToScreen();
    RunLayouts();
}

} // namespace platform
