/*
 * Collects the rectangles whose layouts have to run again and runs each of them from the outside
 * in. Invalidate climbs through the parents that arrange their children and queues the topmost
 * object once. Run works the queue off in rounds, and RunFrom finishes the horizontal axis of a
 * whole tree before it starts the vertical one, as heights may depend on widths.
 */
#include "platform/ui/layout/layout_queue.h"

#include "platform/ui/layout/layout_group.h"

namespace platform {
namespace {

/// Resizing one layout may queue others inside it; what still changes after this many rounds waits a frame.
constexpr int k_mostRounds = 16;

bool IsArrangedByParent(const GameObject& object) {
    return object.Parent() && FindEnabled<LayoutGroup>(*object.Parent()) && LayoutGroup::TakesPart(object);
}

void RunAxis(RectTransform& rectangle, Axis axis, bool isRoot) {
    const GameObject& object = rectangle.Object();
    // Below the root the parent's layout has already set the size, so a fitter acts here only on
    // the root.
    if (auto* fitter = isRoot ? FindEnabled<ContentFitter>(object) : nullptr; fitter && fitter->Fits(axis))
        rectangle.Fit(axis, fitter->FittedSize(axis));

    LayoutGroup* group = FindEnabled<LayoutGroup>(object);
    if (!group)
        return;
    // The group goes before its children, since their own layouts divide the size it gives them.
    group->Arrange(axis);
    for (GameObject* child : object.Children())
        if (RectTransform* inner = child->Find<RectTransform>(); inner && LayoutGroup::TakesPart(*child))
            RunAxis(*inner, axis, false);
}

} // namespace

void LayoutQueue::Invalidate(RectTransform& rectangle) {
    GameObject* top = &rectangle.Object();
    if (!top->IsActiveInHierarchy())
        return;
    // The climb ends at the running root, if there is one, and the test further down then leaves
    // that root unqueued.
    while (top != (m_runningRoot ? &m_runningRoot->Object() : nullptr) && IsArrangedByParent(*top))
        top = top->Parent();
    if (!FindEnabled<LayoutGroup>(*top) && !FindEnabled<ContentFitter>(*top))
        return;

    RectTransform& root = RectTransform::Of(*top);
    if (&root != m_runningRoot && !std::exchange(root.m_layoutQueued, true))
        m_queued.emplace_back(&root);
}

void LayoutQueue::Run() {
    // What hears of a resize may ask for a run from inside this one.
    if (!m_running.empty())
        return;
    for (int round = 0; round < k_mostRounds && !m_queued.empty(); ++round) {
        // What is queued during the round lands in the other vector, so the loop's iterators stay
        // valid.
        m_running.swap(m_queued);
        for (const Ref<RectTransform>& root : m_running) {
            if (!root)
                continue;
            // Cleared before the run, so that a later change in this round can queue the root
            // again.
            root->m_layoutQueued = false;
            // The object may have come under an arranging parent since it was queued; the outer
            // layout is then queued in its place.
            if (IsArrangedByParent(root->Object()))
                Invalidate(*root);
            else
                RunLogged("UI", [&] { RunFrom(*root); });
        }
        m_running.clear();
    }
}

void LayoutQueue::RunNow(RectTransform& rectangle) {
    RunFrom(rectangle);
    for (GameObject* child : rectangle.Object().Children())
        if (RectTransform* inner = child->Find<RectTransform>(); inner && child->IsActiveSelf())
            RunNow(*inner);
}

void LayoutQueue::RunFrom(RectTransform& root) {
    // Puts the outer root back even when a layout throws.
    struct Restore {
        RectTransform*& running;
        RectTransform* outer;
        ~Restore() { running = outer; }
    } restore{m_runningRoot, std::exchange(m_runningRoot, &root)};

    RunAxis(root, Axis::Horizontal, true);
    RunAxis(root, Axis::Vertical, true);
}

} // namespace platform
