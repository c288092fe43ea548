// Casts a shadow.
#include "dissolve.glsl"

in vec3 v_local;

void main() {
#ifdef DISSOLVED
    if (DissolveMargin(v_local) < 0.0) discard;
#endif
}
