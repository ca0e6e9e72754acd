# gx_add_program(NAME SOURCES main.gxb [more.gxb ...] [WINDOWED] [TALVAS a.Talvas ...])
#
# Builds NAME.exe in the current binary folder: each Talvas source is compiled by talvasc into
# its include (a.Talvas gives a.Inc), then gxpack packs the program onto the console launcher
# (or the windowed one) with a depfile, so that a change to any file the program includes makes
# the .exe again. The program is built from a copy of its sources beside the generated includes
# (in NAME.gx/), since an include is found relative to the file that includes it: list the
# program first and every .gxb file it includes after it. The .exe needs TORVENCC.DLL
# (GX_RUNTIME_DLL) beside it or on the DLL search path.
function(gx_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 GX "WINDOWED" "" "SOURCES;TALVAS")
  if(GX_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gx_add_program(${name}): unknown arguments ${GX_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT GX_SOURCES)
    message(FATAL_ERROR "gx_add_program(${name}): SOURCES names no program")
  endif()
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${name}.gx)
  set(staged)
  foreach(source IN LISTS GX_SOURCES)
    get_filename_component(source_path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source_path})
    set(copy ${stage}/${relative})
    add_custom_command(OUTPUT ${copy}
                       COMMAND ${CMAKE_COMMAND} -E copy ${source_path} ${copy}
                       DEPENDS ${source_path}
                       COMMENT "Staging ${relative} for ${name}")
    list(APPEND staged ${copy})
  endforeach()
  foreach(talvas IN LISTS GX_TALVAS)
    get_filename_component(talvas_path ${talvas} ABSOLUTE)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${talvas_path})
    get_filename_component(folder ${stage}/${relative} DIRECTORY)
    get_filename_component(stem ${talvas_path} NAME_WE)
    # talvasc writes its NASM sources and binaries beside the source: it works on a copy.
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.talvas/${relative})
    set(include ${folder}/${stem}.Inc)
    add_custom_command(OUTPUT ${include}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${CMAKE_COMMAND} -E copy ${talvas_path} ${work}
                       COMMAND ${GX_TALVASC} -q -o ${include} ${work}
                       DEPENDS ${talvas_path} ${GX_TALVASC}
                       COMMENT "Compiling ${relative} with talvasc")
    list(APPEND staged ${include})
  endforeach()
  list(GET staged 0 program)
  set(kind --console)
  if(GX_WINDOWED)
    set(kind --windowed)
  endif()
  set(exe ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe)
  add_custom_command(OUTPUT ${exe}
                     COMMAND ${GX_GXPACK} build ${program} ${kind} -o ${exe}
                             --depfile ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.d
                     DEPENDS ${staged} ${GX_GXPACK}
                     DEPFILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.d
                     COMMENT "Packing ${name}.exe")
  add_custom_target(${name} ALL DEPENDS ${exe})
endfunction()
