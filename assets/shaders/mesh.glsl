// Takes a mesh's vertex to world space, through its bones if it has any.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_normal;
layout(location = 4) in vec3 a_smoothNormal;

#ifdef SKINNED
layout(location = 5) in vec4 a_joints;
layout(location = 6) in vec4 a_weights;

const int k_maxBones = 64;
uniform mat3x4 u_bones[k_maxBones]; // The upper three rows of each matrix.

mat4x3 ModelMatrix() {
    ivec4 joints = ivec4(a_joints);
    return transpose(u_bones[joints.x] * a_weights.x + u_bones[joints.y] * a_weights.y +
                     u_bones[joints.z] * a_weights.z + u_bones[joints.w] * a_weights.w);
}
#else
uniform mat4 u_model;

mat4x3 ModelMatrix() { return mat4x3(u_model); }
#endif

vec3 WorldNormal(mat4x3 model, vec3 normal) {
    vec3 squaredScale = vec3(dot(model[0], model[0]), dot(model[1], model[1]), dot(model[2], model[2]));
    return normalize(mat3(model) * (normal / max(squaredScale, 1e-12)));
}
