#pragma once
// Every exit code the delivered programs end with, in one table, so that the launchers, the
// library, the interpreter and the command-line tools cannot drift apart. A code means something
// only for the program that ends with it: talvasc's 1 is not gxpack's 1.
//
// A GX BASIC program's End n ends the process with n, and n can be any Long, so no code of the
// launchers or the library can be kept apart from it: a launched program that ends with End 1 to
// End 9 looks, by its code alone, like a launcher's or the library's refusal. Their message (on
// the console or in a box) is what tells a refusal from a program's own code.

namespace gx {

// Every program: it did what it was asked.
constexpr int kExitSuccess = 0;

// A GX BASIC program, under gxrun or launched: End n ends with n.
constexpr int kExitRuntimeError = 1;  // a runtime error, already reported

// gxrun, before the program runs.
constexpr int kExitGxrunCompileErrors = 2;  // compile errors or a usage error

// The launchers, before the library runs the program.
constexpr int kExitLauncherCantOpen = 1;   // the launcher cannot open its own file
constexpr int kExitLauncherNoRuntime = 2;  // TORVENCC.DLL or its entry point is missing
constexpr int kExitLauncherNoImage = 3;    // no program image at the end of the file

// TORVENCC.DLL's refusals, returned by GX_ExecuteMemory and ended with by the launchers: above the
// launchers' own codes.
constexpr int kExitBadImage = 4;         // the image is damaged or its size negative
constexpr int kExitNotBasicProgram = 5;  // the image holds no GX BASIC program
constexpr int kExitInternalError = 6;    // the run stopped on an internal error
constexpr int kExitDamagedProgram = 7;   // the GX BASIC bytecode in the image is damaged

// TORVENCC.DLL stopping a running program where nothing else can be trusted or done.
constexpr int kExitLostFrame = 8;           // a native call destroyed the thread's exception chain
constexpr int kExitLibraryUnbound = 9;      // a library bound on first use cannot be bound
constexpr int kExitOutputWindowClosed = 0;  // the user closed a running program's output window,
                                            // as closing a console would end it

// talvasc.
constexpr int kExitTalvascCompileFailed = 1;  // a procedure did not compile or assemble
constexpr int kExitTalvascCannotRun = 2;      // bad arguments, unreadable or unwritable files

// gxpack.
constexpr int kExitGxpackCompileErrors = 1;   // compile or build: nothing written
constexpr int kExitGxpackNoFittingImage = 1;  // inspect: the file holds no image that fits
constexpr int kExitGxpackCannotRun = 2;       // bad arguments, unreadable or unwritable files

// gxls.
constexpr int kExitGxlsWithoutShutdown = 1;  // exit without shutdown, or the client went away

}  // namespace gx
