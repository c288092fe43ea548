layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;

uniform vec2 u_pixelSize;

out vec4 v_color;
out vec2 v_uv;

void main() {
    gl_Position = vec4(a_position * u_pixelSize * 2.0 - 1.0, 0.0, 1.0);
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
#ifdef SCREEN_TEXTURE
    v_uv = a_position * u_pixelSize;
#else
    v_uv = a_uv;
#endif
}
