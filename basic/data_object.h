#pragma once
// An array or record as the machine holds it: its shape, its bytes (numbers, String * N) and its
// variable Strings. Bytes of a Byte array are executable memory from the platform.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "basic/bytecode.h"
#include "basic/platform.h"
#include "basic/runtime_error.h"

namespace gxbasic {

constexpr std::uint8_t kRecordKind = 0xFF;

// The memory the arrays alive at once may take: each charges what it holds, and gives it back.
struct MemoryAccount {
  std::size_t used = 0;
  std::size_t limit = 0;
};

struct DataObject {
  const ArrayInfo* info = nullptr;
  Platform* platform = nullptr;
  int depth = 0;  // the call depth that made it (freed when that call returns)
  int rank = 0;   // 0: a record variable, or a dynamic array never dimensioned
  std::int32_t lows[kMaxDimensions] = {};
  std::int32_t counts[kMaxDimensions] = {};
  // The one-index path: an index i is element i - linearLow when below linearCount; a
  // multi-dimensional or empty array has linearCount 0, so every such access takes the slow path.
  std::int32_t linearLow = 0;
  std::uint32_t linearCount = 0;
  std::uint32_t total = 0;        // elements
  std::uint32_t stride = 0;       // bytes of one element
  std::uint32_t stringsPer = 0;   // Strings of one element
  std::uint8_t kind = 0;          // the element's ValueType, or kRecordKind
  unsigned char* data = nullptr;  // total * stride bytes
  std::size_t bytes = 0;
  std::vector<std::string> strings;  // total * stringsPer

  DataObject(const ArrayInfo& arrayInfo, Platform& owner, int callDepth, MemoryAccount& memory);
  ~DataObject();
  DataObject(const DataObject&) = delete;
  DataObject& operator=(const DataObject&) = delete;

  // The declaration's shape and start values (again, when the declaration runs again).
  void Reset();
  // New bounds (lows and highs per dimension) with zero values, or keeping the elements whose
  // indices remain (only the last dimension may change then).
  void ReDim(const std::int32_t* lowHigh, int dimensions, bool preserve);
  // A dynamic array loses its elements; a fixed one keeps its shape with zero values.
  void Erase();
  // The element number of indices (one per dimension), or an error (9) naming the array.
  std::uint32_t ElementOf(const std::int32_t* indices, int count) const;
  // Why index cannot be used with one index (the one-index path refused it).
  [[noreturn]] void RefuseIndex(std::int32_t index) const;
  std::string BoundsText() const;

 private:
  MemoryAccount* account_ = nullptr;
  std::size_t charged_ = 0;
  // Charges the memory of elements elements (the object's own included) before it is taken.
  // doing: what the message names (declaring, ReDim of).
  void ChargeFor(std::uint32_t elements, const char* doing = "declaring ");
  void Allocate(std::uint32_t elements, const char* doing = "declaring ");
  void Release();
  void FillStartValues();
  void SetShape(const std::int32_t* lowsIn, const std::int32_t* countsIn, int dimensions);
};

}  // namespace gxbasic
