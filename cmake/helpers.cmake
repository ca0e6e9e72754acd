# gx_unit_tests(NAME LIBS...): one GoogleTest binary from every *_test.cpp beside the caller,
# registered test by test with CTest. Native tree only.
function(gx_unit_tests name)
  if(WIN32)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()

# gx_sources(VAR): every *.cpp beside the caller that is not a test.
function(gx_sources var)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# gx_program_stack(TARGET): an executable that runs GX BASIC programs reserves a main-thread
# stack with room for callbacks nested to the interpreter's call-depth limit (each nesting
# passes through native code, the thunks and the interpreter on this stack). Only reserved:
# pages are committed as the stack grows.
function(gx_program_stack target)
  target_link_options(${target} PRIVATE -Wl,--stack,67108864)
endfunction()
