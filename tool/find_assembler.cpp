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
    // A cancelled dialog still holds the name chosen in it last, often the source: taken as
    // the assembler, the source would be run for every procedure and stored in the settings.
    if (runtime_.RunOpenDialog(openDialog_)) {
      state_.nasmPath = openDialog_.fileName;
    } else {
      runtime_.ShowMessage(kOpenDialogFailed);
    }
    if (trial == kLastTrial) {
      runtime_.ShowMessage("5 trials to find NASMW.EXE\n\nYou are stumped I Stop");
      SaveSettings();
    }
  }
}

}  // namespace morwick
