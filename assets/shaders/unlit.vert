// Also serves every fragment shader that has no vertex shader of its own.
#include "view.glsl"
#include "mesh.glsl"

uniform vec4 _Color;
uniform float _Alpha;
uniform vec2 _Scroll;

out vec4 v_color;
out vec2 v_uv;
out vec3 v_world;
out vec3 v_local;
out float v_depth;

void main() {
    v_world = ModelMatrix() * vec4(a_position, 1.0);
    v_local = a_position;
    v_uv = a_uv + fract(_Scroll * u_time);
    v_color = a_color * _Color;
    v_color.a *= _Alpha;
    v_color.rgb *= v_color.a;
    gl_Position = u_viewProjection * vec4(v_world, 1.0);
    v_depth = gl_Position.w;
}
