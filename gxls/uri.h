#pragma once
// file: URIs and the paths they name, with percent escapes.
#include <string>

namespace gxls {

// "" when uri is no file: URI or its escapes are broken.
std::string PathOfFileUri(const std::string& uri);
std::string FileUriOfPath(const std::string& path);

}  // namespace gxls
