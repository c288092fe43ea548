#include "falloff.glsl"
#include "view.glsl"

uniform sampler2D u_noise;
uniform sampler2D u_shoreMap;
uniform vec4 u_shoreArea;   // xy: its corner; z: 1 / its width
uniform vec2 u_shoreDepths; // The depths that 0 and 1 stand for.
uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;

in vec3 v_world;
out vec4 o_color;

void main() {
    float ground = textureLod(u_shoreMap, (v_world.xz - u_shoreArea.xy) * u_shoreArea.z, 0.0).r;
    float depth = mix(u_shoreDepths.x, u_shoreDepths.y, ground);
    vec3 toEye = u_eye - v_world;
    float distance = length(toEye);

    // Two channels of one sample, weighed against each other over time, ripple like two crossing wave trains.
    vec2 noise = textureLod(u_noise, v_world.xz * vec2(0.05, 0.08) + u_time * 0.012, 0.0).rg - 0.5;
    float ripple = (noise.x * sin(u_time * 0.7) + noise.y * cos(u_time * 0.7)) * max(1.0 - distance / 260.0, 0.0);

    float deep = clamp(depth / u_shoreDepths.x, 0.0, 1.0);
    vec3 color = mix(_ShallowColor.rgb, _DeepColor.rgb, deep * (2.0 - deep)) * (u_skyAmbient.rgb + u_sunColor.rgb * 0.75);
    color += ripple * 0.08 + smoothstep(0.15, 0.2, ripple) * 0.09;
    float grazing = 1.0 - abs(toEye.y) / distance;
    grazing *= grazing;
    color = mix(color, u_horizonColor.rgb, grazing * grazing * 0.25);

    float shore = depth + ripple * 0.3;
    float wave = fract(shore * 0.9 + u_time * 0.2);
    float foam = max(Falloff(0.14, 0.2, shore), Falloff(0.05, 0.1, abs(wave - 0.5)) * max(1.0 - shore * 0.8, 0.0));
    color = mix(color, vec3(1.0), foam * 0.9);

    float alpha = min(0.5 + deep * 1.3 + foam, 1.0);
    o_color = vec4(mix(color, u_horizonColor.rgb, FogAt(distance)) * alpha, alpha);
}
