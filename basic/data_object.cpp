/*
 * Holds the elements of an array or record in two stores, raw bytes for numbers and fixed-size
 * text and a vector for variable Strings. The constructor copies the element sizes from the
 * ArrayInfo and calls Reset; after that Reset, Erase and ReDim change the object through SetShape,
 * Allocate and Release. Allocate charges a memory account shared with other objects before it
 * takes memory, so shape, storage and charge have to change together. ElementOf turns indices into
 * an element number by the current bounds, with the last index varying fastest.
 */
#include "basic/data_object.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gxbasic {
namespace {

constexpr ErrorNumber kIndexError = ErrorNumber::IndexOutOfBounds,
                      kOutOfMemory = ErrorNumber::OutOfMemory,
                      kInvalidArgument = ErrorNumber::InvalidArgument;

[[noreturn]] void Fail(ErrorNumber number, std::string message) {
  RaiseError(number, std::move(message));
}

}  // namespace

// The object keeps pointers to the ArrayInfo, platform and account, so these must outlive it. If
// Reset throws here the destructor does not run; Allocate has by then returned the charge itself.
DataObject::DataObject(const ArrayInfo& arrayInfo, Platform& owner, int callDepth,
                       MemoryAccount& memory)
    : info(&arrayInfo), platform(&owner), depth(callDepth), account_(&memory) {
  stride = std::uint32_t(info->elementSize);
  stringsPer = std::uint32_t(info->elementStrings);
  kind = info->isRecord ? kRecordKind : std::uint8_t(info->type);
  Reset();
}

DataObject::~DataObject() {
  Release();
  account_->used -= charged_;
}

// Replaces this object's charge rather than adding to it: others is what the rest of the account
// holds. A refusal throws before used or charged_ changes.
void DataObject::ChargeFor(std::uint32_t elements, const char* doing) {
  std::size_t charge =
      std::size_t(elements) * (stride + stringsPer * sizeof(std::string)) + sizeof(DataObject) + 64;
  std::size_t others = account_->used - charged_;
  // The min keeps the unsigned subtraction from wrapping when others already exceeds the limit.
  // With a limit of 100 and others at 80 the room is 20, so a charge of 30 is refused.
  if (charge > account_->limit - std::min(others, account_->limit)) {
    Fail(kOutOfMemory, "out of memory: the arrays alive at once would take more than " +
                           std::to_string(account_->limit >> 20) + " MB (" + doing + info->name +
                           ")");
  }
  account_->used = others + charge;
  charged_ = charge;
}

// Frees the storage but leaves shape and charge alone, so callers must set those themselves. The
// choice of free function must match the one in Allocate, and bytes must still hold the allocated
// size when FreeExecutable gets it.
void DataObject::Release() {
  if (data) {
    if (info->type == ValueType::Byte && !info->isRecord)
      platform->FreeExecutable(data, bytes);
    else
      std::free(data);
  }
  data = nullptr;
  bytes = 0;
  strings.clear();
  strings.shrink_to_fit();
}

// Expects the shape to be set already and leaves the elements zero or empty. The charge is made
// outside the try, so a refusal there skips the cleanup below.
void DataObject::Allocate(std::uint32_t elements, const char* doing) {
  ChargeFor(elements, doing);
  std::size_t wanted = std::size_t(elements) * stride;
  try {
    // A block of the same size is cleared in place and keeps its address. An array with a stride
    // of 0 has no byte block at all, just its strings.
    if (wanted != bytes || !data) {
      Release();
      if (wanted > 0) {
        if (info->type == ValueType::Byte && !info->isRecord) {
          data = static_cast<unsigned char*>(platform->AllocateExecutable(wanted));
          if (!data)
            Fail(kOutOfMemory, "out of memory: cannot allocate executable memory for " + info->name);
        } else {
          data = static_cast<unsigned char*>(std::calloc(wanted, 1));
          if (!data) Fail(kOutOfMemory, "out of memory for " + info->name);
        }
        bytes = wanted;
      }
    } else if (data) {
      std::memset(data, 0, bytes);
    }
    strings.assign(std::size_t(elements) * stringsPer, std::string());
  } catch (...) {
    // The system refused the memory: no elements, so no access reaches what was not allocated.
    Release();
    SetShape(nullptr, nullptr, 0);
    total = 0;
    account_->used -= charged_;
    charged_ = 0;
    throw;
  }
}

