#pragma once
// The Windows profile (INI) functions over a host file, as kernel32 behaves.
#include <string>

namespace gx {

// GetPrivateProfileStringA: section and key names match without regard to case; blanks
// around names (in the file and in the call) and around values are trimmed; the first of two equal
// keys counts. A missing file, section or key gives the default with its trailing blanks removed.
// The result is cut to bufferSize - 1 characters (empty for bufferSize < 1). A key present with an
// empty value gives empty text. Values are taken as they stand: quotes are not removed.
std::string ReadProfileFile(const std::string& hostPath, const std::string& section,
                            const std::string& key, const std::string& defaultValue,
                            int bufferSize);

// Whether an entry can be written so that it reads back as written: no line end anywhere, a
// section with a name and no ']', a key that is not empty, holds no '=' and does not start (after
// blanks) with ';', '#' or '['.
bool StorableProfileEntry(const std::string& section, const std::string& key,
                          const std::string& value);

// WritePrivateProfileStringA: creates the file, the section and the key as needed; replaces
// the value of an existing key (keeping its place); keeps the other sections, keys and
// comments. Written as "key=value" lines with CR LF, atomically. False when the file cannot
// be read back or written, and for an entry that is not storable (see above): kernel32 would
// not keep it faithfully, and the line could corrupt the file.
bool WriteProfileFile(const std::string& hostPath, const std::string& section,
                      const std::string& key, const std::string& value);

}  // namespace gx
