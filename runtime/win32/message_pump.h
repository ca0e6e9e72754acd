#pragma once
// Serving the thread's waiting window messages without blocking: DoEvents and the tool's waits.

namespace gxwin {

// Dispatches every waiting message; a WM_QUIT is put back for the loop that waits for it.
void ServeWaitingMessages();

}  // namespace gxwin
