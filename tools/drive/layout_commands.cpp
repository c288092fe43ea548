#include <set>

#include "game/app/api/localization.h"
#include "game/ui/framework/api/ui_component.h"
#include "platform/base/type_name.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/model_view.h"
#include "platform/ui/pointer/pointer_listener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/scroll_view.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

/// In pixels: less than this of an overlap or of a part off screen is rounding.
constexpr float k_slack = 0.25f;
/// How far a picture's rectangle may stray from the picture's own proportions.
constexpr float k_aspectTolerance = 0.03f;
/// A picture fitted whole into a rectangle this many times wider or taller than itself leaves a tile or a card mostly
/// empty: the rectangle has been stretched away from the picture.
constexpr float k_furthestContainAspect = 2.25f;
/// The opacity up to which a control's own picture counts as drawn as nothing.
constexpr float k_invisible = 0.02f;
/// A control at least this share of the screen on both axes is a backdrop or a blocker, over which others stand.
constexpr float k_backdropShare = 0.9f;

/// A list's own empty-state text or backdrop lies on it by design.
bool IsList(const GameObject& object) {
    return FindEnabled<ScrollView>(object);
}

bool IsPicture(const GameObject& object) {
    return FindEnabled<Image>(object) || FindEnabled<RawImage>(object);
}

bool Overlap(Rect a, Rect b) {
    const Rect both = a.Intersection(b);
    return both.width > k_slack && both.height > k_slack;
}

