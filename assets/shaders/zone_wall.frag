// On a wall whose u runs once around and whose v runs from its top to its foot.
#include "view.glsl"

uniform sampler2D u_noise;
uniform vec4 _GlowColor;
uniform float _PulseUvYAspectRatio; // 100 / radius: keeps the pattern's size while the wall shrinks.

in vec4 v_color;
in vec2 v_uv;
in vec3 v_world;
in float v_depth;
out vec4 o_color;

void main() {
    // Mirrored half way around, so that the pattern meets itself at any radius.
    float metresAround = abs(v_uv.x - 0.5) * 628.0 / max(_PulseUvYAspectRatio, 0.01);
    float swirl = textureLod(u_noise, vec2(metresAround * 0.012, v_world.y * 0.008 - u_time * 0.02), 0.0).r;
    float veins = max(1.0 - abs(fract(swirl * 3.0 - u_time * 0.12) - 0.5) * 12.0, 0.0);
    float pulse = fract(v_world.y * 0.045 - u_time * 0.22 + swirl * 0.3);
    pulse *= pulse;
    float near = max(1.0 - v_depth / 14.0, 0.0);
    vec3 glow = _GlowColor.rgb * (veins * veins * (0.16 + 0.25 * near) + pulse * pulse * 0.1);
    o_color = (v_color * (0.75 + 0.5 * swirl) + vec4(glow, 0.0)) * smoothstep(0.0, 0.6, v_uv.y);
}
