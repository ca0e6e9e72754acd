// The files a program opens by number: lines, fields, Binary positions, and the numbered error
// of each misuse and fault, on files in memory and (a full disk) on the real file system.
#include "basic/file_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "basic/runtime_error.h"
#include "basic/testing/memory_file_system.h"
#include "runtime/host/stdio_file_system.h"
#include "runtime/testing/file_size_limit.h"
#include "runtime/testing/temp_dir.h"

namespace gxbasic {
namespace {

// The number of the error an action raises, 0 when none.
template <typename Action>
std::int32_t ErrorOf(Action action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.number;
  }
  return 0;
}

TEST(FileTable, LinesEndWithLfOrCrLfOnly) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"lone\rcr\r\n", {"lone\rcr"}},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
      {"\n\n", {"", ""}},
      {"ends with cr\r", {"ends with cr\r"}},
      // A CR LF split over two reads of the file is still one line end.
      {std::string(65535, 'x') + "\r\n" + "next", {std::string(65535, 'x'), "next"}},
      {std::string(300000, 'y'), {std::string(300000, 'y')}},
  };
  for (const Case& c : cases) {
    gx::MemoryFileSystem files;
    files.files["/f.txt"] = c.bytes;
    FileTable table(files);
    table.Open("f.txt", FileMode::Input, 1);
    std::vector<std::string> got;
    std::string line;
    while (!table.AtEnd(1)) {
      table.ReadLine(1, line);
      got.push_back(line);
    }
    EXPECT_EQ(got, c.lines) << c.bytes.substr(0, 40);
    EXPECT_EQ(ErrorOf([&] { table.ReadLine(1, line); }), 62);
  }
}

TEST(FileTable, FieldsAreSplitByCommasAndLineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> fields;
  } cases[] = {
      {"1, 2 ,3\n4", {"1", "2", "3", "4"}},
      {"\"a, b\",c\r\n", {"a, b", "c"}},
      {"  \"quoted\"  junk  , next", {"quoted", "next"}},
      {"x,,y", {"x", "", "y"}},
      {"last,\nline", {"last", "", "line"}},
      // A quote left open ends at the line end, not at the end of the file.
      {"\"open, still\nnext", {"open, still", "next"}},
      {"\t tabbed \t", {"tabbed"}},
  };
  for (const Case& c : cases) {
    gx::MemoryFileSystem files;
    files.files["/f.txt"] = c.bytes;
    FileTable table(files);
    table.Open("f.txt", FileMode::Input, 7);
    std::vector<std::string> got;
    std::string field;
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      table.ReadField(7, field);
      got.push_back(field);
    }
    EXPECT_EQ(got, c.fields) << c.bytes;
    EXPECT_EQ(ErrorOf([&] { table.ReadField(7, field); }), 62) << c.bytes;
  }
}

TEST(FileTable, BinaryReadsAndWritesAnywhere) {
  gx::MemoryFileSystem files;
  FileTable table(files);
  table.Open("b.bin", FileMode::Binary, 1);
  EXPECT_EQ(table.NextPosition(1), 1);
  table.Put(1, 0, "abcdef");
  table.Put(1, 3, "XY");
  EXPECT_EQ(table.NextPosition(1), 5);
  std::string bytes;
  table.Get(1, 1, 3, bytes);
  EXPECT_EQ(bytes, "abX");
  table.Put(1, 0, "z");  // after a read, a write goes where the reading stopped
  EXPECT_EQ(table.Length(1), 6);
  table.Get(1, 1, 6, bytes);
  EXPECT_EQ(bytes, "abXzef");
  table.Put(1, 9, "!");  // past the end: the gap is filled with zeros
  EXPECT_EQ(table.Length(1), 9);
  EXPECT_EQ(ErrorOf([&] { table.Get(1, 8, 4, bytes); }), 62);
  table.Close(1);
  EXPECT_EQ(files.files["/b.bin"], std::string("abXzef\0\0!", 9));
}

