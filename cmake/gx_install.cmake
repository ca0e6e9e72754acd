# What `cmake --install` of the native tree puts under the prefix: the Linux commands, their man
# pages, the Windows launchers and runtime they pack onto, the docs and examples, the editor
# support. scripts/package makes the .deb from it.
if(WIN32)
  return()
endif()
install(TARGETS gxpack gxrun talvasc gxls RUNTIME DESTINATION bin)
install(FILES packaging/man/gxpack.1 packaging/man/gxrun.1 packaging/man/talvasc.1
              packaging/man/gxls.1
        DESTINATION share/man/man1)
# Data for Windows, not programs to run here: no execute bits.
install(FILES ${GX_WIN32_BIN_DIR}/conlaunch.exe ${GX_WIN32_BIN_DIR}/winlaunch.exe
              ${GX_WIN32_BIN_DIR}/TORVENCC.DLL
        DESTINATION share/gx/win32 PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES README.md docs/gxbasic.md DESTINATION share/doc/gx-tools)
install(DIRECTORY examples/ DESTINATION share/doc/gx-tools/examples
        FILES_MATCHING PATTERN "*.gxb" PATTERN "*.Talvas" PATTERN "README.md")
install(DIRECTORY editors/ DESTINATION share/gx/editors PATTERN README.md EXCLUDE)
install(FILES editors/README.md DESTINATION share/doc/gx-tools RENAME editors.md)
