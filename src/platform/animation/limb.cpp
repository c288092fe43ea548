/*
 * Places the middle joint of a two-bone limb by the law of cosines.
 */
#include "platform/animation/limb.h"

namespace platform {

Vector3 MiddleJoint(Vector3 root, Vector3 target, float upperLength, float lowerLength, Vector3 bend) {
    const Vector3 along = (target - root).Normalized();
    const float reach = Clamp(Distance(root, target), k_minVectorLength, upperLength + lowerLength);
    // Lengths 3 and 4 with a reach of 5 give (9 - 16 + 25) / 10 = 1.8 ahead and sqrt(9 - 3.24) =
    // 2.4 aside. The clamp keeps that root's argument from going negative.
    const float ahead =
        Clamp((Square(upperLength) - Square(lowerLength) + Square(reach)) / (2 * reach), -upperLength, upperLength);
    const Vector3 aside = ProjectOnPlane(bend, along).Normalized();
    return root + along * ahead +
           (aside == Vector3() ? AnyPerpendicular(along) : aside) * std::sqrt(Square(upperLength) - Square(ahead));
}

} // namespace platform
