// Start-up, the main window with its editor and menus, and the frame around every command.
#include "tool/entry.h"
#include "tool/tool.h"

namespace morwick {
namespace {

const char kStartUpText[] =
    "\n In MENU FILE, LOAD A Talvas FILE or CREATE A NEW Talvas FIRST\n\n Then this windows will "
    "be write enabled";

// Gives " V2.1.12". The leading blank and the one in StartTool's caption put two blanks before the
// V.
std::string BuildVersionText() {
  return " V" + std::to_string(2) + "." + std::to_string(1) + "." + std::to_string(12);
}

}  // namespace

Tool::Tool(gx::Runtime& runtime) : runtime_(runtime) {}

// The order matters. LoadSettings takes the window's current bounds as its defaults, so the bounds
// set here are the first-run values. It also sets the option's check mark and fills folders in
// state_, so it comes after the reset of state_. ShowModal is last, when every handler is in
// place.
void Tool::StartTool() {
  versionText_ = BuildVersionText();

  gx::Window& window = runtime_.MainWindow();
  window.SetCaption("frmmorwick " + versionText_);
  window.SetBounds(200, 200, 1000, 700);
  window.SetFontName("courier");
  // SaveSettings ends the program and does not return, so closing the window goes no further than
  // this handler.
  window.SetCloseHandler([this] { SaveSettings(); });

  BuildEditor();
  BuildMainMenu();

  state_ = ToolState();
  openDialog_ = gx::FileDialog();
  saveDialog_ = gx::FileDialog();
  LoadSettings();

  window.ShowModal();
}

// Start-up leaves the editor read-only, which makes the SAVE commands refuse until NEW or OPEN
// makes it writable.
void Tool::BuildEditor() {
  gx::Editor& editor = runtime_.TheEditor();
  ToolMenus& m = menus_;
  // The entries are recomputed at each opening, as selection, clipboard and undo state change
  // without telling the menu.
  m.popup.onOpen = [this] { UpdateEditMenu(); };
  editor.SetPopupMenu(&m.popup);

  m.undo.SetOnClick([&editor](gx::MenuItem&) { editor.Undo(); });
  m.cut.SetOnClick([&editor](gx::MenuItem&) { editor.Cut(); });
  m.copy.SetOnClick([&editor](gx::MenuItem&) { editor.Copy(); });
  m.paste.SetOnClick([&editor](gx::MenuItem&) { editor.Paste(); });
  // A key-down alone, as the editor deletes on it.
  m.del.SetOnClick([&editor](gx::MenuItem&) { editor.DeleteKey(); });
  m.selectAll.SetOnClick([&editor](gx::MenuItem&) { editor.SelectAll(); });
  m.popup.items.clear();
  for (gx::MenuItem* item : {&m.undo, &m.popupSeparator1, &m.copy, &m.cut, &m.del, &m.paste,
                             &m.popupSeparator2, &m.selectAll}) {
    m.popup.Add(*item);
  }

  editor.SetFont("courier", 10);
  editor.SetColor(kBlue);
  editor.SetReadOnly(true);
  editor.SetText(kStartUpText);
}

// Clicks on these entries go through MainMenuHandler, which finds the command by the entry's
// address. The separators are added to the menus without a command, so a click on one runs
// nothing. COMPILE sits on the bar itself and is a command like the others.
void Tool::BuildMainMenu() {
  ToolMenus& m = menus_;
  commands_.clear();
  auto command = [this](gx::MenuItem& item, std::function<After()> run) {
    commands_.emplace_back(&item, std::move(run));
    item.SetOnClick([this](gx::MenuItem& clicked) { MainMenuHandler(clicked); });
  };
  command(m.fileNew, [this] { return NewSource(); });
  command(m.fileOpen, [this] { return OpenSource(); });
  command(m.saveSource, [this] { return SaveSource(); });
  command(m.saveSourceAs, [this] { return SaveSourceAs(); });
  command(m.saveInclude, [this] { return SaveInclude(); });
  command(m.saveIncludeAs, [this] { return SaveIncludeAs(); });
  command(m.saveDisplay, [this] { return SaveCurrentDisplayAs(); });
  command(m.compile, [this] { return CompileCommand(); });
  command(m.declareOption, [this] { return ToggleDeclarationOption(); });
  command(m.showMonitoring, [this] { return ShowMonitoring(); });
  command(m.showTalvasCode, [this] { return ShowTalvasCode(); });
  command(m.showAsmCodes, [this] { return ShowAsmCodes(); });
  command(m.showOutputs, [this] { return ShowCompilatorOutputs(); });
  command(m.showInclude, [this] { return ShowIncludeFile(); });

  for (gx::MenuItem* item :
       {&m.fileNew, &m.fileOpen, &m.fileSeparator1, &m.saveSource, &m.saveSourceAs,
        &m.fileSeparator2, &m.saveInclude, &m.saveIncludeAs, &m.fileSeparator3, &m.saveDisplay}) {
    m.file.Add(*item);
  }
  m.options.Add(m.declareOption);
  for (gx::MenuItem* item :
       {&m.showMonitoring, &m.showTalvasCode, &m.showAsmCodes, &m.showOutputs, &m.showInclude}) {
    m.show.Add(*item);
  }
  runtime_.MainWindow().SetMenuBar({&m.file, &m.compile, &m.options, &m.show});
}

// Switches the four entries of the bar, not those below them. Show goes off before Options but
// comes on after it; the test of the command frame pins both orders.
void Tool::EnableMenuBar(bool enabled) {
  ToolMenus& m = menus_;
  if (enabled) {
    for (gx::MenuItem* item : {&m.file, &m.compile, &m.options, &m.show}) item->SetEnabled(true);
  } else {
    for (gx::MenuItem* item : {&m.file, &m.compile, &m.show, &m.options}) item->SetEnabled(false);
  }
}

// The bar is off while a command runs, so no second one can be started from it. Any result but
// EnableMenuBar leaves the bar as the command left it: a cancelled OPEN returns KeepMenus after
// asking for FailedDialog::RestoreMenus.
void Tool::MainMenuHandler(gx::MenuItem& item) {
  EnableMenuBar(false);
  After after = After::EnableMenuBar;
  for (auto& [menuItem, run] : commands_) {
    if (menuItem == &item) {
      after = run();
      break;
    }
  }
  if (after == After::EnableMenuBar) EnableMenuBar(true);
}

void Tool::UpdateEditMenu() {
  gx::Editor& editor = runtime_.TheEditor();
  ToolMenus& m = menus_;
  bool hasSelection = editor.SelectionLength() != 0;
  bool writable = !editor.ReadOnly();
  bool hasClipText = runtime_.ClipboardHasText();

  m.cut.SetEnabled(hasSelection && writable && hasClipText);
  m.paste.SetEnabled(writable && hasClipText);
  m.del.SetEnabled(hasSelection && writable);
  m.copy.SetEnabled(hasSelection);
  m.selectAll.SetEnabled(true);
  m.undo.SetEnabled(editor.CanUndo());

  // Read-only text hides the editing entries instead of greying them. Copy, Select All and both
  // separators stay.
  for (gx::MenuItem* item : {&m.undo, &m.cut, &m.paste, &m.del}) item->SetVisible(writable);
  for (gx::MenuItem* item : {&m.copy, &m.selectAll, &m.popupSeparator1, &m.popupSeparator2}) {
    item->SetVisible(true);
  }
}

// The tool lives here for the whole modal run, since the window and menu handlers hold its
// address.
int RunMorwick(gx::Runtime& runtime) {
  Tool tool(runtime);
  tool.StartTool();
  return 0;
}

}  // namespace morwick
