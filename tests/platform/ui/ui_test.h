/*
 * Sets up a canvas on a fixed screen for widget tests and drives it the way a user would. Show
 * builds the scene and runs a frame, so lookups and rectangles are read from a scene that has been
 * through one; Click sends input and runs the frame that handles it. Until Show has set m_root, no
 * lookup by path may be made.
 */
#pragma once

#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/module.h"
#include "platform/ui/ui_system.h"
#include "support/world_test.h"

namespace platform {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("[{}, {}, {}, {}]", rect.x, rect.y, rect.width, rect.height);
}

/// A screen of 1000 by 500 pixels, with a canvas whose units are pixels.
class UiTest : public WorldTest {
protected:
    UiTest() {
        RegisterUi(Types());
        Service<Screen>().SetSize(1000, 500);
    }

    /// `children` is the YAML map of the canvas's children.
    void Show(std::string_view children) {
        m_root = &InstantiateYaml(fmt::format("Canvas: {{}}\nchildren:{}", children));
        RunFrame();
    }

    GameObject& Object(std::string_view path) { return *Ref<GameObject>(m_root->FindChild(path)); }
    template <typename T>
    T& Get(std::string_view path) {
        return Object(path).Require<T>();
    }
    Rect RectOf(std::string_view path) { return Get<RectTransform>(path).ScreenRect(); }

    void Click(Vector2 point) {
        m_user.Click(point);
        RunFrame();
    }
    void Click(std::string_view path) { Click(RectOf(path).Center()); }

    // The list is one shared buffer that the next call resets, so compare or copy it before
    // drawing again.
    DrawList& Draw() {
        m_drawn.Reset(Service<Screen>().Size());
        Service<UiSystem>().Draw(m_drawn);
        return m_drawn;
    }

    Ref<GameObject> m_root;
    InputInjector m_user;
    DrawList m_drawn;
};

} // namespace platform
