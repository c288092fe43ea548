// How much of the sun reaches a point of the shadow map's space.
uniform highp sampler2DShadow u_shadowMap;

float Tap(vec3 point, vec2 texels) { return textureLod(u_shadowMap, vec3(point.xy + texels * u_shadowTexel, point.z), 0.0); }

float Sunlight(vec3 point) {
#ifdef SOFT_SHADOWS
    float light = 0.25 * (Tap(point, vec2(-0.4, -1.0)) + Tap(point, vec2(1.0, -0.4)) + Tap(point, vec2(0.4, 1.0)) +
                          Tap(point, vec2(-1.0, 0.4)));
#else
    float light = Tap(point, vec2(0.0));
#endif
    vec2 fromCentre = point.xy * 2.0 - 1.0;
    float beyondMap = clamp(dot(fromCentre, fromCentre) * 4.0 - 3.0, 0.0, 1.0);
    return mix(light, 1.0, beyondMap);
}
