#include "screen.glsl"

uniform float u_flip;

out vec2 v_uv;

void main() {
    gl_Position = vec4(ScreenCorner(), 0.0, 1.0);
    v_uv = gl_Position.xy * vec2(0.5, 0.5 - u_flip) + 0.5;
}
