// The declaration option: its check mark is the truth, stored at once on every toggle.
#include "tool/tool.h"

namespace morwick {

After Tool::ToggleDeclarationOption() {
  gx::MenuItem& option = menus_.declareOption;
  // Any number other than 1, as a hand-edited file may hold, counts as unchecked.
  if (option.Checked() == 1) {
    option.SetChecked(0);
    WriteSetting("mnuAddDeclareCallAsmProc", "0");
  } else {
    option.SetChecked(1);
    WriteSetting("mnuAddDeclareCallAsmProc", "1");
  }
  return After::CommonEnd;
}

}  // namespace morwick
