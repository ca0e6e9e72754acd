/*
 * Checks LayOutRecord against offsets and sizes worked out by hand. Kind and Record build the
 * inputs without a parser, and each record that is laid out joins a table, from which the nested
 * record then takes two by index. A last test covers the size limit.
 */
#include "basic/record_layout.h"

#include <gtest/gtest.h>

namespace gxbasic {
namespace {

StorageType Kind(StorageKind kind, std::int32_t length = 0, std::int32_t record = -1) {
  StorageType type;
  type.kind = kind;
  type.length = length;
  type.record = record;
  return type;
}

// Names the fields f0, f1 and so on. The counts may be fewer than the fields, and a missing or
// empty entry means a single value. The lows are plain zeros, as the layout does not read them.
RecordLayout Record(const std::string& name, std::vector<StorageType> fields,
                    std::vector<std::vector<std::int32_t>> counts = {}) {
  RecordLayout record;
  record.name = record.spelling = name;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    FieldLayout field;
    field.name = field.spelling = "f" + std::to_string(i);
    field.type = fields[i];
    if (i < counts.size()) {
      field.counts = counts[i];
      field.lows.assign(field.counts.size(), 0);
    }
    record.fields.push_back(field);
  }
  return record;
}

// Sizes, alignments and offsets as C gives them on 32-bit Windows; the wine test compares the
// interpreter's records with mingw's structs, this table keeps the rules readable.
TEST(RecordLayout, FieldsAtTheirAlignmentSizeRoundedToTheLargest) {
  const StorageKind B = StorageKind::Byte, S = StorageKind::Short, L = StorageKind::Long,
                    D = StorageKind::Double;
  std::vector<RecordLayout> records;
  struct Case {
    RecordLayout record;
    std::int32_t size, align;
    std::vector<std::int32_t> offsets;
  };
  // In sblb the Long would start at 3 and moves to 4, and the end at 9 rounds up to 12. In arrays
  // three Bytes end at 3, the Shorts run from 4 to 10 and the Doubles from 16 to 32. In strings
  // the String takes no bytes, so it sits at 1 and the Short at 2.
  std::vector<Case> cases = {
      {Record("bds", {Kind(B), Kind(D), Kind(S)}), 24, 8, {0, 8, 16}},
      {Record("sblb", {Kind(S), Kind(B), Kind(L), Kind(B)}), 12, 4, {0, 2, 4, 8}},
      {Record("fixed",
              {Kind(StorageKind::FixedString, 5), Kind(L), Kind(StorageKind::FixedString, 3)}),
       16,
       4,
       {0, 8, 12}},
      {Record("arrays", {Kind(B), Kind(S), Kind(D)}, {{3}, {3}, {2}}), 32, 8, {0, 4, 16}},
      {Record("strings", {Kind(B), Kind(StorageKind::String), Kind(S)}), 4, 2, {0, 1, 2}},
  };
  for (Case& c : cases) {
    std::string whyNot;
    ASSERT_TRUE(LayOutRecord(c.record, records, whyNot)) << whyNot;
    EXPECT_EQ(c.record.size, c.size) << c.record.name;
    EXPECT_EQ(c.record.align, c.align) << c.record.name;
    for (std::size_t i = 0; i < c.offsets.size(); ++i)
      EXPECT_EQ(c.record.fields[i].offset, c.offsets[i]) << c.record.name << " field " << i;
    // The position in this table is the index a nested field uses: bds is 0 and strings is 4.
    records.push_back(c.record);
  }
  // A nested record aligns as its largest field and keeps its Strings counted.
  RecordLayout nested =
      Record("nested", {Kind(B), Kind(StorageKind::Record, 0, 0), Kind(StorageKind::Record, 0, 4)},
             {{}, {2}});
  std::string whyNot;
  // After the Byte, two bds records of 24 bytes run from 8 to 56; the strings record ends at 60,
  // and alignment 8 makes that 64.
  ASSERT_TRUE(LayOutRecord(nested, records, whyNot));
  EXPECT_EQ(nested.fields[1].offset, 8);
  EXPECT_EQ(nested.fields[2].offset, 56);
  EXPECT_EQ(nested.size, 64);
  EXPECT_EQ(nested.strings, 1);
  EXPECT_EQ(nested.fields[2].stringIndex, 0);
}

TEST(RecordLayout, TooLargeIsRefused) {
  // 2^26 Doubles of 8 bytes are 2^29 bytes, twice the limit.
  RecordLayout huge = Record("huge", {Kind(StorageKind::Double)}, {{1 << 26}});
  std::string whyNot;
  EXPECT_FALSE(LayOutRecord(huge, {}, whyNot));
  EXPECT_EQ(whyNot, "huge is larger than 268435456 bytes");
}

}  // namespace
}  // namespace gxbasic
