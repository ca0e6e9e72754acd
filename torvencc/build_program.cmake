# Builds OUTPUT = LAUNCHER + the bytecode of PROGRAM (a .gxb and the files it includes, all in
# SOURCES_DIR) with GXPACK; does nothing while the launcher is not built yet, and nothing when
# OUTPUT is newer than the launcher, the packer, this script and every source.
if(NOT EXISTS "${LAUNCHER}")
  message(STATUS "No ${LAUNCHER} yet: ${OUTPUT} not made")
  return()
endif()
file(GLOB sources "${SOURCES_DIR}/*.gxb")
set(stale TRUE)
if(EXISTS "${OUTPUT}")
  set(stale FALSE)
  foreach(input "${LAUNCHER}" "${GXPACK}" "${CMAKE_CURRENT_LIST_FILE}" ${sources})
    if("${input}" IS_NEWER_THAN "${OUTPUT}")
      set(stale TRUE)
    endif()
  endforeach()
endif()
if(NOT stale)
  return()
endif()
execute_process(COMMAND "${GXPACK}" build "${PROGRAM}" --launcher "${LAUNCHER}" -o "${OUTPUT}.new"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "gxpack build ${PROGRAM} failed (${result})")
endif()
file(CHMOD "${OUTPUT}.new" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
