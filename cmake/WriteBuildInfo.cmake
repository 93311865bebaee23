# Writes the "BuildInfo" resource (key=value lines) with this build's commit id and time.
# Run as: cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -DBUILD_TYPE=... -P WriteBuildInfo.cmake
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_failed)
if(git_failed OR commit STREQUAL "")
  set(commit "")  # read back as the default "Internal"
endif()
string(TIMESTAMP build_date "%Y-%m-%d %H:%M:%S" UTC)
string(TOUPPER "${BUILD_TYPE}" build_type)
set(text "BUILD_DATE=${build_date}
BUILD_ID=${commit}
PROJECT=velm
PROJECT_CODE=VELM
TITLE=Mining Game
APP_NAME=mining-game
PLATFORM=Linux
VERSION=${VERSION}
BUNDLE_VERSION=${VERSION}
DEFINES=VELM_BUILD_${build_type}
")
file(WRITE "${OUT}" "${text}")
