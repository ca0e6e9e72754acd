/*
 * Checks how the launcher splits a command line, both token by token and through the store that
 * collects them. Collected runs the complete path on a fresh ring and store and returns plain
 * strings, which the splitting tests compare. The tests of limits and failures set up ring and
 * store themselves, because they look at the slots, the table or the ring afterwards.
 */
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "launch/argument_store.h"
#include "launch/testing/splitting_cases.h"

namespace gxlaunch {
namespace {

// The store goes on the heap because its slots alone take 200 * 2048 = 409600 bytes. The strings
// are copied out, as the table points into a store that ends with this function.
std::vector<std::string> Collected(const std::string& commandLine) {
  ScratchRing ring;
  auto store = std::make_unique<ArgumentStore>();
  EXPECT_TRUE(CollectArguments(ring, commandLine.c_str(), *store));
  std::vector<std::string> tokens;
  for (int i = 0; i < store->count; ++i) tokens.push_back(store->table[i]);
  return tokens;
}

// Each line follows the program name "prog" and a space.
TEST(CommandLine, TokensAfterTheProgramName) {
  std::vector<gxlaunch::testing::SplittingCase> cases = gxlaunch::testing::SplittingCases();
  // The literals are split after \xA0 because a hex escape takes in all hex digits that follow,
  // and 'c' is one.
  cases.insert(
      cases.end(),
      {
          // All six whitespace bytes are skipped before a token, but only the space ends one;
          // bytes above 127 are never whitespace.
          {"\n\v\f\r\tb \xA0"
           "c a\n",
           {"b",
            "\xA0"
            "c",
            "a\n"}},
      });
  for (const gxlaunch::testing::SplittingCase& c : cases) {
    std::vector<std::string> expected = {"prog"};
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(Collected("prog " + c.afterName), expected) << "line: prog " << c.afterName;
  }
}

// Quotes are stripped from the program name and its inner space is kept. Any number past the last
// token gives the empty string, as does a line of whitespace alone.
TEST(CommandLine, ProgramNameAndLineEnd) {
  ScratchRing ring;
  const char* line = "\"C:\\My Programs\\tool.exe\"  x";
  EXPECT_STREQ(CommandLineToken(ring, line, 0), "C:\\My Programs\\tool.exe");
  EXPECT_STREQ(CommandLineToken(ring, line, 1), "x");
  EXPECT_STREQ(CommandLineToken(ring, line, 2), "");
  EXPECT_STREQ(CommandLineToken(ring, line, 7), "");
  EXPECT_STREQ(CommandLineToken(ring, "", 0), "");
  EXPECT_STREQ(CommandLineToken(ring, " \t ", 0), "");
}

// Token 0 is already empty here, so the collection stops before filling a slot.
TEST(CommandLine, NoTokenAtAllCollectsNothing) {
  EXPECT_TRUE(Collected("").empty());
  EXPECT_TRUE(Collected("   \t").empty());
}

TEST(CommandLine, StopsAtTwoHundredTokens) {
  std::string line = "prog";
  // Makes 251 tokens with the program name. As that one takes slot 0, the last slot, 199, holds
  // t199.
  for (int i = 1; i <= 250; ++i) line += " t" + std::to_string(i);
  ScratchRing ring;
  auto store = std::make_unique<ArgumentStore>();
  ASSERT_TRUE(CollectArguments(ring, line.c_str(), *store));
  EXPECT_EQ(store->count, 200);
  EXPECT_STREQ(store->table[199], "t199");
  // The collection never asks for token 200.
  EXPECT_EQ(ring.Index(), 200);
}

TEST(CommandLine, TableEndsWithNullAfterTheLastToken) {
  ScratchRing ring;
  auto store = std::make_unique<ArgumentStore>();
  ASSERT_TRUE(CollectArguments(ring, "prog a b", *store));
  EXPECT_EQ(store->count, 3);
  // The table must point at the store's own slot and not at the scratch string the token came
  // from.
  EXPECT_EQ(store->table[2], store->slots[2]);
  EXPECT_EQ(store->table[3], nullptr);
}

TEST(CommandLine, LongTokenIsCutToItsSlot) {
  std::string longToken(3000, 'q');
  std::string line = "prog " + longToken + " next";
  ScratchRing ring;
  // The scratch string holds the whole token; only the copy into the store is cut.
  EXPECT_EQ(std::strlen(CommandLineToken(ring, line.c_str(), 1)), 3000u);
  auto store = std::make_unique<ArgumentStore>();
  // Slot 2 is filled beforehand so that an overrun from slot 1 leaves a trace. "next" and its zero
  // then take bytes 0 to 4, which makes byte 5 the first one that must still be 'Z'.
  std::memset(store->slots[2], 'Z', sizeof store->slots[2]);
  ASSERT_TRUE(CollectArguments(ring, line.c_str(), *store));
  ASSERT_EQ(store->count, 3);
  // 2047 is the slot size less the terminating zero.
  EXPECT_EQ(std::string(store->table[1]), std::string(2047, 'q'));
  EXPECT_EQ(std::string(store->table[2]), "next");
  EXPECT_EQ(store->slots[2][5], 'Z') << "the cut token ran over into the next slot";
}

TEST(CommandLine, CompareStrings) {
  EXPECT_EQ(CompareStrings("", ""), 0);
  EXPECT_EQ(CompareStrings("abc", "abc"), 0);
  EXPECT_EQ(CompareStrings("abc", "abd"), -1);
  EXPECT_EQ(CompareStrings("abd", "abc"), 1);
  // The shorter string sorts first because its terminating zero is compared with 'c'.
  EXPECT_EQ(CompareStrings("ab", "abc"), -1);
  EXPECT_EQ(CompareStrings("a", ""), 1);
  // Bytes compare unsigned: 200 is above 'a'.
  EXPECT_EQ(CompareStrings("\xC8", "a"), 1);
  EXPECT_EQ(CompareStrings("a", "\xC8"), -1);
}

TEST(CommandLine, CopyStringNeverWritesPastItsCapacity) {
  char buffer[8];
  std::memset(buffer, 'Z', sizeof buffer);
  EXPECT_EQ(CopyString(buffer, "abc", 5), buffer);
  EXPECT_STREQ(buffer, "abc");
  // "abc" and its zero fill bytes 0 to 3. Byte 4 lies within the capacity of 5 but must stay
  // untouched, so the rest of the buffer is not padded.
  EXPECT_EQ(buffer[4], 'Z');
  std::memset(buffer, 'Z', sizeof buffer);
  CopyString(buffer, "abcdefgh", 5);
  EXPECT_STREQ(buffer, "abcd");
  // The cut copy ends with its zero in byte 4, so byte 5 is the first beyond the capacity.
  EXPECT_EQ(buffer[5], 'Z');
}

TEST(CommandLine, FailedScratchStringStopsTheCollection) {
  // This ring's allocator always fails, so the very first token cannot be made and the count stays
  // 0.
  ScratchRing ring([](std::size_t) -> void* { return nullptr; }, std::free);
  auto store = std::make_unique<ArgumentStore>();
  EXPECT_FALSE(CollectArguments(ring, "prog a", *store));
  EXPECT_EQ(store->count, 0);
}

}  // namespace
}  // namespace gxlaunch
