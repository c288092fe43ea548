# A module is a folder with a CMakeLists.txt. Its target is named for its path (src/platform/scene gives
# platform_scene) and holds every source below it. Both functions take:
#   USES       our modules that it may include; the layering test holds it to them
#   PACKAGES   pkg-config packages, and
#   LINKS      other libraries, both hidden from its users
#   TEST_USES  what its tests need besides; they lie in the mirrored folder of tests/ and become <target>_tests

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)

function(stormvale_add_folders)
  foreach(root ${ARGN})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/CMakeLists.txt)
    foreach(list ${lists})
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# The sources below a folder, less those of the modules nested in it.
function(_stormvale_sources result folder module_folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  file(GLOB_RECURSE nested RELATIVE ${module_folder} ${module_folder}/*/CMakeLists.txt)
  file(GLOB_RECURSE own_nested RELATIVE ${folder} ${folder}/*/CMakeLists.txt)
  foreach(list ${nested} ${own_nested})
    cmake_path(GET list PARENT_PATH child)
    list(FILTER sources EXCLUDE REGEX "^${folder}/${child}/")
  endforeach()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_stormvale_link target)
  cmake_parse_arguments(ARG "" "" "USES;PACKAGES;LINKS;TEST_USES" ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_USES} fmt::fmt PRIVATE ${ARG_LINKS})
  foreach(package ${ARG_PACKAGES})
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET ${package})
    target_link_libraries(${target} PRIVATE PkgConfig::${package})
  endforeach()
  if(target MATCHES "^game")
    stormvale_use_precompiled(${target} precompiled_game)
  else()
    stormvale_use_precompiled(${target} precompiled)
  endif()
endfunction()

# All tests of a module share one process and run shuffled, so that none can lean on another.
function(stormvale_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_USES} test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test)
  stormvale_use_precompiled(${name} precompiled_tests)
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

function(stormvale_module)
  cmake_parse_arguments(ARG "" "" "USES;PACKAGES;LINKS;TEST_USES" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^src/" "" path ${folder})
  string(REPLACE "/" "_" target ${path})

  _stormvale_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    _stormvale_link(${target} ${ARGN})
    if(path MATCHES "^tools/")
      target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_USES})
  endif()
  list(JOIN ARG_USES " " uses)
  set_property(GLOBAL APPEND_STRING PROPERTY STORMVALE_LAYERS "${target} ${folder} ${uses}\n")

  _stormvale_sources(tests ${PROJECT_SOURCE_DIR}/tests/${path} ${CMAKE_CURRENT_SOURCE_DIR})
  if(tests)
    stormvale_tests(${target}_tests SOURCES ${tests} USES ${target} ${ARG_TEST_USES})
  endif()
endfunction()

# A program from the main.cpp of this folder.
function(stormvale_program name)
  add_executable(${name} main.cpp)
  _stormvale_link(${name} ${ARGN})
  target_link_options(${name} PRIVATE ${STORMVALE_PROGRAM_LINK})
endfunction()

function(stormvale_check_layers)
  get_property(layers GLOBAL PROPERTY STORMVALE_LAYERS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt CONTENT "${layers}")
  add_test(NAME layering COMMAND scripts/check-layers ${CMAKE_BINARY_DIR}/layers.txt
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
