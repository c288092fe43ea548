# Compiler flags, the compiler cache and the precompiled headers.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "GCC below 13 miscompiles coroutines. Use clang-19: cmake --preset release")
endif()

option(STORMVALE_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
set(STORMVALE_GAME_FLAGS "" CACHE STRING "Extra compiler flags for src/game, such as -O0 for quick rebuilds")
option(STORMVALE_FUZZ "Instrument everything for libFuzzer, and link the targets of tests/fuzz with it" OFF)
option(STORMVALE_LTO "Optimise the programs across modules as they are linked (an optimised build with clang)" ON)

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Contraction is off because every client must compute the same floats. libstdc++ 12 uses what it deprecates itself.
set(STORMVALE_FLAGS -std=c++20 -pthread -fPIE -ffp-contract=off
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-deprecated-declarations)
if(STORMVALE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  list(APPEND STORMVALE_FLAGS -O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -DSTORMVALE_SANITIZE ${sanitizers})
  add_link_options(${sanitizers})
else()
  list(APPEND STORMVALE_FLAGS -O2 -g1)
  # Inlining across modules makes a frame some 5% cheaper. Each object holds its machine code and the compiler's own
  # form of it: the tests link the machine code, quickly, and the programs are compiled anew from the other as they are
  # linked, with a cache of what was compiled before.
  if(STORMVALE_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    string(REGEX MATCH "^[0-9]+" clang_major ${CMAKE_CXX_COMPILER_VERSION})
    find_program(STORMVALE_LTO_LINKER ld.lld-${clang_major})
    if(STORMVALE_LTO_LINKER)
      list(APPEND STORMVALE_FLAGS -flto=thin -ffat-lto-objects)
      set(STORMVALE_PROGRAM_LINK -flto=thin --ld-path=${STORMVALE_LTO_LINKER} -Wl,--fat-lto-objects
          -Wl,--thinlto-cache-dir=${CMAKE_BINARY_DIR}/lto-cache -Wl,--thinlto-cache-policy=cache_size_bytes=1g)
    endif()
  endif()
endif()
if(STORMVALE_FUZZ)
  list(APPEND STORMVALE_FLAGS -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${STORMVALE_FLAGS})
# A library that nothing calls is not loaded at start: the dynamic loader is a fifth of a start to the menu.
add_link_options(-pthread -fuse-ld=mold -Wl,--as-needed)

# Paths are hashed relative to the source folder, so that all work trees share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles cmake/<name>.h with extra flags, which its users get too. CMake's own support is not used because its
# output holds absolute paths, which would defeat the cache; the .sum file tells ccache what went into it instead.
function(stormvale_precompile name)
  set(header ${PROJECT_SOURCE_DIR}/cmake/${name}.h)
  set(output ${CMAKE_BINARY_DIR}/${name}.h.pch)
  set(compile ${CMAKE_CXX_COMPILER} ${STORMVALE_FLAGS} ${ARGN} -I${PROJECT_SOURCE_DIR}/src -x c++-header ${header})
  add_custom_command(OUTPUT ${output} DEPENDS ${header} DEPFILE ${output}.d COMMENT "Precompiling ${name}.h"
    COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${output}.d -o ${output}
    COMMAND ${compile} -E -P | sha256sum > ${output}.sum)
  add_custom_target(${name} DEPENDS ${output})
  set_target_properties(${name} PROPERTIES EXTRA_FLAGS "${ARGN}")
endfunction()

function(stormvale_use_precompiled target name)
  if(TARGET ${name})
    get_target_property(flags ${name} EXTRA_FLAGS)
    add_dependencies(${target} ${name})
    target_compile_options(${target} PRIVATE ${flags} "SHELL:-include-pch ${CMAKE_BINARY_DIR}/${name}.h.pch")
  endif()
endfunction()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  stormvale_precompile(precompiled)
  stormvale_precompile(precompiled_game ${STORMVALE_GAME_FLAGS})
  # Tests spend their time in the code under test, so optimising them would only slow the build.
  stormvale_precompile(precompiled_tests -O0)
endif()
