/*
 * Answers what a player can see and click by walking the scene instead of reading pixels. A
 * depth-first walk from each canvas gathers one element per object that is partly on the screen,
 * parents before children, so the list runs back to front. Clickability is settled afterwards by
 * sending a hit test through the UI system, the same search that decides which object lies under a
 * screen point. Each query walks the whole UI again and keeps nothing between calls.
 */
#include "platform/ui/ui_inspector.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/model_view.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets/control.h"

namespace platform {
namespace {

// Places the text block by sharing out the free space around it. In a rectangle at x 100 and 200
// pixels wide, a text 80 wide with a share of 0.5 starts at 100 + 120 * 0.5 = 160. A text larger
// than the rectangle makes the free space negative and so sticks out.
void DescribeText(Label& label, Rect whole, float pixelScale, VisibleElement& element) {
    const Label::Fit fit = label.MeasureFit();
    const Vector2 size = fit.measured * pixelScale;
    const Vector2 shares = ToShares(label.GetAlignment());
    element.textRect =
        Rect{whole.x + (whole.width - size.x) * shares.x, whole.y + (whole.height - size.y) * shares.y, size.x, size.y};
    element.clipped = fit.clipped;
}

void DescribePicture(const GameObject& object, VisibleElement& element) {
    // A sprite with a border is passed over, since its parts stretch unevenly and its source size
    // says little about the result.
    if (const Image* image = FindEnabled<Image>(object);
        image && image->GetSprite() && image->GetSprite()->Border() == Insets{}) {
        element.pictureSize = image->GetSprite()->Size();
        element.pictureFit = EnumName(image->Fit());
    } else if (const RawImage* raw = FindEnabled<RawImage>(object); raw && raw->PictureSize()) {
        element.pictureSize = raw->PictureSize();
        element.pictureFit = EnumName(raw->Fit());
    }
}

/// `masks` is what the masks above leave of the screen's plane, `screen` the screen itself.
void Collect(GameObject& object, Rect masks, Rect screen, std::vector<VisibleElement>& elements) {
    const RectTransform* rectangle = object.Find<RectTransform>();
    const CanvasGroup* group = FindEnabled<CanvasGroup>(object);
    // Ends the walk for the whole subtree, not just for this object.
    if (!rectangle || (group && group->Alpha() == 0))
        return;

    const Rect whole = rectangle->ScreenRect();
    // `drawn` ignores the screen's edges, so a caller can tell a part cut by a mask from one that
    // is merely off the screen.
    const Rect drawn = whole.Intersection(masks);
    const Rect shown = drawn.Intersection(screen);
    if (shown.width > 0 && shown.height > 0) {
        Label* label = FindEnabled<Label>(object);
        const bool hasText = label && label->GetColor().a > 0;
        // The reference holds only until the recursion below, which may grow the vector and move
        // its elements.
        VisibleElement& element =
            elements.emplace_back(&object, object.Path(), shown, hasText ? label->VisibleText() : "");
        element.drawn = drawn;
        // The width is a divisor here: 200 UI units drawn 300 pixels wide give a scale of 1.5.
        if (hasText && !element.text.empty() && rectangle->Width() > 0)
            DescribeText(*label, whole, whole.width / rectangle->Width(), element);
        DescribePicture(object, element);
    }
    // Children are visited even when this object shows nothing, as they may lie outside its
    // rectangle. A mask narrows the area for them, but not for its own object beyond the masks
    // above.
    for (GameObject* child : object.Children())
        if (IsDrawnWithParent(*child))
            Collect(*child, FindEnabled<Mask>(object) ? drawn : masks, screen, elements);
}

/// Bare containers included; `clickable` is not yet set.
std::vector<VisibleElement> CollectAll() {
    UiSystem& ui = Service<UiSystem>();
    std::vector<VisibleElement> elements;
    const Rect screen = Rect::FromMinMax({}, ui.ScreenSize());
    // Stands for "no mask yet" at the top of each canvas.
    constexpr float k_everywhere = 1e9f;
    for (const Canvas* canvas : ui.Canvases())
        Collect(canvas->Object(), {-k_everywhere, -k_everywhere, 2 * k_everywhere, 2 * k_everywhere}, screen, elements);
    return elements;
}

bool IsBareContainer(const VisibleElement& element) {
    const GameObject& object = *element.object;
    const Graphic* graphic = FindEnabled<Graphic>(object);
    return !(graphic && graphic->GetColor().a > 0) && !FindEnabled<IPointerListener>(object) &&
           !FindEnabled<ModelView>(object);
}

// The last name must be the object's own; the rest may match any ancestor, with gaps.
// "Weapons/Close" finds Weapons/Panel/Close: Close fits, Panel does not match "Weapons", and the
// next ancestor does.
bool Matches(const GameObject& object, std::string_view path) {
    if (object.Name() == path)
        return true;
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos || object.Name() != path.substr(slash + 1))
        return false;
    for (const GameObject* ancestor = object.Parent(); ancestor; ancestor = ancestor->Parent())
        if (Matches(*ancestor, path.substr(0, slash)))
            return true;
    return false;
}

/// Whether each name of the path is the parent of the next, as in "Weapons/Close" for the close button of Weapons and
/// not for a column called Close further down.
bool MatchesExactly(const GameObject& object, std::string_view path) {
    const GameObject* at = &object;
    while (at) {
        const std::size_t slash = path.rfind('/');
        if (at->Name() != path.substr(slash == path.npos ? 0 : slash + 1))
            return false;
        if (slash == path.npos)
            return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
    return false;
}

} // namespace

std::vector<VisibleElement> ListVisibleElements() {
    std::vector<VisibleElement> elements = CollectAll();
    std::erase_if(elements, IsBareContainer);
    // Bare containers are gone by now, which spares them a hit test. A label inside a button is
    // not clickable here, because its press target is the button.
    for (VisibleElement& element : elements)
        element.clickable = PressTargetOf(element.object) == element.object && !WhyNotClickable(element);
    return elements;
}

std::optional<VisibleElement> FindVisibleElement(std::string_view nameOrPath) {
    // A clickable element comes first, then one that the path names exactly; among equals, the last drawn.
    std::optional<VisibleElement> best;
    std::pair<bool, bool> bestRank;
    for (VisibleElement& element : CollectAll()) {
        if (!Matches(*element.object, nameOrPath))
            continue;
        // Looser than in the list: a label whose press goes to the button around it counts as
        // clickable.
        element.clickable = !WhyNotClickable(element);
        const std::pair<bool, bool> rank{element.clickable, MatchesExactly(*element.object, nameOrPath)};
        // Pairs compare by their first member, so a clickable loose match beats an exact one that
        // cannot be clicked. `>=` lets a later element, drawn further in front, win a tie.
        if (!best || rank >= bestRank) {
            best = std::move(element);
            bestRank = rank;
        }
    }
    return best;
}

std::string VisibleTextWithin(const GameObject& object) {
    std::string text;
    for (const VisibleElement& element : CollectAll())
        if (!element.text.empty() && element.object->IsWithin(object))
            text += (text.empty() ? "" : " ") + element.text;
    return text;
}

std::optional<std::string> WhyNotClickable(const VisibleElement& element) {
    GameObject* hit = Service<UiSystem>().HitTest(element.rect.Center());
    const GameObject* receiver = PressTargetOf(hit);
    // A press also counts when it lands on something inside the element, or on the target that the
    // element itself would pass it to.
    const bool reached = receiver && (receiver == PressTargetOf(element.object) || receiver->IsWithin(*element.object));
    if (!reached)
        return hit && !hit->IsWithin(*element.object) ? "covered by " + hit->Path() : "it takes no pointer";
    const Control* control = FindEnabled<Control>(*receiver);
    if (control && !control->TakesInput())
        return "locked";
    return std::nullopt;
}

} // namespace platform
