#include "view.glsl"

uniform sampler2D u_noise;

in vec3 v_direction;
out vec4 o_color;

void main() {
    vec3 direction = normalize(v_direction);
    float height = max(direction.y, 0.0);
    float low = 1.0 - height;
    low *= low;
    vec3 color = mix(u_zenithColor.rgb, u_horizonColor.rgb, low * low);

    float sun = dot(direction, u_toSun);
    float halo = max(sun * 5.0 - 4.0, 0.0);
    halo *= halo;
    color += vec3(1.0, 0.8, 0.4) * (halo * halo * 0.35) + smoothstep(0.9988, 0.9993, sun);

    // The blue channel is the red one a little further on: their difference lights one side of each cloud.
    vec2 onDome = direction.xz / (height + 0.42) * 0.48 + u_time * vec2(0.0016, 0.0007);
    vec3 noise = textureLod(u_noise, onDome, 0.0).rgb;
    float density = noise.r - mix(0.85, 0.25, u_cloudCover);
    float cloud = smoothstep(0.0, 0.06, density) * smoothstep(0.01, 0.12, height);
    float shade = clamp((noise.b - noise.r) * 3.5 + density * 2.2, 0.0, 1.0);
    vec3 cloudColor = u_cloudColor.rgb * mix(vec3(1.0), vec3(0.76, 0.83, 0.95), shade);
    o_color = vec4(mix(color, cloudColor, cloud * 0.94), 1.0);
}
