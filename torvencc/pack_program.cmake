# Packs OUTPUT = LAUNCHER + program data NAME with GXPACK; does nothing while the launcher is not
# built yet, and nothing when OUTPUT is newer than the launcher and the packer.
if(NOT EXISTS "${LAUNCHER}")
  message(STATUS "No ${LAUNCHER} yet: ${OUTPUT} not made")
  return()
endif()
if(EXISTS "${OUTPUT}" AND NOT "${LAUNCHER}" IS_NEWER_THAN "${OUTPUT}"
   AND NOT "${GXPACK}" IS_NEWER_THAN "${OUTPUT}")
  return()
endif()
execute_process(COMMAND "${GXPACK}" image "${NAME}" -o "${DATA}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gxpack image ${NAME} failed (${result})")
endif()
execute_process(COMMAND "${GXPACK}" pack "${LAUNCHER}" "${DATA}" -o "${OUTPUT}.new"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "gxpack pack ${LAUNCHER} failed (${result})")
endif()
file(CHMOD "${OUTPUT}.new" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
