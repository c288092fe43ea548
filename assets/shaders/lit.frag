#include "view.glsl"
#include "shadow.glsl"
#include "dissolve.glsl"

uniform sampler2D _MainTex;
uniform vec4 _RimColor;
uniform float _RimAmount;
uniform vec4 _SubRimColor;
uniform vec4 _DissolveEdgeColor;
uniform vec4 _OverlayColor;
uniform float _UseOverlay;
#ifdef COMMON_LUTS
// Shared by every lit surface, set once for the whole run.
uniform sampler2D _EnvBRDF_LUT;
uniform sampler2D _RimLUT;
uniform sampler2D _SpecularLut;
const float k_surfaceRoughness = 0.7;
const float k_skyReflection = 0.6;
const float k_sunHighlight = 0.22;
#endif

in vec4 v_shaded;
in vec4 v_sunlit;
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_uv;
in vec3 v_shadow;
out vec4 o_color;

float Rim() {
    float edge = 1.0 - abs(dot(normalize(v_normal), normalize(u_eye - v_world)));
#ifdef COMMON_LUTS
    return textureLod(_RimLUT, vec2(edge, 0.5), 0.0).r;
#else
    return edge * edge;
#endif
}

#ifdef COMMON_LUTS
// What a rough dielectric surface mirrors: the sky, most at grazing angles, and a soft highlight of the sun where it
// shines.
vec3 Reflections(float sunlight) {
    vec3 normal = normalize(v_normal);
    vec3 toEye = normalize(u_eye - v_world);
    float nDotV = clamp(dot(normal, toEye), 0.001, 1.0);
    vec2 brdf = textureLod(_EnvBRDF_LUT, vec2(nDotV, k_surfaceRoughness), 0.0).rg;
    vec3 sky = u_skyAmbient.rgb * ((0.04 * brdf.x + brdf.y) * k_skyReflection);
    float nDotH = max(dot(normal, normalize(u_toSun + toEye)), 0.0);
    float highlight = textureLod(_SpecularLut, vec2(nDotH, 0.5), 0.0).r * k_sunHighlight * sunlight;
    return sky + u_sunColor.rgb * highlight;
}
#endif

vec3 PointLights() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 toLight = u_lightPositions[i].xyz - v_world;
        float falloff = max(1.0 - dot(toLight, toLight) * u_lightPositions[i].w, 0.0);
        sum += u_lightColors[i].rgb * (falloff * falloff * max(dot(v_normal, normalize(toLight)) * 0.7 + 0.3, 0.0));
    }
    return sum;
}

void main() {
#ifdef DISSOLVED
    float remaining = DissolveMargin(v_local);
    if (remaining < 0.0) discard;
#endif

    vec4 color = v_shaded;
#ifdef SHADOWS
    float sunlight = Sunlight(v_shadow);
#else
    float sunlight = 1.0;
#endif
    color.rgb += v_sunlit.rgb * sunlight;
#ifdef POINT_LIGHTS
    color.rgb += v_shaded.rgb * PointLights();
#endif
#ifdef STOHASTIC_ON
    // Broad patches of lighter and darker tone break up large level surfaces.
    color.rgb *= 1.0 + (textureLod(u_noise, v_world.xz * 0.021, 0.0).r - 0.5) * 0.15 * max(v_normal.y, 0.0);
#endif

    color.rgb *= color.a;
#ifdef TEXTURED
    color *= texture(_MainTex, v_uv);
#endif

    vec3 glow = vec3(0.0);
#ifdef COMMON_LUTS
    glow += Reflections(sunlight);
#endif
#ifdef USE_RIM_LIGHT
    glow += _RimColor.rgb * (_RimAmount * (Rim() * 1.2 + 0.25));
#endif
#ifdef USE_SUB_RIM_LIGHT
    glow += _SubRimColor.rgb * (0.35 * Rim());
#endif
#ifdef OVERLAY
    float sweep = fract(dot(v_local, vec3(0.12, 0.2, 0.12)) - u_time * 0.45);
    glow += _OverlayColor.rgb * (_UseOverlay * (0.08 + 0.3 * Rim() + 0.5 * max(1.0 - abs(sweep - 0.5) * 14.0, 0.0)));
#endif
#if defined(DISSOLVED) && defined(DISSOLVE_EDGE_COLOR)
    color.rgb = mix(_DissolveEdgeColor.rgb * color.a, color.rgb, smoothstep(0.02, 0.09, remaining));
#endif

    o_color = vec4(mix(color.rgb + glow * color.a, u_horizonColor.rgb * color.a, FogAt(v_sunlit.w)), color.a);
}
