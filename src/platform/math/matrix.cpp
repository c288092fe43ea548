#include "platform/math/matrix.h"

#include <bit>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

Vector4 Column(Vector3 v, float w) {
    return {v.x, v.y, v.z, w};
}

} // namespace

Matrix4 Matrix4::FromPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto [x, y, z, w] = rotation;
    const Vector3 right{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    const Vector3 up{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    const Vector3 forward{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    return {{Column(right * scale.x, 0), Column(up * scale.y, 0), Column(forward * scale.z, 0), Column(position, 1)}};
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    return std::bit_cast<Matrix4>(
        glm::perspectiveLH_NO(verticalFovDegrees * k_degreesToRadians, aspect, nearPlane, farPlane));
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return std::bit_cast<Matrix4>(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Matrix4 Matrix4::Inverse() const {
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    return std::bit_cast<Matrix4>(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

Matrix4 Matrix4::Transposed() const {
    return std::bit_cast<Matrix4>(glm::transpose(std::bit_cast<glm::mat4>(*this)));
}

} // namespace platform
