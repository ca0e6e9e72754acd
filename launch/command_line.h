#pragma once
// The windowed launcher's own command-line rules: tokens, and the two string helpers used on them.
#include <cstddef>

#include "launch/scratch_ring.h"

namespace gxlaunch {

// Token n of commandLine (token 0 is the program name) as a scratch string; the empty string
// when the line has fewer tokens; null when the scratch string cannot be allocated.
char* CommandLineToken(ScratchRing& ring, const char* commandLine, int n);

// -1, 0 or 1 by the first differing byte, compared unsigned.
int CompareStrings(const char* a, const char* b);

// Copies source with its terminating zero into destination, cut so that at most capacity bytes
// (the zero included) are written. Returns destination.
char* CopyString(char* destination, const char* source, std::size_t capacity);

}  // namespace gxlaunch
