// On a quad: a ring that fills clockwise.
#include "falloff.glsl"

uniform float _Progress;

in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

void main() {
    vec2 point = v_uv * 2.0 - 1.0;
    float ring = Falloff(0.1, 0.13, abs(length(point) - 0.85));
    float turn = atan(-point.x, point.y) / 6.2831853 + 0.5;
    o_color = v_color * (ring * (turn < _Progress ? 1.0 : 0.25));
}
