# cmake -DNM=nm -DIMPORT_LIBRARY=libuser32.a -DDLL=USER32.dll -DOUTPUT=user32.def -P this file:
# writes a module-definition file naming every function of a system import library, so that
# dlltool can make a delay-load import library of the same functions.
execute_process(COMMAND ${NM} -g --defined-only ${IMPORT_LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} cannot list ${IMPORT_LIBRARY}")
endif()
# A function has a code stub (" T _Name@n") beside its import slot; data has only the slot and
# cannot be bound late.
string(REGEX MATCHALL " T _[^\n]+" stubs "${symbols}")
set(text "LIBRARY ${DLL}\nEXPORTS\n")
foreach(stub ${stubs})
  string(SUBSTRING "${stub}" 4 -1 name)
  string(FIND "${symbols}" " I __imp__${name}\n" slot)
  if(slot GREATER -1)
    string(APPEND text "${name}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${text}")
