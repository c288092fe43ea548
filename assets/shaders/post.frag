// Takes a camera's picture to its place on the screen.
uniform sampler2D _MainTex;
uniform vec2 u_texel;
uniform vec4 u_tint;
uniform vec4 u_vignette;
uniform vec3 u_effect; // saturation, waviness, time

in vec2 v_uv;
out vec4 o_color;

vec4 At(vec2 uv) { return textureLod(_MainTex, uv, 0.0); }
float Luma(vec4 color) { return dot(color.rgb, vec3(0.299, 0.587, 0.114)); }

// Blurs along an edge, found from the brightness at the pixel's four corners.
vec4 Smoothed(vec2 uv) {
    vec4 centre = At(uv);
    vec2 corner = u_texel * 0.5;
    vec4 luma = vec4(Luma(At(uv - corner)), Luma(At(uv + vec2(corner.x, -corner.y))),
                     Luma(At(uv + vec2(-corner.x, corner.y))), Luma(At(uv + corner)));
    vec2 along = vec2(luma.z + luma.w - luma.x - luma.y, luma.x + luma.z - luma.y - luma.w);
    if (dot(along, along) < 0.0012) return centre;

    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.02), -3.0, 3.0) * u_texel;
    vec4 narrow = 0.5 * (At(uv - along / 6.0) + At(uv + along / 6.0));
    vec4 wide = 0.5 * narrow + 0.25 * (At(uv - along * 0.5) + At(uv + along * 0.5));
    float darkest = min(Luma(centre), min(min(luma.x, luma.y), min(luma.z, luma.w)));
    float brightest = max(Luma(centre), max(max(luma.x, luma.y), max(luma.z, luma.w)));
    return Luma(wide) < darkest || Luma(wide) > brightest ? narrow : wide;
}

void main() {
    vec2 uv = v_uv;
#ifdef SCREEN_EFFECT
    vec2 fromCentre = v_uv * 2.0 - 1.0;
    float edge = smoothstep(0.2, 1.7, dot(fromCentre, fromCentre));
    uv.x += sin(v_uv.y * 22.0 + u_effect.z * 2.5) * u_effect.y * edge; // The crosshair's surroundings stay still.
#endif
#ifdef FXAA
    o_color = Smoothed(uv);
#else
    o_color = At(uv);
#endif
#ifdef SCREEN_EFFECT
    o_color.rgb = mix(vec3(Luma(o_color)), o_color.rgb, u_effect.x) * u_tint.rgb;
    o_color.rgb = mix(o_color.rgb, u_vignette.rgb * o_color.a, edge * u_vignette.a);
#endif
}
