#pragma once

#include "platform/model/mesh.h"

namespace platform {

// The shapes that also load as "builtin#cube", "builtin#sphere", "builtin#quad" and "builtin#cylinder". Each is centred
// on the origin, measures 1 m across, and has normals, texture coordinates and bounds.

Mesh MakeCube();
Mesh MakeSphere();
/// In the XY plane, facing -Z: towards an unrotated camera.
Mesh MakeQuad();
/// Along Y, 1 m high.
Mesh MakeCylinder();

} // namespace platform
