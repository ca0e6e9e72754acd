#include "runtime/testing/dialog_contract.h"

namespace gx {
namespace {

const char* const kFilter = "Text Files|*.txt|All Files|*.*";
const char* const kExisting = "chosen.txt";  // made in the folder: the open dialog's choice
const char* const kFresh = "fresh.txt";      // never made: the save dialog asks nothing over it

class Rules {
 public:
  Rules(Runtime& runtime, DialogUser& user, const std::string& folder, ContractReporter& reporter)
      : runtime_(runtime), user_(user), folder_(folder), reporter_(reporter) {}

  void On(FileDialogKind kind) {
    kind_ = kind;
    name_ = kind == FileDialogKind::Open ? "open dialog: " : "save dialog: ";
    CancelKeepsTheFields();
    ChoiceComesBackInFull();
  }

 private:
  void Holds(const std::string& rule, bool held, const std::string& detail = "") {
    reporter_.Report(name_ + rule, held, detail);
  }
  void Equal(const std::string& rule, const std::string& got, const std::string& want) {
    Holds(rule, got == want, "got \"" + got + "\", want \"" + want + "\"");
  }
  void Equal(const std::string& rule, int got, int want) {
    Holds(rule, got == want, "got " + std::to_string(got) + ", want " + std::to_string(want));
  }

  bool Run(FileDialog& dialog) {
    return kind_ == FileDialogKind::Open ? runtime_.RunOpenDialog(dialog)
                                         : runtime_.RunSaveDialog(dialog);
  }

  // The fields the program set reach the dialog, and a cancel gives them back untouched: a
  // caller that looks at the name after a cancel finds its own.
  void CancelKeepsTheFields() {
    const std::string title = kind_ == FileDialogKind::Open ? "Pick One (# 1)" : "Store As";
    FileDialog dialog{title, kFilter, folder_, "given.txt", 2};
    user_.WillCancel(kind_);
    Holds("a cancel gives false", !Run(dialog));
    const ShownDialog shown = user_.LastShown();
    Holds("the dialog is shown", shown.seen);
    Equal("the title reaches the dialog", shown.title, title);
    Equal("the initial directory is the folder shown", shown.folder, folder_);
    Equal("the file name given is in its field", shown.fileName, "given.txt");
    Equal("the filter index given is selected", shown.filterIndex, 2);
    Equal("a cancel keeps the file name given", dialog.fileName, "given.txt");
    Equal("a cancel keeps the filter index given", dialog.filterIndex, 2);
    Equal("a cancel keeps the initial directory", dialog.initialDir, folder_);
  }

  // A name typed without a folder comes back as the full path in the folder shown, with the
  // filter entry the user selected.
  void ChoiceComesBackInFull() {
    const std::string typed = kind_ == FileDialogKind::Open ? kExisting : kFresh;
    FileDialog dialog{"Choose", kFilter, folder_, "", 1};
    user_.WillChoose(kind_, 2, typed);
    Holds("a choice gives true", Run(dialog));
    Holds("the dialog is shown for the choice", user_.LastShown().seen);
    Equal("a chosen file comes back as its full path", dialog.fileName, folder_ + "\\" + typed);
    Equal("the filter index chosen comes back", dialog.filterIndex, 2);
  }

  Runtime& runtime_;
  DialogUser& user_;
  const std::string folder_;
  ContractReporter& reporter_;
  FileDialogKind kind_ = FileDialogKind::Open;
  std::string name_;
};

}  // namespace

void CheckDialogContract(Runtime& runtime, DialogUser& user, const std::string& folder,
                         ContractReporter& reporter) {
  FileSystem& files = runtime.Files();
  const std::string existing = folder + "\\" + kExisting;
  const bool made = files.MakeFolder(folder) == FileFailure::None;
  std::unique_ptr<FileStream> file = made ? files.Open(existing, OpenMode::Create) : nullptr;
  const bool written = file && file->Write("chosen\r\n");
  file.reset();
  reporter.Report("the folder of the dialog rules is made", made && written, folder);
  if (!written) return;

  Rules rules(runtime, user, folder, reporter);
  rules.On(FileDialogKind::Open);
  rules.On(FileDialogKind::Save);

  files.Delete(existing);
  files.Delete(folder + "\\" + kFresh);  // in case a dialog made it
  files.RemoveFolder(folder);
}

}  // namespace gx
