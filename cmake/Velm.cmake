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

# Precompiled headers: the standard and JSON headers that most sources include (and GoogleTest in
# the tests) are compiled once per build into one header that every library, or every test,
# reuses. A header that stops being valid for a target fails its build (-Winvalid-pch).
option(VELM_PRECOMPILED_HEADERS "Compile the common headers once for all libraries and once for all tests" ON)
set(VELM_PCH_HEADERS
  <algorithm> <any> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)

# velm_use_pch(<target> <host> [<headers...>]): <target> reuses the headers precompiled by <host>,
# an object library built with the same flags that is made on first use.
function(velm_use_pch target host)
  # Only unoptimised builds: with optimisation, g++ 12 reports false overflow warnings from inside
  # libstdc++ when its headers come precompiled (their system-header exemption is lost).
  if(NOT VELM_PRECOMPILED_HEADERS OR VELM_FUZZ OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  if(NOT TARGET ${host})
    set(source ${PROJECT_BINARY_DIR}/${host}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// Hosts the precompiled headers that other targets reuse.\n")
    endif()
    add_library(${host} OBJECT ${source})
    target_compile_options(${host} PRIVATE ${VELM_WARNINGS} ${VELM_FP_FLAGS})
    target_link_libraries(${host} PRIVATE nlohmann_json::nlohmann_json ${ARGN})
    target_precompile_headers(${host} PRIVATE ${VELM_PCH_HEADERS} ${VELM_PCH_EXTRA_${host}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
set(VELM_PCH_EXTRA_velm_test_pch <gtest/gtest.h> <gmock/gmock.h>)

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
    if(target MATCHES "^velm_test")
      velm_use_pch(${target} velm_test_pch GTest::gmock)
    else()
      velm_use_pch(${target} velm_library_pch)
    endif()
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
  velm_use_pch(${target} velm_test_pch GTest::gmock)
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
