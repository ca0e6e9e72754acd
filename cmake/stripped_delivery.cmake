# gx_delivered_binary(TARGET): a program or library of the Windows tree that is delivered. It is
# linked into unstripped/ (with its symbols and debug information, for development); bin/ gets
# the stripped copy that is shipped, tested and packed onto, and beside it NAME.debug, the debug
# information that a crash report is read with (the copy names it through a debug link).
find_program(GX_OBJCOPY NAMES i686-w64-mingw32-objcopy objcopy REQUIRED)
# The debug information names our own functions and lines too, not only the libraries'.
add_compile_options(-g)

function(gx_delivered_binary target)
  set(unstripped ${CMAKE_BINARY_DIR}/unstripped)
  set(bin ${CMAKE_BINARY_DIR}/bin)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${unstripped})
  set(name $<TARGET_FILE_NAME:${target}>)
  # A delivered binary is also checked for calls that a delay-load import would send to 0.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DBINARY=$<TARGET_FILE:${target}>
            -DDEF_DIR=${CMAKE_BINARY_DIR}/delay_load
            -P ${CMAKE_SOURCE_DIR}/cmake/check_delay_stubs.cmake
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}
    COMMAND ${GX_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${bin}/${name}.debug
    COMMAND ${GX_OBJCOPY} --strip-all --add-gnu-debuglink=${bin}/${name}.debug
            $<TARGET_FILE:${target}> ${bin}/${name}
    COMMENT "Stripping ${target} into bin/, its debug information beside it"
    VERBATIM)
endfunction()
