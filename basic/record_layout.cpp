/*
 * Works out where each field of a record lies and how large the record is. LayOutRecord goes
 * through the fields once, takes one element's extent from ExtentOf, multiplies it by ElementCount
 * and carries two running totals, bytes and variable Strings. A nested record is read from the
 * table by index.
 */
#include "basic/record_layout.h"

namespace gxbasic {

// With no counts the product is 1, so a single value takes the same path as an array.
std::int64_t FieldLayout::ElementCount() const {
  std::int64_t count = 1;
  for (std::int32_t n : counts) count *= n;
  return count;
}

const FieldLayout* RecordLayout::Find(const std::string& fieldName) const {
  for (const FieldLayout& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

StorageExtent ExtentOf(const StorageType& type, const std::vector<RecordLayout>& records) {
  switch (type.kind) {
    case StorageKind::Long:
      return {4, 4, 0};
    case StorageKind::Double:
      return {8, 8, 0};
    case StorageKind::Byte:
      return {1, 1, 0};
    case StorageKind::Short:
      return {2, 2, 0};
    case StorageKind::FixedString:
      return {type.length, 1, 0};
    case StorageKind::String:
      return {0, 1, 1};  // lives beside the bytes, so it takes none of them
    case StorageKind::Record: {
      const RecordLayout& record = records[std::size_t(type.record)];
      return {record.size, record.align, record.strings};
    }
  }
  return {};
}

bool LayOutRecord(RecordLayout& record, const std::vector<RecordLayout>& records,
                  std::string& whyNot) {
  std::int64_t offset = 0, strings = 0;
  std::int32_t align = 1;
  for (FieldLayout& field : record.fields) {
    StorageExtent one = ExtentOf(field.type, records);
    std::int64_t count = field.ElementCount();
    // Rounds up to the alignment: offset 1 with alignment 8 gives (1 + 7) / 8 * 8 = 8.
    offset = (offset + one.align - 1) / one.align * one.align;
    field.offset = std::int32_t(offset);
    field.stringIndex = std::int32_t(strings);
    field.elementSize = std::int32_t(one.size);
    field.elementStrings = std::int32_t(one.strings);
    offset += one.size * count;
    strings += one.strings * count;
    if (one.align > align) align = one.align;
    // Checked after each field, so the next one starts at an offset that fits 32 bits.
    if (offset > kMaxRecordBytes || strings > kMaxRecordBytes) {
      whyNot = record.spelling + " is larger than " + std::to_string(kMaxRecordBytes) + " bytes";
      return false;
    }
  }
  // Padding at the end keeps the next array element aligned: Byte, Double, Short end at 18 and
  // become 24.
  offset = (offset + align - 1) / align * align;
  record.size = std::int32_t(offset);
  record.align = align;
  record.strings = std::int32_t(strings);
  return true;
}

}  // namespace gxbasic
