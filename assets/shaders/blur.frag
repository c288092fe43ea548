// One direction of a Gaussian blur: nine texels in five filtered samples.
uniform sampler2D _MainTex;
uniform vec2 u_texel;

in vec2 v_uv;
out vec4 o_color;

vec4 Pair(float texels) {
    return textureLod(_MainTex, v_uv + u_texel * texels, 0.0) + textureLod(_MainTex, v_uv - u_texel * texels, 0.0);
}

void main() { o_color = Pair(0.0) * 0.1135 + Pair(1.3846) * 0.3162 + Pair(3.2308) * 0.0703; }