void DataObject::SetShape(const std::int32_t* lowsIn, const std::int32_t* countsIn,
                          int dimensions) {
  // The product starts at 1, so rank 0 gives one element. That suits a record variable, but
  // callers that want an empty dynamic array must set total to 0 afterwards.
  rank = dimensions;
  std::uint32_t elements = 1;
  for (int d = 0; d < kMaxDimensions; ++d) {
    lows[d] = d < dimensions ? lowsIn[d] : 0;
    counts[d] = d < dimensions ? countsIn[d] : 0;
    if (d < dimensions) elements *= std::uint32_t(countsIn[d]);
  }
  total = elements;
  linearLow = rank == 1 ? lows[0] : 0;
  linearCount = rank == 1 ? std::uint32_t(counts[0]) : 0;
}

// The start lists may be shorter than the array; the remaining elements keep the zeros and empty
// strings from Allocate.
void DataObject::FillStartValues() {
  for (std::size_t i = 0; i < info->strings.size() && i < strings.size(); ++i)
    strings[i] = info->strings[i];
  for (std::size_t i = 0; i < info->numbers.size() && i < total; ++i) {
    double value = info->numbers[i];
    switch (info->type) {
      case ValueType::Double:
        std::memcpy(data + i * 8, &value, 8);
        break;
      case ValueType::Byte:
        // Going through int keeps the low 8 bits, so -1 is stored as 255 and 300 as 44.
        data[i] = std::uint8_t(int(value));
        break;
      case ValueType::Short: {
        std::int16_t v = std::int16_t(int(value));
        std::memcpy(data + i * 2, &v, 2);
        break;
      }
      default: {
        std::int32_t v = std::int32_t(value);
        std::memcpy(data + i * 4, &v, 4);
        break;
      }
    }
  }
}

// A fixed array gets its declared bounds back. A record variable has no dimensions, so SetShape
// gives it a total of 1, and records take no start values.
void DataObject::Reset() {
  if (info->isDynamic) {
    SetShape(nullptr, nullptr, 0);
    total = 0;
    Allocate(0);
    return;
  }
  int dimensions = int(info->lows.size());
  SetShape(info->lows.data(), info->counts.data(), dimensions);
  Allocate(total);
  if (!info->isRecord) FillStartValues();
}

void DataObject::Erase() {
  if (info->isDynamic) {
    Release();
    SetShape(nullptr, nullptr, 0);
    total = 0;
    ChargeFor(0);
    return;
  }
  // The fixed array gets zeros here, not the start values that Reset would put back.
  Allocate(total);
}

