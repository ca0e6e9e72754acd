// The tool's search for the assembler: up to four open dialogs, then the tool stops.
#include "tool/files_texts.h"
#include "tool/text.h"
#include "tool/tool.h"

namespace morwick {

namespace {

constexpr int kLastTrial = 4;

}  // namespace

void Tool::FindAssembler() {
  for (int trial = 1; !runtime_.Files().Exists(state_.nasmPath); ++trial) {
    PrepareDialog(openDialog_, "Find  NASMW.EXE  File (# " + Decimal(trial) + ")", "c:\\",
                  "NASMW.EXE File|*.Exe|All Files|*.*", 1);
    if (!runtime_.RunOpenDialog(openDialog_)) {
      runtime_.ShowMessage(kOpenDialogFailed);
    }
    state_.nasmPath = openDialog_.fileName;
    if (trial == kLastTrial) {
      runtime_.ShowMessage("5 trials to find NASMW.EXE\n\nYou are stumped I Stop");
      SaveSettings();
    }
  }
}

}  // namespace morwick
