/*
 * Checks the mapper first as pure text conversion and then against real files. The first test
 * switches the directory lookup off, so its host paths need not exist; the second leaves the
 * default on and builds a small tree to match against.
 */
#include "runtime/headless/path_mapper.h"

#include <gtest/gtest.h>

#include "runtime/testing/temp_dir.h"

namespace gx {
namespace {

TEST(WindowsPathMapper, MapsDrivesToTheirRoots) {
  WindowsPathMapper mapper;
  mapper.SetMatchCase(false);
  // The lower-case letter and the final slash are deliberate: the "C:" cases below must find this
  // root and get no doubled slash.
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

  // An empty root removes the entry, so W: now maps like a drive that was never set.
  mapper.SetDriveRoot('W', "");
  EXPECT_EQ(mapper.Map("W:\\a"), "/nonexistent-drive-W/a");
}

TEST(WindowsPathMapper, MatchesNamesWithoutRegardToCase) {
  TestTempDir dir;
  dir.Write("Talvas/Mix.Talvas", "x");
  dir.Write("Talvas/exact", "1");
  // Differs from the file above only in case, so the two stay separate files only on a
  // case-sensitive file system.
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

}  // namespace
}  // namespace gx
