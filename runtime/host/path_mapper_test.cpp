#include "runtime/host/path_mapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "runtime/testing/temp_dir.h"

namespace gx {
namespace {

TEST(WindowsPathMapper, MapsDrivesToTheirRoots) {
  WindowsPathMapper mapper;
  mapper.SetMatchCase(false);
  mapper.SetDriveRoot('c', "/host/c/");
  mapper.SetDriveRoot('W', "/host/w");
  const std::pair<const char*, const char*> cases[] = {
      {"Z:\\morwick\\MORWICK.INI", "/morwick/MORWICK.INI"},  // the default drive
      {"z:/a/b", "/a/b"},
      {"C:\\Nasm\\nasmw.exe", "/host/c/Nasm/nasmw.exe"},  // lower-case drive set
      {"c:\\", "/host/c/"},
      {"W:\\Work\\", "/host/w/Work/"},
      {"W:\\a\\\\b", "/host/w/a/b"},
      {"D:\\x\\y.txt", "/nonexistent-drive-D/x/y.txt"},  // no root: nowhere
      {"dir\\file.txt", "dir/file.txt"},                 // relative stays relative
      {"file.txt", "file.txt"},
      {"/already/host", "/already/host"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(mapper.Map(path), expected) << path;

  mapper.SetDriveRoot('W', "");
  EXPECT_EQ(mapper.Map("W:\\a"), "/nonexistent-drive-W/a");
}

TEST(WindowsPathMapper, MatchesNamesWithoutRegardToCase) {
  TestTempDir dir;
  dir.Write("Talvas/Mix.Talvas", "x");
  dir.Write("Talvas/exact", "1");
  dir.Write("Talvas/EXACT", "2");
  WindowsPathMapper mapper;
  mapper.SetDriveRoot('C', dir.Path());
  const std::string root = dir.Path();
  const std::pair<const char*, std::string> cases[] = {
      {"C:\\TALVAS\\MIX.TALVAS", root + "/Talvas/Mix.Talvas"},
      {"C:\\talvas\\NEW.INC", root + "/Talvas/NEW.INC"},  // a new file keeps its name
      {"C:\\talvas\\EXACT", root + "/Talvas/EXACT"},      // an exact name wins
      {"C:\\talvas\\exact", root + "/Talvas/exact"},
      {"C:\\NoDir\\x", root + "/NoDir/x"},
      {"C:\\TALVAS\\", root + "/Talvas/"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(mapper.Map(path), expected) << path;
}

TEST(WindowsPathMapper, DotDotStopsAtTheDriveRoot) {
  WindowsPathMapper mapper;
  mapper.SetMatchCase(false);
  mapper.SetDriveRoot('C', "/host/c");
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\..\\x", "/host/c/x"},        {"C:\\..\\..\\..\\etc\\passwd", "/host/c/etc/passwd"},
      {"C:\\a\\..\\..\\b", "/host/c/b"}, {"C:\\a\\.\\b\\..\\c", "/host/c/a/c"},
      {"C:..\\x", "/host/c/x"},          {"C:\\a\\..", "/host/c/"},
      {"C:\\a\\b\\..\\", "/host/c/a/"},  {"C:\\..", "/host/c/"},
      {"C:\\...\\x", "/host/c/.../x"},  // three dots are a name on the host
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(mapper.Map(path), expected) << path;
}

// A directory whose last change is long past, so that a later change moves its time.
void AgeDirectory(const std::string& path) {
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(WindowsPathMapper, NameCacheFollowsOwnAndOtherChanges) {
  TestTempDir dir;
  dir.Write("d/First.asm", "x");
  AgeDirectory(dir / "d");
  WindowsPathMapper mapper;
  mapper.SetDriveRoot('C', dir.Path());
  EXPECT_EQ(mapper.Map("C:\\D\\FIRST.ASM"), dir / "d/First.asm");

  // The runtime's own writes and deletes, told to the mapper.
  dir.Write("d/Second.bin", "x");
  mapper.NoteHostChange(dir / "d/Second.bin");
  EXPECT_EQ(mapper.Map("C:\\d\\SECOND.BIN"), dir / "d/Second.bin");
  std::filesystem::remove(dir / "d/First.asm");
  mapper.NoteHostChange(dir / "d/First.asm");
  EXPECT_EQ(mapper.Map("C:\\d\\FIRST.ASM"), dir / "d/FIRST.ASM");

  // Another program's file: the directory's time moved, so it is read again.
  AgeDirectory(dir / "d");
  EXPECT_EQ(mapper.Map("C:\\d\\OTHER.TXT"), dir / "d/OTHER.TXT");
  dir.Write("d/Other.txt", "x");
  EXPECT_EQ(mapper.Map("C:\\d\\OTHER.TXT"), dir / "d/Other.txt");

  // A cached name that vanished behind the mapper's back is not handed out.
  AgeDirectory(dir / "d");
  EXPECT_EQ(mapper.Map("C:\\d\\other.TXT"), dir / "d/Other.txt");
  auto unchanged = std::filesystem::last_write_time(dir / "d");
  std::filesystem::rename(dir / "d/Other.txt", dir / "d/x");
  std::filesystem::last_write_time(dir / "d", unchanged);
  EXPECT_EQ(mapper.Map("C:\\d\\other.TXT"), dir / "d/other.TXT");
}

}  // namespace
}  // namespace gx
