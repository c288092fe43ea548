#include "view.glsl"

uniform sampler2D _MainTex;

in vec4 v_color;
in vec2 v_uv;
in float v_depth;
out vec4 o_color;

void main() {
    o_color = v_color;
#ifdef TEXTURED
    o_color *= texture(_MainTex, v_uv);
#endif
#ifdef ADDITIVE
    o_color = vec4(o_color.rgb * (1.0 - FogAt(v_depth)), 0.0);
#else
    o_color.rgb = mix(o_color.rgb, u_horizonColor.rgb * o_color.a, FogAt(v_depth));
#endif
}
