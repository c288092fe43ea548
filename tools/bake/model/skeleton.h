#pragma once

#include "platform/model/model.h"
#include "tools/bake/source/value.h"

namespace bake {

/// "RHand" for "LHand" and the reverse; a name without a side stays as it is.
std::string OtherSide(std::string name);

/// Adds a skeleton's bones to an empty model, and the skin that lists them. Each right bone gets a left twin.
void AddSkeleton(Model& model, const Value& skeleton);

/// The node of that name; without one, the error points at `source`.
int RequireNode(const Model& model, std::string_view name, const Value& source);

/// Shares vertices out among a chain of bones, blending around each joint.
class BoneChain {
public:
    BoneChain() = default;
    BoneChain(const Model& model, std::span<const int> bones, float blend);

    /// Adds the joints and weights of a vertex at `position`. An empty chain gives everything to the root bone.
    void Weigh(Vector3 position, Mesh& mesh) const;

private:
    struct Link {
        uint8_t joint = 0;
        Vector3 position;
    };

    std::vector<Link> m_links{{}};
    float m_blend = 0;
};

} // namespace bake