TEST(FileTable, EachMisuseHasItsNumber) {
  gx::MemoryFileSystem files;
  files.files["/in.txt"] = "x\n";
  files.folders.insert("/folder");
  FileTable table(files);
  table.Open("in.txt", FileMode::Input, 1);
  table.Open("out.txt", FileMode::Output, 2);
  std::string text;
  struct Case {
    const char* what;
    std::int32_t number;
    std::function<void()> action;
  } cases[] = {
      {"file number 0", 52, [&] { table.Write(0, "x"); }},
      {"file number 256", 52, [&] { table.Open("a", FileMode::Output, 256); }},
      {"a number not open", 52, [&] { table.ReadLine(9, text); }},
      {"a number in use", 55, [&] { table.Open("b", FileMode::Output, 1); }},
      {"writing an Input file", 54, [&] { table.Write(1, "x"); }},
      {"reading an Output file", 54, [&] { table.ReadLine(2, text); }},
      {"Get on a file not Binary", 54, [&] { table.Get(1, 0, 1, text); }},
      {"a missing file for Input", 53, [&] { table.Open("missing.txt", FileMode::Input, 3); }},
      {"a missing folder", 76, [&] { table.Open("nowhere/x.txt", FileMode::Output, 3); }},
      {"a folder", 75, [&] { table.Open("folder", FileMode::Output, 3); }},
      {"a position of 0", 5, [&] { table.SeekTo(1, 0); }},
      {"a negative count", 5, [&] { table.ReadBytes(1, -1); }},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.number) << c.what;
  EXPECT_EQ(ErrorOf([&] { table.Close(9); }), 0) << "closing a number not open";
  EXPECT_EQ(table.FreeNumber(), 3);
}

TEST(FileTable, AHeldFileIsRefusedAndLeftAsItWas) {
  gx::MemoryFileSystem files;
  files.files["/held.txt"] = "keep me";
  files.held.insert("/held.txt");
  FileTable table(files);
  EXPECT_EQ(ErrorOf([&] { table.Open("held.txt", FileMode::Output, 1); }), 70);
  EXPECT_EQ(files.files["/held.txt"], "keep me");
  EXPECT_EQ(table.FreeNumber(), 1);
}

// Writes are buffered: a failure shows at the write that reaches the disk or at Close, never not
// at all, and a file that did not fit is reported as a full disk.
TEST(FileTable, AWriteThatDoesNotFitIsReported) {
  struct Case {
    const char* what;
    long long capacity;
    bool failWrites;
    std::int32_t number;
  } cases[] = {{"a full disk", 100, false, 61}, {"a failing device", -1, true, 57}};
  for (const Case& c : cases) {
    gx::MemoryFileSystem files;
    files.capacity = c.capacity;
    files.failWrites = c.failWrites;
    FileTable table(files);
    table.Open("big.txt", FileMode::Output, 1);
    std::int32_t failed = ErrorOf([&] {
      for (int i = 0; i < 100; ++i) table.Write(1, std::string(80, 'x') + "\r\n");
      table.Close(1);
    });
    EXPECT_EQ(failed, c.number) << c.what;
    EXPECT_EQ(table.FreeNumber(), 1) << c.what << ": the file is closed all the same";
  }
}

TEST(FileTable, AFullRealDiskIsErrorSixtyOne) {
  gx::TestTempDir dir("file_table");
  gx::StdioFileSystem files;
  FileTable table(files);
  table.Open(dir / "full.txt", FileMode::Output, 1);
  gx::FileSizeLimit limit(100000);
  std::int32_t failed = ErrorOf([&] {
    for (int i = 0; i < 5000; ++i) table.Write(1, std::string(78, 'x') + "\r\n");
    table.CloseAll();
  });
  EXPECT_EQ(failed, 61);
}

}  // namespace
}  // namespace gxbasic
