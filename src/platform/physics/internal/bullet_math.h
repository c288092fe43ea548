#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

/// The rotation that turns the x, y and z axes into these.
inline btMatrix3x3 BasisOf(Vector3 x, Vector3 y, Vector3 z) {
    return btMatrix3x3(ToBullet(x), ToBullet(y), ToBullet(z)).transpose();
}

} // namespace platform
