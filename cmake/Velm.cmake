# Helpers that keep every library and test target built the same way.

# Unity builds: each library and test compiles its sources in batches of a few files, so the
# headers they share are parsed once per batch instead of once per file. A batch this small keeps
# the rebuild after touching one source short. Names in anonymous namespaces therefore must not
# repeat within one library or test executable.
option(VELM_UNITY_BUILD "Compile the sources of each library and test in small batches" ON)
set(VELM_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
# Targets whose sources still give the same name to different helpers in anonymous namespaces;
# each compiles file by file until its names are made distinct.
set(VELM_UNITY_EXCLUDED
  platform_text platform_prefs platform_scene platform_device platform_animation platform_camera
  platform_audio platform_web platform_mesh framework_util framework_social framework_web
  platform_text_tests framework_util_tests framework_pools_tests framework_social_tests framework_web_tests
  platform_render_tests)

function(velm_unity_build target)
  if(VELM_UNITY_BUILD AND NOT target IN_LIST VELM_UNITY_EXCLUDED)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELM_UNITY_BATCH_SIZE})
  endif()
endfunction()

# velm_library(<target> DIR <folder> [DEPS <targets...>])
# A static library of every .cpp below <folder>; headers are included as "<layer>/<module>/X.h".
function(velm_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${ARG_DIR}/*.h")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${VELM_WARNINGS} ${VELM_FP_FLAGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY VELM_MODULE_LIBRARIES ${target})
    velm_unity_build(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# velm_test(<target> DIR <folder> DEPS <targets...> [LABELS <labels...>])
# One GoogleTest executable of every .cpp below <folder>, discovered before the run.
function(velm_test target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${VELM_WARNINGS} ${VELM_FP_FLAGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} velm_test_support GTest::gmock GTest::gtest_main)
  velm_unity_build(${target})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "VELM_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# velm_bench(<target> SOURCES <files...> DEPS <targets...>)
function(velm_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELM_WARNINGS} ${VELM_FP_FLAGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# velm_link_all_modules(<target>)
# Links every module library whole, so types registered only for data (named in scene files,
# never in code) are not dropped by the linker.
function(velm_link_all_modules target)
  get_property(modules GLOBAL PROPERTY VELM_MODULE_LIBRARIES)
  set(archives "")
  foreach(module IN LISTS modules)
    if(NOT module MATCHES "^velm_test")
      list(APPEND archives "$<TARGET_FILE:${module}>")
      add_dependencies(${target} ${module})
      target_link_libraries(${target} PRIVATE ${module})
    endif()
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
endfunction()
