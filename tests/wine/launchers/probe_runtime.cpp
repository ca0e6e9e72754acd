// A stand-in TORVENCC.DLL for the launcher tests: it records what GX_ExecuteMemory received in
// the file that GX_PROBE_REPORT names, so the test can compare it with what was packed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/gx_execute_memory.h"

namespace {

void PutHex(std::FILE* out, const unsigned char* bytes, int count) {
  for (int i = 0; i < count; ++i) std::fprintf(out, "%02x", bytes[i]);
}

unsigned Fnv1a(const unsigned char* bytes, int count) {
  unsigned hash = 2166136261u;
  for (int i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

}  // namespace

extern "C" __declspec(dllexport) int GX_STDCALL
    GX_ExecuteMemory(const unsigned char* data, int size, char** argv, int argc) {
  const char* reportPath = std::getenv("GX_PROBE_REPORT");
  if (!reportPath) return 1;
  std::FILE* out = std::fopen(reportPath, "wb");
  if (!out) return 1;
  std::fprintf(out, "size=%d\nhash=%08x\n", size, size >= 0 ? Fnv1a(data, size) : 0);
  int edge = size < 16 ? size : 16;
  std::fputs("first=", out);
  PutHex(out, data, edge);
  std::fputs("\nlast=", out);
  PutHex(out, data + size - edge, edge);
  std::fputs("\n", out);
  // Only the windowed launcher promises 256 zero bytes after the block.
  const char* tail = std::getenv("GX_PROBE_TAIL");
  if (tail && std::strcmp(tail, "1") == 0) {
    int nonzero = 0;
    for (int i = 0; i < 256; ++i) nonzero += data[size + i] != 0;
    std::fprintf(out, "tail=%s\n", nonzero ? "nonzero" : "zero");
  }
  std::fprintf(out, "argc=%d\n", argc);
  for (int i = 0; i < argc; ++i) {
    std::fprintf(out, "argv%d=", i);
    PutHex(out, reinterpret_cast<const unsigned char*>(argv[i]),
           static_cast<int>(std::strlen(argv[i])));
    std::fputs("\n", out);
  }
  // The windowed vector has room for an end marker only below 199 entries.
  if (argc < 199) std::fprintf(out, "end=%s\n", argv[argc] ? "set" : "null");
  std::fclose(out);
  return 0;
}
