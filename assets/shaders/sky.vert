#include "screen.glsl"

uniform mat4 u_screenToDirection;

out vec3 v_direction;

void main() {
    gl_Position = vec4(ScreenCorner(), 1.0, 1.0);
    v_direction = mat3(u_screenToDirection) * gl_Position.xyz;
}
