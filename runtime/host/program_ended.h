#pragma once
// How a runtime without a window of its own leaves the program: an exception its host catches.
namespace gx {

// Thrown by EndProgram of the host runtime (and of the scripted one built on it); the host (a
// test, the batch compiler) catches it. Deliberately no std::exception, so that no handler for
// errors takes the end for one.
struct ProgramEnded {};

}  // namespace gx
