#pragma once
// The Win32 headers as this backend uses them: ANSI functions, without the macros that would
// rename component operations (gx::Runtime::WriteProfileString).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// Must follow windows.h.
#include <commdlg.h>
#include <ole2.h>
#include <richedit.h>

#undef WriteProfileString
