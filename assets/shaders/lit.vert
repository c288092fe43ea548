// Faces are flat, so lighting the vertices is exact, and far cheaper than lighting pixels.
#include "view.glsl"
#include "mesh.glsl"

uniform vec4 _Color;
uniform float _Alpha;
uniform float _Emission;

out vec4 v_shaded;
out vec4 v_sunlit; // w: distance from the camera
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec2 v_uv;
out vec3 v_shadow;

void main() {
    mat4x3 model = ModelMatrix();
    v_world = model * vec4(a_position, 1.0);
    v_normal = WorldNormal(model, a_normal);
    v_local = a_position;
    v_uv = a_uv;
    v_shadow = (u_worldToShadow * vec4(v_world + v_normal * u_shadowOffset, 1.0)).xyz;
    gl_Position = u_viewProjection * vec4(v_world, 1.0);

    vec4 base = a_color * _Color;
    float facing = max(dot(v_normal, u_toSun), 0.0);
    // The sky is a little brighter on the sun's side, which keeps the faces of a shape apart in the shade.
    vec3 ambient = mix(u_groundAmbient.rgb, u_skyAmbient.rgb, v_normal.y * 0.5 + 0.5);
    ambient *= 1.0 + 0.07 * dot(v_normal.xz, u_toSun.xz) + 0.04 * v_normal.x;
    v_shaded = vec4(base.rgb * mix(ambient, vec3(1.0), _Emission), base.a * _Alpha);
    v_sunlit = vec4(base.rgb * u_sunColor.rgb * (facing * (1.5 - 0.5 * facing) * (1.0 - _Emission)), gl_Position.w);
}
