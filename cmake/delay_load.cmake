# Libraries bound on first use (delay-load imports): a process that never calls into one never
# loads it. A library that cannot be bound then stops the program with a message
# (runtime/win32/delay_load).
find_program(GX_DLLTOOL NAMES i686-w64-mingw32-dlltool dlltool REQUIRED)

# GNU ld drops the code of an import library's member whose function is reached only through its
# __imp_ slot, as a dllimport call reaches it; for a delay-load import that code is what fills the
# slot, so the call would jump to 0. Without dllimport every call goes through the function's own
# stub, which keeps it. Included from the top-level list, this holds for the whole tree.
add_compile_definitions(DECLSPEC_IMPORT=)

# gx_delay_import_library(NAME DEF): a target NAME to link with, whose functions, the ones DEF
# lists, are bound on their first call.
function(gx_delay_import_library name def)
  set(delayLibrary ${CMAKE_BINARY_DIR}/delay_load/lib${name}_delay.a)
  add_custom_command(OUTPUT ${delayLibrary}
    COMMAND ${GX_DLLTOOL} --kill-at -d ${def} -y ${delayLibrary}
    DEPENDS ${def}
    COMMENT "Delay-load import library ${name}"
    VERBATIM)
  add_custom_target(gx_delay_import_${name} DEPENDS ${delayLibrary})
  add_library(${name} INTERFACE)
  add_dependencies(${name} gx_delay_import_${name})
  target_link_libraries(${name} INTERFACE ${delayLibrary} gx_delay_load_failure)
  # The hook sits in a static library that nothing calls: the linker must be told to take it,
  # or mingw's empty default would be linked instead.
  target_link_options(${name} INTERFACE LINKER:-u,___pfnDliFailureHook2)
endfunction()

# gx_delay_loaded_library(NAME DLL): in the Windows tree, a target NAME that takes the place of the
# system library of that name wherever a target links it (target_link_libraries(x user32)), with
# every function of mingw's import library bound on its first call.
function(gx_delay_loaded_library name dll)
  find_library(GX_IMPORT_LIBRARY_${name} NAMES ${name} REQUIRED)
  set(importLibrary ${GX_IMPORT_LIBRARY_${name}})
  set(def ${CMAKE_BINARY_DIR}/delay_load/${name}.def)
  add_custom_command(OUTPUT ${def}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT_LIBRARY=${importLibrary} -DDLL=${dll}
            -DOUTPUT=${def} -P ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
    DEPENDS ${importLibrary} ${CMAKE_SOURCE_DIR}/cmake/delay_import_def.cmake
    COMMENT "Functions of ${dll}"
    VERBATIM)
  gx_delay_import_library(${name} ${def})
endfunction()
