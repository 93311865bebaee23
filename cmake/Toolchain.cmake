# Compiler flags shared by every target of the project.
set(VELM_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
# g++ 12 reports false -Wrestrict overlaps inside libstdc++'s std::string at -O2 and above (GCC PR 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VELM_WARNINGS -Wno-restrict)
endif()
# Results of the math code must not depend on fused multiply-add.
set(VELM_FP_FLAGS -ffp-contract=off)

if(VELM_FUZZ)
  # Every library gets libFuzzer's coverage hooks and the sanitizers; only the fuzz targets link
  # libFuzzer's main. Clang's warnings differ from g++'s, which remain the gate.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  list(APPEND VELM_WARNINGS -Wno-error)
endif()

if(VELM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links the big test executables, which take every module whole, several times faster than ld.
find_program(VELM_LLD ld.lld)
if(VELM_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A compiler cache, where the machine has one, makes rebuilds of unchanged sources nearly free.
find_program(VELM_CCACHE ccache)
# Sources built on a precompiled header are cached only when ccache may trust the header's macros
# and time stamps; the setting rides on each call, so the user's ccache configuration stays as it is.
if(VELM_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VELM_CCACHE})
endif()
