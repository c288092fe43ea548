// What one view of the world shares. Mirrors ViewUniforms.
const int k_maxLights = 4;

layout(std140) uniform View {
    mat4 u_viewProjection;
    mat4 u_worldToShadow;
    vec3 u_eye;
    float u_time;
    vec3 u_toSun;
    float u_shadowTexel;
    vec4 u_sunColor;
    vec4 u_skyAmbient;
    vec4 u_groundAmbient;
    vec4 u_zenithColor;
    vec4 u_horizonColor;
    vec4 u_cloudColor;
    float u_cloudCover;
    float u_fogStart;
    float u_fogPerMetre;
    float u_shadowOffset;
    vec2 u_pixelSize;
    int u_lightCount;
    vec4 u_lightPositions[k_maxLights]; // w: 1 / range squared
    vec4 u_lightColors[k_maxLights];
};

float FogAt(float distance) {
    float amount = clamp((distance - u_fogStart) * u_fogPerMetre, 0.0, 1.0);
    return amount * (2.0 - amount);
}
