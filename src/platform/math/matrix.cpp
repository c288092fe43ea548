/*
 * Lets glm do the work by copying bits between `Matrix4` and `glm::mat4`, which both hold sixteen
 * floats column by column.
 */
#include "platform/math/matrix.h"

#include <bit>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {
Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    return std::bit_cast<Matrix4>(
        glm::perspectiveLH_NO(verticalFovDegrees * k_degreesToRadians, aspect, nearPlane, farPlane));
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return std::bit_cast<Matrix4>(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Matrix4 Matrix4::Inverse() const {
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    // Zero, subnormal, infinite and NaN determinants all count as having no inverse. Even a
    // uniform scale of 1e-13 does, as its determinant of about 1e-39 is subnormal.
    return std::bit_cast<Matrix4>(std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : glm::mat4(0));
}

Matrix4 Matrix4::Transposed() const {
    return std::bit_cast<Matrix4>(glm::transpose(std::bit_cast<glm::mat4>(*this)));
}

} // namespace platform
