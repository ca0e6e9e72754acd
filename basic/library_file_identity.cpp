// The library's question whether two paths name one file, as the file system answers it: by the
// file's identity where both exist (a link, another spelling or a short name of a file is that
// file), else by the full path each spells.
#include "basic/library.h"
#include "basic/runtime_error.h"

namespace gxbasic {
namespace {

void SameFile(LibraryCall& call) {
  if (!call.platform()) RaiseFatalError("SameFile is used outside a running program");
  call.ReturnLong(call.platform()->Files().SameFile(call.String(0), call.String(1)) ? -1 : 0);
}

const LibraryFunction kRows[] = {
    {"samefile", LibraryResult::Long, "SS", SameFile, false},
};

}  // namespace

LibraryArea FileIdentityLibrary() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace gxbasic
