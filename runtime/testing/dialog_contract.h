#pragma once
// The rules every open and save dialog keeps, checked over gx::Runtime's dialogs alone, so that
// the scripted dialogs and the common dialogs are held to the same behaviour (tests only).
#include <string>

#include "runtime/component/runtime.h"
#include "runtime/testing/contract_reporter.h"

namespace gx {

enum class FileDialogKind { Open, Save };

// What a dialog showed when the user came to it.
struct ShownDialog {
  bool seen = false;  // the user met a dialog at all
  std::string title;
  std::string folder;    // the folder it lists
  std::string fileName;  // its file name field
  int filterIndex = 0;   // the filter entry selected, from 1
};

// The person in front of the dialogs, each backend its own way. Each call prepares the next
// dialog of that kind; the contract runs it right after.
class DialogUser {
 public:
  virtual ~DialogUser() = default;
  // Looks at the dialog, then presses Cancel.
  virtual void WillCancel(FileDialogKind kind) = 0;
  // Looks at the dialog, selects the filter entry (from 1), types the name into the file name
  // field and presses OK.
  virtual void WillChoose(FileDialogKind kind, int filterIndex, const std::string& typedName) = 0;
  // What the dialog just run showed.
  virtual ShownDialog LastShown() = 0;
};

// Checks every rule on both dialogs and reports each one. folder is a program path (full, no
// separator at its end) of a folder that does not exist yet: the rules make it, with a file to
// open, through the runtime's files, and remove both at the end.
void CheckDialogContract(Runtime& runtime, DialogUser& user, const std::string& folder,
                         ContractReporter& reporter);

}  // namespace gx
