#pragma once
// The runtime library's one entry point, as both launchers and the library itself see it.
// data points at the program data followed by its 4-byte trailer; size counts both.

#if defined(_WIN32)
#define GX_STDCALL __stdcall
#else
#define GX_STDCALL
#endif

extern "C" {
int GX_STDCALL GX_ExecuteMemory(const unsigned char* data, int size, char** argv, int argc);
typedef int(GX_STDCALL* GX_ExecuteMemoryProc)(const unsigned char* data, int size, char** argv,
                                              int argc);
}

// Exported undecorated under this name.
#define GX_ENTRY_POINT_NAME "GX_ExecuteMemory"
#define GX_RUNTIME_LIBRARY_NAME "TORVENCC.DLL"
