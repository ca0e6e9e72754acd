// winlaunch.exe: the windowed launcher. It splits GetCommandLineA itself, so WinMain's
// arguments go unused.
#include <windows.h>

#include "launch/win32/win32_platform.h"
#include "launch/windowed_launcher.h"

namespace {

// Lives until the process ends, as the runtime may still use it while it shuts down.
gxlaunch::WindowedLauncherState state;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  gxlaunch::Win32Platform platform;
  return gxlaunch::RunWindowedLauncher(platform, state);
}
