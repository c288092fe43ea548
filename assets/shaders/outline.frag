uniform vec4 _SubRimColor;

out vec4 o_color;

void main() { o_color = vec4(_SubRimColor.rgb, 1.0); }
