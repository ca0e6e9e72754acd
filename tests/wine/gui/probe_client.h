#pragma once
// The driver's side of the probe: loads uiprobe.dll into the target process once and sends it
// requests.
#include <windows.h>

#include <string>
#include <vector>

namespace gxui {

// The probe's answer: ok, then its body; or not ok with the reason in body.
struct ProbeAnswer {
  bool ok = false;
  std::string body;
};

ProbeAnswer AskProbe(DWORD pid, const std::vector<std::string>& fields);

}  // namespace gxui
