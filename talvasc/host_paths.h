#pragma once
// The paths a user gives talvasc, as the compile names them: Windows paths. On a POSIX host the
// host's root is drive Z:, as the host runtime maps it.
#include <string>

namespace gx {
class WindowsPathMapper;
}

namespace talvasc {

// The absolute Windows path of a path as the user typed it.
std::string CompilePath(const std::string& userPath);

// The same, but on a POSIX host a directory whose path holds a backslash (a character of a name
// there, a separator in a Windows path) gets a drive letter of its own in drives, Y: down to
// C:, so that the compile names that very directory. Empty when the file's own name holds a
// backslash, or no drive is left: such a path cannot be told to the compile.
std::string CompilePath(const std::string& userPath, gx::WindowsPathMapper& drives);

// The include's default: the source with its extension (if any) replaced by ".Inc".
std::string DefaultIncludePath(const std::string& sourcePath);

// The assembler to use: the given path (a bare name is looked up on PATH), or without one
// nasm on PATH (talvasc.exe also tries C:\Nasm\nasmw.exe). Empty when none is found or it
// cannot be run; then notFound names what was tried.
std::string FindAssembler(const std::string& given, std::string& notFound);

// A regular file that can be read.
bool IsReadableFile(const std::string& userPath);

}  // namespace talvasc
