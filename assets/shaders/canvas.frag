#include "falloff.glsl"

uniform sampler2D _MainTex;
uniform vec2 u_style;  // grayscale, opacity (0 adds light)
uniform vec4 u_shine;  // direction, offset, 1 / half width
uniform float u_shineStrength;
uniform vec4 u_clip;   // centre, half size without the corners
uniform float u_clipRadius;

in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

void main() {
#if defined(SILHOUETTE)
    o_color = texture(_MainTex, v_uv).a * v_color;
#elif defined(TEXTURED)
    o_color = texture(_MainTex, v_uv) * v_color;
#else
    o_color = v_color;
#endif
#ifdef EFFECTS
    o_color.rgb = mix(o_color.rgb, vec3(dot(o_color.rgb, vec3(0.299, 0.587, 0.114))), u_style.x);
    float fromShine = abs(dot(gl_FragCoord.xy, u_shine.xy) - u_shine.z) * u_shine.w;
    o_color.rgb += Falloff(0.0, 1.0, fromShine) * u_shineStrength * o_color.a;
    o_color.a *= u_style.y;
#endif
#ifdef ROUNDED
    float outside = length(max(abs(gl_FragCoord.xy - u_clip.xy) - u_clip.zw, 0.0)) - u_clipRadius;
    o_color *= clamp(0.5 - outside, 0.0, 1.0);
#endif
}
