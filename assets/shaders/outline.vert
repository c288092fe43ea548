// The back of a mesh, grown by a few pixels, shows as a line around it.
#include "view.glsl"
#include "mesh.glsl"

const float k_screenShare = 0.008;
const float k_thinnerBeyondMetres = 12.0;

out vec3 v_local;

void main() {
    mat4x3 model = ModelMatrix();
    v_local = a_position;
    gl_Position = u_viewProjection * vec4(model * vec4(a_position, 1.0), 1.0);
    vec2 outward = (u_viewProjection * vec4(WorldNormal(model, a_smoothNormal), 0.0)).xy / u_pixelSize;
    outward /= max(length(outward), 1e-6);
    float width = max(k_screenShare * min(k_thinnerBeyondMetres / gl_Position.w, 1.0), 2.0 * u_pixelSize.y);
    gl_Position.xy += outward * vec2(u_pixelSize.x / u_pixelSize.y, 1.0) * width * gl_Position.w;
}
