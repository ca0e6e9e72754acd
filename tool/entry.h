#pragma once
// The tool's one entry point, all the runtime library needs to know of it.
#include "runtime/component/runtime.h"

namespace morwick {

// Runs the tool on the given backend until the user ends it; the result is the program's.
int RunMorwick(gx::Runtime& runtime);

}  // namespace morwick
