#pragma once

#include "platform/model/model.h"
#include "tools/bake/source/library.h"

#include <map>

namespace bake {

/// What a pose can say about a node. `To`, `Aim` and `Swivel` are goals that a limb reaches for.
enum class Channel { Rot, Move, Scale, To, Aim, Swivel };

struct Setting {
    /// As a `space`: the model's own.
    static constexpr int k_model = ModelNode::k_none;
    /// As a `space`: there is no goal.
    static constexpr int k_free = -2;

    Vector3 value;
    /// The node that a goal is measured from.
    int space = k_model;

    bool operator==(const Setting&) const = default;
    /// What holds where no pose says anything.
    static Setting Rest(Channel channel);
};

using Pose = std::map<std::pair<int, Channel>, Setting>;

/// Lays `top` over `pose`.
void Overlay(Pose& pose, const Pose& top);

/// Turns the text of poses into settings for the nodes of one model.
class PoseParser {
public:
    /// `variables` are those that named poses see.
    PoseParser(const Library& library, const Model& model, Scope variables)
        : m_library(library), m_model(model), m_variables(std::move(variables)) {}

    /// Reads a pose's name, a list of poses, or a map of bones that may start from a `pose` and be `mirror`ed.
    Pose Read(const Value& source, int depth = 0) const;
    /// Left for right and right for left.
    Pose Mirrored(const Pose& pose) const;

private:
    Pose ReadBone(const std::string& name, const Value& source) const;
    int Twin(int node) const;

    const Library& m_library;
    const Model& m_model;
    Scope m_variables;
};

} // namespace bake
