/*
 * Runs the INI reader and writer against real files in temporary folders. The read cases go over
 * one fixture twice, with LF and with CR LF line ends, and expect the same answers. The write
 * cases compare the whole file where its layout matters and read values back through
 * ReadProfileFile. Refused entries must give false and leave the file as it was. Each test makes
 * its own TestTempDir, so none needs a file that another left.
 */
#include "runtime/host/profile_file.h"

#include <gtest/gtest.h>

#include "runtime/testing/temp_dir.h"

namespace gx {
namespace {

// Both the read table and the replace-in-place test expect results from this text, so a change
// here means changing both. It holds blanks around '=', an empty value, a key given twice, quotes,
// and formWidth in two sections.
const char kFixture[] =
    "; settings of the tool\n"
    "[Morwick]\n"
    "formWidth=1234\n"
    "  formHeight  =  567  \n"
    "EMPTY=\n"
    "nasmwPathFile = C:\\Nasm\\nasmw.exe\n"
    "dup=first\n"
    "dup=second\n"
    "quoted=\"a b\"\n"
    "\n"
    "[Other]\n"
    "formWidth=9\n";

// Expects text with bare LF line ends; a CR LF in it would come out as CR CR LF.
std::string CrLf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct ReadCase {
  const char* section;
  const char* key;
  const char* defaultValue;
  // One place is taken off for the terminating zero: 3 cuts "1234" to "12", while 1 and 0 both
  // leave nothing.
  int bufferSize;
  const char* expected;
};

TEST(ProfileFile, ReadsAsKernel32DoesFromLfAndCrLfFiles) {
  const ReadCase cases[] = {
      {"MORWICK", "FORMWIDTH", "d", 260, "1234"},  // names without regard to case
      {"morwick", "formHeight", "d", 260, "567"},  // blanks around '=' and the value trimmed
      {"Morwick", "empty", "d", 260, ""},          // present but empty is not missing
      {"Morwick", "nasmwPathFile", "", 260, "C:\\Nasm\\nasmw.exe"},
      {"Morwick", "dup", "d", 260, "first"},          // the first of two keys
      {"Morwick", "quoted", "d", 260, "\"a b\""},     // quotes are part of the value
      {"Other", "formWidth", "d", 260, "9"},          // sections are separate
      {"Morwick", "missing", "1000", 260, "1000"},    // missing key
      {"Nowhere", "formWidth", "C:\\", 260, "C:\\"},  // missing section
      {"Morwick", "missing", "abc  ", 260, "abc"},    // the default loses trailing blanks
      {"Morwick", "formWidth", "d", 3, "12"},         // cut to bufferSize - 1
      {"Morwick", "missing", "default", 4, "def"},    // the default is cut too
      {"Morwick", "formWidth", "d", 1, ""},
      {"Morwick", "formWidth", "d", 0, ""},
  };
  TestTempDir dir;
  dir.Write("lf.ini", kFixture);
  dir.Write("crlf.ini", CrLf(kFixture));
  for (const char* file : {"lf.ini", "crlf.ini"}) {
    for (const ReadCase& c : cases) {
      // All cases share this one check, so the message has to name the file and the case that
      // failed.
      EXPECT_EQ(ReadProfileFile(dir / file, c.section, c.key, c.defaultValue, c.bufferSize),
                c.expected)
          << file << " [" << c.section << "] " << c.key << " size " << c.bufferSize;
    }
  }
}

TEST(ProfileFile, MissingFileGivesTheDefault) {
  TestTempDir dir;
  EXPECT_EQ(ReadProfileFile(dir / "none.ini", "MORWICK", "formWidth", "1000", 260), "1000");
  // A folder given in place of the file also ends in the default.
  EXPECT_EQ(ReadProfileFile(dir.Path(), "MORWICK", "formWidth", "1000", 260), "1000");
}

TEST(ProfileFile, LongValueIsCutTo259Characters) {
  TestTempDir dir;
  // Longer than the buffer of 260, which leaves room for 259 characters.
  std::string value(300, 'x');
  dir.Write("long.ini", "[S]\nk=" + value + "\n");
  EXPECT_EQ(ReadProfileFile(dir / "long.ini", "S", "k", "", 260), value.substr(0, 259));
}

TEST(ProfileFile, WritingCreatesFileSectionAndKeyWithCrLf) {
  TestTempDir dir;
  ASSERT_TRUE(WriteProfileFile(dir / "new.ini", "MORWICK", "formWidth", "1000"));
  ASSERT_TRUE(WriteProfileFile(dir / "new.ini", "MORWICK", "incDir", "C:\\Inc dir\\"));
  // An empty value still gets its line, "formHeight=", so the read below gives empty text and not
  // its default "700".
  ASSERT_TRUE(WriteProfileFile(dir / "new.ini", "MORWICK", "formHeight", ""));
  // The backslash that ends incDir is plain text: it does not join the next line to the value.
  EXPECT_EQ(dir.Read("new.ini"),
            "[MORWICK]\r\nformWidth=1000\r\nincDir=C:\\Inc dir\\\r\nformHeight=\r\n");
  EXPECT_EQ(ReadProfileFile(dir / "new.ini", "morwick", "INCDIR", "", 260), "C:\\Inc dir\\");
  EXPECT_EQ(ReadProfileFile(dir / "new.ini", "morwick", "formHeight", "700", 260), "");
}

TEST(ProfileFile, WritingReplacesInPlaceAndKeepsTheRest) {
  TestTempDir dir;
  dir.Write("s.ini", CrLf(kFixture));
  // The call's spelling only finds the entry; the file keeps its own [Morwick] and formWidth.
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", "MORWICK", "FORMWIDTH", "77"));
  // Both dup lines give way to one at the place of the first, so "dup=second" is gone afterwards.
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", "morwick", "dup", "only"));
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", "Morwick", "talvasDir", "D:\\T\\"));
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", "Third", "a", "1"));
  std::string text = dir.Read("s.ini");
  // The whole file is written anew, not patched: blanks around '=' go, and a blank line follows
  // the opening comment. A new key lands at the end of its section and a new section at the end of
  // the file.
  EXPECT_EQ(text,
            "; settings of the tool\r\n"
            "\r\n"
            "[Morwick]\r\n"
            "formWidth=77\r\n"
            "formHeight=567\r\n"
            "EMPTY=\r\n"
            "nasmwPathFile=C:\\Nasm\\nasmw.exe\r\n"
            "dup=only\r\n"
            "quoted=\"a b\"\r\n"
            "talvasDir=D:\\T\\\r\n"
            "\r\n"
            "[Other]\r\n"
            "formWidth=9\r\n"
            "\r\n"
            "[Third]\r\n"
            "a=1\r\n");
  // The same key in another section must not take the 77 written above.
  EXPECT_EQ(ReadProfileFile(dir / "s.ini", "Other", "formWidth", "", 260), "9");
}

TEST(ProfileFile, EntriesThatCannotReadBackAreRefusedAndLeaveTheFileAlone) {
  TestTempDir dir;
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", "S", "k", "v"));
  const std::string before = dir.Read("s.ini");
  // Each row would read back as something else if it were written. The value with a line end and
  // "[Injected]", for example, would add a section of that name holding x=1.
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"S", "#k", "v"},  // a comment line
      {"S", ";k", "v"},
      {"S", " ;k", "v"},
      {"S", "[k", "v"},   // a section header
      {"S", "k=1", "v"},  // the separator inside the key
      {"S", "", "v"},
      {"S", "   ", "v"},
      {"a]b", "k", "v"},           // "[a]b]" reads as section "a"
      {"", "\xEF\xBB\xBFk", "v"},  // no header: a first key loses its byte-order mark
      {" ", "k", "v"},
      {"S", "k", "v\r\n[Injected]\r\nx=1"},
      {"S", "k", "line\nend"},
      {"S", "k\n", "v"},
      {"S\r", "k", "v"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteProfileFile(dir / "s.ini", c.section, c.key, c.value))
        << c.section << "/" << c.key << "=" << c.value;
  }
  // Compared once after all the refusals, so a change made by any of them shows here.
  EXPECT_EQ(dir.Read("s.ini"), before);
  // What is storable reads back as written.
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", "[S", "k#;[", "=v;#"));
  // Only the first character of a key that is not blank is restricted, and the first '=' ends the
  // key. The line "k#;[==v;#" therefore splits into "k#;[" and "=v;#".
  EXPECT_EQ(ReadProfileFile(dir / "s.ini", "[S", "k#;[", "", 260), "=v;#");
  // Names are taken without their surrounding blanks, in the file and in the call.
  ASSERT_TRUE(WriteProfileFile(dir / "s.ini", " t ", " K ", " x "));
  // The blanks around the value do not survive either: " x " comes back as "x".
  EXPECT_EQ(ReadProfileFile(dir / "s.ini", "T", "k", "", 260), "x");
  EXPECT_EQ(ReadProfileFile(dir / "s.ini", " t ", " K ", "", 260), "x");
}

TEST(ProfileFile, WriteIntoMissingDirectoryFails) {
  TestTempDir dir;
  // Writing makes a missing file but not the folders that lead to it.
  EXPECT_FALSE(WriteProfileFile(dir / "no/such/dir.ini", "S", "k", "v"));
  EXPECT_FALSE(WriteProfileFile("", "S", "k", "v"));
}

}  // namespace
}  // namespace gx
