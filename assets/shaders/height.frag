// Seen from above, records how high the ground lies between the view's far and near planes.
out vec4 o_color;

void main() { o_color = vec4(1.0 - gl_FragCoord.z); }
