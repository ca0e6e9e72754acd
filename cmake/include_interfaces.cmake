# What each library lets its users include. A target sees the headers of the libraries it links
# and of no other, so an include the links do not allow fails to build; tests/layers/check_layers
# holds the finer rules between the layers. Headers keep their paths from the source root
# ("basic/lexer.h"): each library's headers are linked, under those paths, into a folder of the
# build tree that is the library's own, and that folder is the library's public include
# directory. Only the folder's own headers go in, never a subfolder's: basic/testing/ is not
# basic/. Tests, benchmarks and fuzz targets see what they link, as every target does.
set(GX_INTERFACES_DIR ${CMAKE_BINARY_DIR}/include_interfaces)
file(REMOVE_RECURSE ${GX_INTERFACES_DIR})

# gx_include_interface(TARGET ITEM... [USES LIBRARY...]): TARGET offers each ITEM (a folder, all
# of its headers, or one header) to itself and its users, and uses the headers of each LIBRARY.
# Nothing happens for a target that this tree does not build. A header offered on its own
# belongs to that interface only, not to the interface of its folder.
function(gx_include_interface target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  if(NOT TARGET ${target})
    return()
  endif()
  set(root ${GX_INTERFACES_DIR}/${target})
  get_property(separate GLOBAL PROPERTY GX_SEPARATE_HEADERS)
  foreach(item ${arg_UNPARSED_ARGUMENTS})
    if(item MATCHES "\\.h$")
      set(headers ${CMAKE_SOURCE_DIR}/${item})
      set_property(GLOBAL APPEND PROPERTY GX_SEPARATE_HEADERS ${CMAKE_SOURCE_DIR}/${item})
    else()
      file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${item}/*.h
           ${CMAKE_SOURCE_DIR}/${item}/*.inc)
      if(separate)
        list(REMOVE_ITEM headers ${separate})
      endif()
    endif()
    foreach(header ${headers})
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${header})
      get_filename_component(folder ${root}/${path} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${header} ${root}/${path} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    target_include_directories(${target} ${scope} ${root})
  endif()
  foreach(library ${arg_USES})
    if(TARGET ${library})
      target_link_libraries(${target} ${scope} ${library})
    endif()
  endforeach()
endfunction()

# Headers offered on their own come first, so that their folders leave them out.
gx_include_interface(gx_windows_api runtime/win32/windows_api.h)
gx_include_interface(gx_headless runtime/testing/headless_runtime.h runtime/testing/headless_window.h
                     runtime/testing/headless_editor.h runtime/testing/script_exhausted.h
                     USES gx_host gx_component gx_text)

# The runtime: the parts every layer shares, the program image, the host pieces and the backends.
gx_include_interface(gx_component runtime/component)
gx_include_interface(gx_text runtime/text)
gx_include_interface(gx_runtime_entry runtime)
gx_include_interface(gx_image runtime/image)
gx_include_interface(gx_host runtime/host USES gx_component gx_text)
gx_include_interface(gx_runtime_testing runtime/testing USES gx_component)
gx_include_interface(gx_win32 runtime/win32 USES gx_component gx_windows_api)
gx_include_interface(gx_native_win32 runtime/win32/native USES gx_component gx_windows_api)
gx_include_interface(gx_program_output runtime/win32/output USES gx_component gx_windows_api)
gx_include_interface(gx_delay_load_failure runtime/win32/delay_load USES gx_component)

# The launchers.
gx_include_interface(gx_launch launch USES gx_runtime_entry gx_component)
gx_include_interface(gx_launch_testing launch/testing)
gx_include_interface(gx_launch_win32 launch/win32 USES gx_windows_api)

# The Talvas compile core, talvasc on it, and the tool's test support (the tool itself is a GX
# BASIC program).
gx_include_interface(morwick_captions tool/testing/menu_captions.h)
gx_include_interface(talvas_compile tool tool/compile USES gx_component gx_text)
gx_include_interface(morwick_tool_testing tool/testing)
gx_include_interface(talvasc_core talvasc USES gx_text)

# GX BASIC: the language, its test doubles, gxrun's front end and the two platforms.
gx_include_interface(gx_basic basic USES gx_component gx_text)
gx_include_interface(gx_basic_testing basic/testing)
gx_include_interface(gx_gxrun basic/gxrun)
gx_include_interface(gx_basic_posix basic/posix)
gx_include_interface(gx_basic_win32 basic/win32)

# The programs built on them.
gx_include_interface(gx_pack pack)
gx_include_interface(gxls_core gxls)
gx_include_interface(torvencc torvencc USES gx_runtime_entry)

# The fuzz targets' shared reading of their input.
gx_include_interface(gx_fuzz_input fuzz)

# The end-to-end tests: the wine session, the UI driver's client and probe, the copy of
# morwick.exe, and the helpers of a group that only its own programs use.
gx_include_interface(gx_wine_harness tests/wine/harness)
gx_include_interface(gx_ui_client tests/wine/gui)
gx_include_interface(uidriver tests/wine/gui)
gx_include_interface(uiprobe tests/wine/gui)
gx_include_interface(gx_morwick_copy tests/wine/morwick USES morwick_captions)
gx_include_interface(basic_corpus_wine_test tests/wine/basic_corpus)
gx_include_interface(compile_wine_test tests/wine/compile)
gx_include_interface(talvasc_wine_test tests/wine/compile)
gx_include_interface(machine_code_wine_test tests/wine/machine_code)
gx_include_interface(coderun tests/wine/machine_code)
gx_include_interface(probe_runtime USES gx_runtime_entry)
gx_include_interface(backendcheck tests/wine/runtime_smoke USES gx_text)
