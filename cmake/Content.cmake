# Programs find their content in ../share/stormvale, in the build folder just as under an installation prefix.

set(content ${CMAKE_BINARY_DIR}/share/stormvale)
file(MAKE_DIRECTORY ${content} ${CMAKE_BINARY_DIR}/baked)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${content}/assets SYMBOLIC)
file(CREATE_LINK ${CMAKE_BINARY_DIR}/baked ${content}/baked SYMBOLIC)
