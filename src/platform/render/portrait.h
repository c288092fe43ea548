#pragma once

#include "platform/model/model.h"
#include "platform/render/texture.h"
#include "platform/render/view.h"
#include "platform/scene/template.h"

namespace platform {

/// A texture that shows a model, a template or a level, so that a card always matches the thing. It is drawn when the
/// overlay first uses it, from a copy of the subject that is never activated.
class Portrait final : public RenderTexture {
public:
    Portrait() : RenderTexture(0, 0) {}

    void Describe(Fields& fields) override;
    void OnLoaded() override;

    /// A posed, inactive copy of the subject, which the caller destroys.
    GameObject& Stage() const;
    View ViewOf(const Bounds& subject) const;
    /// A level is shown in its own light, with sky and shadows; anything else in studio light, on nothing.
    bool IsLevel() const { return m_scene != nullptr; }

private:
    struct Pose {
        const Model* model = nullptr;
        std::string clip;
        float time = 0;

        void Describe(Fields& fields);
        const ClipData* FindClip() const;
        void ApplyTo(GameObject& root) const;
    };

    const Template* m_subject = nullptr;
    const SceneTemplate* m_scene = nullptr;
    Pose m_pose;
    std::array<int, 2> m_size{256, 256};
    Vector3 m_angles{12, 205, 0};
    float m_fieldOfView = 24;
    std::optional<Vector3> m_eye;
    Vector3 m_focus = Vector3::One() / 2;
    float m_zoom = 1;
};

} // namespace platform
