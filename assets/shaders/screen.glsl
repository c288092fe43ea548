// The corner of one triangle that covers the viewport; needs no vertex buffer.
vec2 ScreenCorner() { return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0); }
