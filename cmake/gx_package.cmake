# The CMake package that find_package(GX) reads: one for this build tree (GX_DIR=build/native),
# one for the install (PREFIX/share/cmake/GX). Native tree only.
if(WIN32)
  return()
endif()
set(GX_CONFIG_PATHS [=[
set(GX_GXPACK "$<TARGET_FILE:gxpack>")
set(GX_TALVASC "$<TARGET_FILE:talvasc>")
set(GX_RUNTIME_DLL "@GX_WIN32_BIN_DIR@/TORVENCC.DLL")
set(GX_FUNCTIONS "@CMAKE_SOURCE_DIR@/cmake/package/GXFunctions.cmake")]=])
string(CONFIGURE "${GX_CONFIG_PATHS}" GX_CONFIG_PATHS @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/GXConfig.cmake.in
               ${CMAKE_BINARY_DIR}/GXConfig.cmake.build @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/GXConfig.cmake INPUT ${CMAKE_BINARY_DIR}/GXConfig.cmake.build)

set(GX_CONFIG_PATHS [=[
get_filename_component(GX_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(GX_GXPACK "${GX_PREFIX}/bin/gxpack")
set(GX_TALVASC "${GX_PREFIX}/bin/talvasc")
set(GX_RUNTIME_DLL "${GX_PREFIX}/share/gx/win32/TORVENCC.DLL")
set(GX_FUNCTIONS "${CMAKE_CURRENT_LIST_DIR}/GXFunctions.cmake")]=])
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/GXConfig.cmake.in
               ${CMAKE_BINARY_DIR}/install/GXConfig.cmake @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/GXConfig.cmake
              ${CMAKE_SOURCE_DIR}/cmake/package/GXFunctions.cmake
        DESTINATION share/cmake/GX)
