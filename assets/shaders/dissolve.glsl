uniform sampler2D u_noise;
uniform float _DissProgress;

// Negative where the surface has already dissolved.
float DissolveMargin(vec3 local) {
    float grain = textureLod(u_noise, local.xy * 0.55 + local.z * vec2(0.37, 0.21), 0.0).r;
    return clamp(grain * 1.6 - 0.3, 0.0, 1.0) * 0.88 + 0.1 - _DissProgress;
}
