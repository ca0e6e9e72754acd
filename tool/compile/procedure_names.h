#pragma once
// Which procedure names the compile accepts, and which paths its outputs may not take.
#include <string>

namespace morwick {

// A GX BASIC name: an ASCII letter, then letters, digits and '_'. Anything else would break
// the include's DefByte and wrapper lines or reach outside the source's directory.
bool IsGxBasicName(const std::string& name);

// CON, NUL, AUX, PRN, COM1-COM9, LPT1-LPT9 in any case: on Windows these name devices, so
// their .asm, .bin and .$$$ files would not be files at all.
bool IsDeviceName(const std::string& name);

// The path as Windows compares it: '/' read as '\', letters upper-cased, doubled separators
// and "." dropped, ".." taking back one directory (never the drive).
std::string ComparablePath(const std::string& windowsPath);
bool SameWindowsFile(const std::string& a, const std::string& b);

}  // namespace morwick
