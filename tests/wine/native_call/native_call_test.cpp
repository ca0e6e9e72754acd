// Under wine: the native-call thunk over well-behaved and broken callees, in one process, so each
// line also shows that the process survived everything before it.
#include <gtest/gtest.h>

#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

// Compares the child's complete output as one string, so a missing, extra or reordered line fails
// as surely as a wrong value. The child puts stdout into binary mode, which is why the expected
// lines end in a bare \n.
TEST(NativeCall, SurvivesEveryBrokenCalleeAndCallsOnAfterwards) {
  WineSession& wine = WineSession::Get();
  RunResult run = wine.Wine({wine.Win32Bin() + "/nativecheck.exe"});
  ASSERT_FALSE(run.timedOut);
  // An EXPECT, so that a bad exit code still lets the output comparison run and show the last case
  // reached.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The last column is bytes popped minus bytes passed: pops_too_few takes 8 and pops 4, giving
  // -4. The value 0 on FAULT lines shows that the thunk replaced the 0xDEADBEEF preset by Report.
  // The checksum adds 11 * 22 + 33 = 275 six times in the loop and once at the end: 1925.
  EXPECT_EQ(run.out,
            "balanced0 OK 0 00000000 0\n"
            "balanced1 OK 1 00000000 0\n"
            "balanced2 OK 12 00000000 0\n"
            "balanced3 OK 123 00000000 0\n"
            "balanced4 OK 1234 00000000 0\n"
            "balanced5 OK 12345 00000000 0\n"
            "pops_too_few UNBALANCED 12 00000000 -4\n"
            "pops_too_many UNBALANCED 7 00000000 4\n"
            "cdecl_callee UNBALANCED 45 00000000 -8\n"
            "null_read FAULT 0 C0000005 0\n"
            "null_write FAULT 0 C0000005 0\n"
            "int3 FAULT 0 80000003 0\n"
            "divide_by_zero FAULT 0 C0000094 0\n"
            "frame_pointer_zeroed FAULT 0 C0000005 0\n"
            "saved_registers_cleared OK 42 00000000 0\n"
            "stack_moved_then_fault FAULT 0 C0000005 0\n"
            "leaked_registration OK 7 00000000 0\n"
            "fpu_control_changed FAULT 0 C0000005 0\n"
            "direction_flag_set OK 0 00000000 0\n"
            "stack_overflow FAULT 0 C00000FD 0\n"
            "stack_overflow_again FAULT 0 C00000FD 0\n"
            "raise_continuable FAULT 0 E0000001 0\n"
            "raise_noncontinuable FAULT 0 E0000002 0\n"
            "lstrlenA OK 5 00000000 0\n"
            "good_again OK 123 00000000 0\n"
            "memory 0 ok\n"
            "memory 1 ok\n"
            "memory 17 ok\n"
            "memory 4096 ok\n"
            "memory 32768 ok\n"
            "memory 32769 ok\n"
            "memory 1048576 ok\n"
            "checksum 1925\n"
            "chain same\n"
            "fpu same\n"
            "direction clear\n");
}

// The callee stores 0x12345678 in fs:[0] and returns. "before" is flushed ahead of the call, so it
// outlives the abrupt end; the absent result line and the code 8, where LoseTheChain would return
// 0, show that control did not come back.
TEST(NativeCall, ACalleeThatDestroysTheExceptionChainEndsTheProcessWithItsOwnCode) {
  WineSession& wine = WineSession::Get();
  RunResult run = wine.Wine({wine.Win32Bin() + "/nativecheck.exe", "lostchain"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 8);
  EXPECT_EQ(run.out, "before\n");
  EXPECT_EQ(run.err, "A native call destroyed the thread's exception chain.\n");
}

}  // namespace
}  // namespace gxtest
