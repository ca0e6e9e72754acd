#pragma once
// Record types as the program declares them, laid out as C lays out the same struct on 32-bit
// Windows: each field at the next multiple of its alignment, the size rounded up to the largest.
#include <cstdint>
#include <string>
#include <vector>

namespace gxbasic {

enum class StorageKind : std::uint8_t { Long, Double, String, Byte, Short, FixedString, Record };

// What one value occupies: a scalar, String * N, or a record (an index into the record table).
struct StorageType {
  StorageKind kind = StorageKind::Long;
  std::int32_t length = 0;  // FixedString: N bytes
  std::int32_t record = -1;
};

struct FieldLayout {
  std::string name, spelling;
  StorageType type;
  std::vector<std::int32_t> lows, counts;  // a fixed array field; empty for one value
  std::int32_t offset = 0;                 // bytes from the record's start
  std::int32_t stringIndex = 0;            // its first variable String within the record
  std::int32_t elementSize = 0;            // bytes of one element
  std::int32_t elementStrings = 0;         // variable Strings of one element
  std::int64_t ElementCount() const;
};

struct RecordLayout {
  std::string name, spelling;
  std::vector<FieldLayout> fields;
  std::int32_t size = 0;
  std::int32_t align = 1;
  std::int32_t strings = 0;  // variable Strings of one record
  const FieldLayout* Find(const std::string& name) const;
};

// A record (or array of records) larger than this is refused.
constexpr std::int64_t kMaxRecordBytes = std::int64_t(1) << 28;

struct StorageExtent {
  std::int64_t size = 0;
  std::int32_t align = 1;
  std::int64_t strings = 0;
};

// The bytes, alignment and variable Strings of one value; records must be laid out already.
StorageExtent ExtentOf(const StorageType& type, const std::vector<RecordLayout>& records);

// Places the fields (their types and shapes set) of a record whose field records are laid out;
// false with a reason when it grows past kMaxRecordBytes.
bool LayOutRecord(RecordLayout& record, const std::vector<RecordLayout>& records,
                  std::string& whyNot);

}  // namespace gxbasic