// Bounds are computed and checked in locals first, so an error in them leaves the array untouched.
void DataObject::ReDim(const std::int32_t* lowHigh, int dimensions, bool preserve) {
  if (!info->isDynamic) Fail(kInvalidArgument, "ReDim of the fixed array " + info->name);
  std::int32_t newLows[kMaxDimensions], newCounts[kMaxDimensions];
  std::int64_t elements = 1;
  for (int d = 0; d < dimensions; ++d) {
    // 64 bits are needed because the widest bounds give 2^32 elements. 5 To 4 gives 0 and is
    // accepted as empty, while 5 To 3 gives -1 and is an error.
    std::int64_t count = std::int64_t(lowHigh[2 * d + 1]) - lowHigh[2 * d] + 1;
    if (count < 0) {
      Fail(kIndexError, "the bounds " + std::to_string(lowHigh[2 * d]) + " To " +
                            std::to_string(lowHigh[2 * d + 1]) + " of " + info->name + " give " +
                            std::to_string(count) + " elements");
    }
    newLows[d] = lowHigh[2 * d];
    newCounts[d] = std::int32_t(std::min<std::int64_t>(count, INT32_MAX));
    elements *= count;
    if (elements > kMaxArrayElements) {
      Fail(kOutOfMemory, "out of memory: " + info->name + " would have more than " +
                             std::to_string(kMaxArrayElements) + " elements");
    }
  }
  if (elements == 0) {  // no elements: the same as never dimensioned
    Release();
    SetShape(nullptr, nullptr, 0);
    total = 0;
    ChargeFor(0, "ReDim of ");
    return;
  }
  // Preserve on an array without elements has nothing to keep, so it skips these checks and may
  // set any number of dimensions.
  if (preserve && rank != 0 && total != 0) {
    if (rank != dimensions) {
      Fail(kIndexError, "ReDim Preserve cannot change the number of dimensions of " + info->name +
                            " (" + std::to_string(rank) + " to " + std::to_string(dimensions) +
                            ")");
    }
    // Elements lie row by row along the last dimension, so while the earlier dimensions stay the
    // same each old row maps to the new row of the same number.
    for (int d = 0; d + 1 < dimensions; ++d) {
      if (newLows[d] != lows[d] || newCounts[d] != counts[d]) {
        Fail(kIndexError, "ReDim Preserve may change only the last dimension of " + info->name);
      }
    }
  }
  // The memory is charged before anything changes: a ReDim refused for it leaves the array as it
  // was.
  ChargeFor(std::uint32_t(elements), "ReDim of ");
  if (!preserve || rank == 0 || total == 0) {
    Release();
    SetShape(newLows, newCounts, dimensions);
    Allocate(total, "ReDim of ");
    return;
  }
  // Rows of the last dimension keep the elements whose indices remain.
  unsigned char* oldData = data;
  std::size_t oldBytes = bytes;
  std::vector<std::string> oldStrings = std::move(strings);
  std::int32_t oldLow = lows[dimensions - 1], oldCount = counts[dimensions - 1];
  // oldCount cannot be 0 here, since total is not 0. Bounds of 3 by 5 give 15 / 5 = 3 rows.
  std::uint32_t rows = total / std::uint32_t(oldCount);
  // Detaching the old block keeps the Release inside Allocate from freeing it before the copy.
  data = nullptr;
  bytes = 0;
  SetShape(newLows, newCounts, dimensions);
  try {
    Allocate(total, "ReDim of ");
  } catch (...) {
    // The old block is held by the local pointer alone now, so it must be freed here. The old
    // elements are lost in this case.
    if (info->type == ValueType::Byte && !info->isRecord)
      platform->FreeExecutable(oldData, oldBytes);
    else
      std::free(oldData);
    throw;
  }
  std::int32_t newLow = newLows[dimensions - 1], newCount = newCounts[dimensions - 1];
  std::int64_t first = std::max<std::int64_t>(oldLow, newLow);
  // last is one past the final shared index. Going from 0 To 4 to 2 To 7 gives first 2 and last 5,
  // so three elements move; in row 1 they go from element 7 to element 6.
  std::int64_t last =
      std::min<std::int64_t>(std::int64_t(oldLow) + oldCount, std::int64_t(newLow) + newCount);
  if (last > first) {
    for (std::uint32_t row = 0; row < rows; ++row) {
      std::size_t from = std::size_t(row) * std::uint32_t(oldCount) + std::size_t(first - oldLow);
      std::size_t to = std::size_t(row) * std::uint32_t(newCount) + std::size_t(first - newLow);
      std::size_t n = std::size_t(last - first);
      if (stride) std::memcpy(data + to * stride, oldData + from * stride, n * stride);
      // Swapping hands over the text without copying it; the new strings were empty.
      for (std::size_t k = 0; k < n * stringsPer; ++k)
        strings[to * stringsPer + k].swap(oldStrings[from * stringsPer + k]);
    }
  }
  if (oldData) {
    if (info->type == ValueType::Byte && !info->isRecord)
      platform->FreeExecutable(oldData, oldBytes);
    else
      std::free(oldData);
  }
}

std::string DataObject::BoundsText() const {
  if (total == 0) return "no elements";
  std::string text;
  for (int d = 0; d < rank; ++d) {
    if (d) text += ", ";
    text +=
        std::to_string(lows[d]) + " To " + std::to_string(std::int64_t(lows[d]) + counts[d] - 1);
  }
  return text;
}

// With bounds 1 To 3, 0 To 4 the indices 2, 3 give offsets 1 and 3, so the element is 1 * 5 + 3 =
// 8. The empty case reads indices[0] for its message, so at least one index must be passed.
std::uint32_t DataObject::ElementOf(const std::int32_t* indices, int count) const {
  if (count != rank || total == 0) {
    if (total == 0) {
      Fail(kIndexError, "index " + std::to_string(indices[0]) + " is outside the bounds of " +
                            info->name + " (no elements)");
    }
    Fail(kIndexError, info->name + " has " + std::to_string(rank) + " dimension" +
                          (rank == 1 ? "" : "s") + ", " + std::to_string(count) + " index" +
                          (count == 1 ? "" : "es") + " given");
  }
  std::uint32_t element = 0;
  for (int d = 0; d < count; ++d) {
    // The difference of two 32-bit values may not fit in 32 bits, so it is taken in 64.
    std::int64_t offset = std::int64_t(indices[d]) - lows[d];
    if (offset < 0 || offset >= counts[d]) {
      Fail(kIndexError, "index " + std::to_string(indices[d]) + " is outside the bounds of " +
                            info->name + " (" + BoundsText() + ")");
    }
    element = element * std::uint32_t(counts[d]) + std::uint32_t(offset);
  }
  return element;
}

// ElementOf throws if the index or the number of dimensions is wrong. If it returns, the index was
// good, so the element type must be what did not fit.
void DataObject::RefuseIndex(std::int32_t index) const {
  ElementOf(&index, 1);
  RaiseFatalError("damaged bytecode: an element of " + info->name + " is read as another type");
}

}  // namespace gxbasic
