#pragma once

#include <bit>
#include <functional>
#include <list>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/game_object.h"

namespace platform {

/// How a property's keys are written and blended. Every value travels as a `Vector4`.
enum class ValueKind { Number, Vector, Color, Rotation, Switch };

inline Vector4 Pack(float value) {
    return {value};
}
inline Vector4 Pack(bool value) {
    return {value ? 1.0f : 0.0f};
}
inline Vector4 Pack(Vector2 value) {
    return {value.x, value.y};
}
inline Vector4 Pack(Vector3 value) {
    return {value.x, value.y, value.z};
}
inline Vector4 Pack(Color value) {
    return std::bit_cast<Vector4>(value);
}
inline Vector4 Pack(Quaternion value) {
    return std::bit_cast<Vector4>(value);
}

template <typename T>
T Unpack(Vector4 value) {
    if constexpr (std::same_as<T, float>)
        return value.x;
    else if constexpr (std::same_as<T, bool>)
        return value.x >= 0.5f;
    else if constexpr (std::same_as<T, Vector2>)
        return {value.x, value.y};
    else if constexpr (std::same_as<T, Vector3>)
        return value.XYZ();
    else
        return std::bit_cast<T>(value);
}

template <typename T>
constexpr ValueKind k_kindOf = std::same_as<T, float>        ? ValueKind::Number
                               : std::same_as<T, bool>       ? ValueKind::Switch
                               : std::same_as<T, Color>      ? ValueKind::Color
                               : std::same_as<T, Quaternion> ? ValueKind::Rotation
                                                             : ValueKind::Vector;

struct AnimatedProperty {
    std::string name;
    ValueKind kind;
    /// What holds the property on an object; null if nothing does.
    Tracked* (*find)(GameObject&);
    Vector4 (*get)(Tracked&);
    void (*set)(Tracked&, Vector4);
};

/// What clips can animate, by name. It starts with "position", "rotation", "scale" and "active"; modules add theirs
/// when they register:
///     Service<AnimatedProperties>().Add<CanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>("alpha");
/// Classes may share a name if their values are of one kind. On each object the latest one that fits is used.
class AnimatedProperties {
public:
    AnimatedProperties();

    /// `Owner` is a component class or `GameObject`. The accessors are its methods, or functions that take it first.
    template <typename Owner, auto Getter, auto Setter>
    void Add(std::string name) {
        using Value = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), Owner&>>;
        const auto find = [](GameObject& object) -> Tracked* {
            if constexpr (std::same_as<Owner, GameObject>)
                return &object;
            else
                return object.Find<Owner>();
        };
        m_properties.push_front({std::move(name), k_kindOf<Value>, find,
                                 [](Tracked& owner) { return Pack(std::invoke(Getter, static_cast<Owner&>(owner))); },
                                 [](Tracked& owner, Vector4 value) {
                                     std::invoke(Setter, static_cast<Owner&>(owner), Unpack<Value>(value));
                                 }});
    }

    const AnimatedProperty* Find(std::string_view name) const;
    /// Null when nothing on the object has a property of that name.
    const AnimatedProperty* FindOn(GameObject& object, std::string_view name) const;

private:
    std::list<AnimatedProperty> m_properties;
};

} // namespace platform
