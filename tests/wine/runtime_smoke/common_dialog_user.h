#pragma once
// The person at the common open and save dialogs, played by a thread timer that fires inside the
// dialog's own modal loop: it reads what the dialog shows, then presses Cancel, or selects a
// filter, types a name and presses OK.
#include <string>

#include "runtime/testing/dialog_contract.h"

class CommonDialogUser : public gx::DialogUser {
 public:
  CommonDialogUser();
  ~CommonDialogUser() override;

  void WillCancel(gx::FileDialogKind kind) override;
  void WillChoose(gx::FileDialogKind kind, int filterIndex, const std::string& typedName) override;
  // Also stops the timer when no dialog ever came.
  gx::ShownDialog LastShown() override;
};
