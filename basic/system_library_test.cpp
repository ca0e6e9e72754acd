// The host-independent rules of the system functions: the program's folder and settings file,
// and the profile entries that are refused because they would not read back.
#include "basic/system_library.h"

#include <gtest/gtest.h>

namespace gxbasic {
namespace {

TEST(SystemLibrary, FindsTheFolderAndSettingsFileOfTheProgram) {
  EXPECT_EQ(ProgramFolder("C:\\apps\\notes.exe"), "C:\\apps\\");
  EXPECT_EQ(ProgramFolder("/home/u/notes.gxb"), "/home/u/");
  EXPECT_EQ(SettingsFile("C:\\apps\\notes.exe"), "C:\\apps\\notes.INI");
  EXPECT_EQ(SettingsFile("/home/u/my.notes.gxb"), "/home/u/my.notes.INI");
  EXPECT_EQ(SettingsFile("/home/u/.hidden"), "/home/u/.hidden.INI");
}

// Each refused entry has one thing wrong, so the message shows which check caught it; the first
// four cases must pass.
TEST(SystemLibrary, RefusesEntriesThatWouldNotReadBack) {
  struct Case {
    const char* section;
    const char* key;
    // A std::string, not a plain pointer, so that a case can hold a zero byte and the text after
    // it.
    std::string value;
    const char* problem;
  };
  const Case cases[] = {
      {"Window", "Width", "640", ""},
      {"Window", "Title", "a = b ; [c]", ""},  // '=', ';' and ']' are plain inside a value
      {"Window", "Title", "", ""},
      {"Window", "Title", "\"half", ""},
      {"Window", "Title", "two\nlines", "the value holds a line end"},
      {"Window", "Title", "cr\r", "the value holds a line end"},
      {"Window", "Title", std::string("a\0b", 3), "the value holds a zero byte"},
      {"Window", "Title", " padded", "the value has blanks at its ends"},
      {"Window", "Title", "padded\t", "the value has blanks at its ends"},
      {"Window", "Title", "\"quoted\"", "the value stands in quotes"},
      {"Window", "Title", "'quoted'", "the value stands in quotes"},
      {"Window", "Title", std::string(65536, 'x'), "the value is longer than 65535 bytes"},
      {"Window", "a=b", "1", "the key holds '='"},
      {"Window", ";note", "1", "the key starts with ';'"},
      {"Window", "[x", "1", "the key starts with '['"},
      {"Window", "", "1", "the key is empty"},
      {"Window", " Width", "1", "the key has blanks at its ends"},
      {"", "Width", "1", "the section is empty"},
      {"Win]dow", "Width", "1", "the section holds ']'"},
      {"Window\n", "Width", "1", "the section holds a line end"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProfileEntryProblem(c.section, c.key, c.value), c.problem)
        << c.section << "|" << c.key << "|" << c.value.substr(0, 20);
  // The longest value that passes, one byte below the refused one in the table, which pins the
  // limit from both sides.
  EXPECT_EQ(ProfileEntryProblem("W", "K", std::string(65535, 'x')), "");
}

}  // namespace
}  // namespace gxbasic