Rect Union(Rect a, Rect b) {
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

/// A drag area alone, such as the one that turns the lobby's character, lies under other controls on purpose.
bool TakesPresses(const GameObject& object) {
    return FindEnabled<IPressListener>(object) || FindEnabled<IClickListener>(object);
}

std::string RectText(Rect rect) {
    return fmt::format("{:.0f}x{:.0f} at {:.0f},{:.0f}", rect.width, rect.height, rect.x, rect.y);
}

/// The layout of what is on screen now, with each element's screen or window.
class LayoutCheck {
public:
    LayoutCheck() : m_elements(ListVisibleElements()), m_screen(Rect::FromMinMax({}, Service<Screen>().Size())) {
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            if (IsControl(m_elements[i]))
                m_controls.push_back(i);
        m_footprints.resize(m_elements.size());
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            m_footprints[i] = m_elements[i].rect;
        // A badge, a dot or a tag belongs to the control that it is on.
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            if (const std::optional<std::size_t> control = ControlAbove(i);
                control && !IsControl(m_elements[i]) && !IsBackdrop(m_elements[i].rect) && !IsPopUp(i, *control))
                m_footprints[*control] = Union(m_footprints[*control], m_elements[i].rect);
    }

    std::vector<std::string> Faults() {
        CheckControlPairs();
        CheckWhatStandsOnNoScreen();
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            const VisibleElement& element = m_elements[i];
            if (element.textRect)
                CheckText(i);
            if (IsPartlyOffScreen(element))
                Add(i, fmt::format("{} is partly off screen ({})", Path(i), RectText(element.drawn)));
            if (const std::optional<std::string> stretch = Stretch(element))
                Add(i, *stretch);
        }
        return std::move(m_faults);
    }

private:
    void Add(std::size_t element, std::string_view what) {
        m_faults.push_back(fmt::format("{}: {}", OwnerName(element), what));
    }

    void CheckControlPairs() {
        for (std::size_t a : m_controls)
            for (std::size_t b : m_controls)
                if (a < b && Compared(a, b) && Overlap(m_footprints[a], m_footprints[b]) &&
                    !IsHiddenBetween(a, b, m_footprints[a].Intersection(m_footprints[b])))
                    Add(a, fmt::format("{} ({}) overlaps {} ({})", Path(a), RectText(m_footprints[a]), Path(b),
                                       RectText(m_footprints[b])));
    }

    /// What stands on no screen, such as the lobby's podium, stays clear of the screens' controls.
    void CheckWhatStandsOnNoScreen() {
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            if (!Owner(i) && IsPicture(*m_elements[i].object) && !IsBackdrop(m_elements[i].rect))
                for (std::size_t control : m_controls)
                    if (Owner(control) && Overlap(m_footprints[control], m_elements[i].rect) &&
                        !IsHiddenBetween(control, i, m_footprints[control].Intersection(m_elements[i].rect)))
                        Add(control, fmt::format("{} lies on {}", Path(control), Path(i)));
    }

    void CheckText(std::size_t i) {
        const VisibleElement& element = m_elements[i];
        const Rect box = element.object->Require<RectTransform>().ScreenRect();
        if (element.clipped)
            Add(i, fmt::format("{} does not fit '{}': it measured {:.0f}x{:.0f} in {:.0f}x{:.0f}", Path(i),
                               element.text, element.textRect->width, element.textRect->height, box.width, box.height));
        for (std::size_t control : m_controls)
            if (!element.object->IsWithin(*m_elements[control].object) && Compared(i, control) &&
                Overlap(element.rect, m_elements[control].rect) &&
                !IsHiddenBetween(control, i, element.rect.Intersection(m_elements[control].rect)))
                Add(i, fmt::format("the text '{}' of {} lies on {}", element.text, Path(i), Path(control)));
    }

    /// Whether the element lies on a canvas of its own below the control, as a drop-down menu does, drawn over the
    /// rest.
    bool IsPopUp(std::size_t element, std::size_t control) const {
        for (const GameObject* at = m_elements[element].object.Get(); at && at != m_elements[control].object.Get();
             at = at->Parent())
            if (at->Find<Canvas>())
                return true;
        return false;
    }

    bool IsBackdrop(Rect rect) const {
        return rect.width >= k_backdropShare * m_screen.width && rect.height >= k_backdropShare * m_screen.height;
    }

    /// Whether the one drawn first is hidden from the other, where they meet, by a picture drawn between them: a
    /// backdrop, or a panel that the one in front stands on.
    bool IsHiddenBetween(std::size_t a, std::size_t b, Rect area) const {
        const std::size_t back = std::min(a, b);
        const std::size_t front = std::max(a, b);
        for (std::size_t i = back + 1; i <= front; ++i) {
            const VisibleElement& cover = m_elements[i];
            if (!IsPicture(*cover.object) || cover.object->IsWithin(*m_elements[back].object) ||
                cover.object->IsWithin(*m_elements[front].object))
                continue;
            const bool covers = cover.rect.Intersection(area) == area;
            if (covers && (IsBackdrop(cover.rect) || m_elements[front].object->IsWithin(*cover.object)))
                return true;
        }
        return false;
    }

    /// A control drawn as nothing, such as an area that a tap anywhere closes, lies under others by design.
    bool IsControl(const VisibleElement& element) const {
        const Graphic* graphic = FindEnabled<Graphic>(*element.object);
        return TakesPresses(*element.object) && graphic && graphic->GetColor().a > k_invisible &&
               !IsList(*element.object) && !IsBackdrop(element.rect);
    }

    std::optional<std::size_t> ControlAbove(std::size_t element) const {
        std::optional<std::size_t> nearest;
        for (std::size_t control : m_controls)
            if (control != element && m_elements[element].object->IsWithin(*m_elements[control].object) &&
                (!nearest || m_elements[control].object->IsWithin(*m_elements[*nearest].object)))
                nearest = control;
        return nearest;
    }

    /// Two elements of one screen or window, or one of them on none; neither within the other.
    bool Compared(std::size_t a, std::size_t b) const {
        const GameObject& first = *m_elements[a].object;
        const GameObject& second = *m_elements[b].object;
        if (first.IsWithin(second) || second.IsWithin(first))
            return false;
        const game::UIComponent* ownerA = Owner(a);
        const game::UIComponent* ownerB = Owner(b);
        return ownerA == ownerB || !ownerA || !ownerB;
    }

    const game::UIComponent* Owner(std::size_t element) const {
        return m_elements[element].object->FindInAncestors<game::UIComponent>();
    }

    std::string OwnerName(std::size_t element) const {
        const game::UIComponent* owner = Owner(element);
        return owner ? TypeName(typeid(*owner)) : "the lobby";
    }

    std::string_view Path(std::size_t element) const { return m_elements[element].path; }

    /// A label without a picture of its own shows only its text, which may be narrower than its rectangle.
    bool IsPartlyOffScreen(const VisibleElement& element) const {
        const bool bareText = element.textRect && !IsPicture(*element.object);
        const Rect drawn = bareText ? element.textRect->Intersection(element.drawn) : element.drawn;
        if (!(drawn.width > 0 && drawn.height > 0))
            return false;
        // A backdrop may run past the edges on purpose, and so may the frame of a model's view, roomier than its model.
        if (drawn.width >= m_screen.width || drawn.height >= m_screen.height || FindEnabled<ModelView>(*element.object))
            return false;
        return drawn.x < -k_slack || drawn.y < -k_slack || drawn.Max().x > m_screen.width + k_slack ||
               drawn.Max().y > m_screen.height + k_slack;
    }

    static std::optional<std::string> Stretch(const VisibleElement& element) {
        if (!element.pictureSize || element.pictureFit == "Cover")
            return std::nullopt;
        const Rect box = element.object->Require<RectTransform>().ScreenRect();
        if (!(box.height > 0) || !(element.pictureSize->y > 0))
            return std::nullopt;
        const float ratio = (box.width / box.height) / (element.pictureSize->x / element.pictureSize->y);
        const float furthest = element.pictureFit == "Stretch" ? 1 + k_aspectTolerance : k_furthestContainAspect;
        if (ratio <= furthest && ratio >= 1 / furthest)
            return std::nullopt;
        return fmt::format("{} {} its {:.0f}x{:.0f} picture to {:.0f}x{:.0f}", element.path,
                           element.pictureFit == "Stretch" ? "stretches" : "is stretched away from",
                           element.pictureSize->x, element.pictureSize->y, box.width, box.height);
    }

    std::vector<VisibleElement> m_elements;
    Rect m_screen;
    std::vector<std::size_t> m_controls;
    std::vector<Rect> m_footprints;
    std::vector<std::string> m_faults;
};

/// `layout check`: prints each fault of what is on screen now, naming its screen, the screen's size and the language,
/// and fails the script at its end, so that one run names them all. A fault seen before is not repeated: a screen
/// stays visible under the windows opened over it.
void Check(Driver& driver, Arguments& arguments) {
    const std::string_view verb = arguments.Word();
    if (verb != "check")
        throw CommandError(fmt::format("'layout {}' is none of: check", verb));
    driver.RunFrame();
    const Vector2 size = Service<Screen>().Size();
    const std::string& language = Service<game::Localization>().Translation().code;
    static std::set<std::string> s_seen;
    for (const std::string& fault : LayoutCheck().Faults()) {
        if (!s_seen.insert(fault).second)
            continue;
        const std::string line = fmt::format("layout at {:.0f}x{:.0f} in {}: {}", size.x, size.y, language, fault);
        fmt::print(stderr, "{}\n", line);
        driver.FailAtEnd(line);
    }
}

} // namespace

void AddLayoutCommands(Driver& driver) {
    driver.AddCommand("layout", Check);
}

} // namespace tools
