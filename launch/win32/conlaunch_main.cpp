// conlaunch.exe: the console launcher, with GX_ExecuteMemory imported from TORVENCC.DLL.
#include "launch/console_launcher.h"
#include "launch/win32/win32_platform.h"
#include "runtime/gx_execute_memory.h"

int main(int argc, char** argv) {
  gxlaunch::Win32Platform platform;
  return gxlaunch::RunConsoleLauncher(platform, GX_ExecuteMemory, argc, argv);
}
