# cmake -DNM=nm -DBINARY=file -DDEF_DIR=dir -P this file: fails when BINARY reaches a function
# bound on first use (one listed in DEF_DIR/*.def) only through its import slot. GNU ld then drops
# the function's stub, which is what fills the slot, and the first call would jump to address 0;
# the stub survives when the caller is compiled without dllimport (cmake/delay_load.cmake).
execute_process(COMMAND ${NM} ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} cannot list ${BINARY}")
endif()
# A dropped stub is left as an absolute symbol at 0.
string(REGEX MATCHALL "00000000 A _[^\n]+" dropped "${symbols}")
if(NOT dropped)
  return()
endif()
file(GLOB defs ${DEF_DIR}/*.def)
set(functions "")
foreach(def ${defs})
  file(READ ${def} text)
  string(APPEND functions "${text}")
endforeach()
set(unbound "")
foreach(entry ${dropped})
  string(SUBSTRING "${entry}" 12 -1 name)
  string(FIND "${functions}" "\n${name}\n" at)
  if(at GREATER -1)
    list(APPEND unbound ${name})
  endif()
endforeach()
if(unbound)
  list(JOIN unbound ", " names)
  message(FATAL_ERROR "${BINARY} calls ${names} through dllimport alone: "
                      "such a call of a function bound on first use would jump to 0")
endif()
