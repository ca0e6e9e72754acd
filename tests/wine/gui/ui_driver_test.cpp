// The UI driver tested on its own test window: what it reads must match what the window was
// built with, and what it presses must reach the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"

namespace gxui {
namespace {

using gxtest::WineSession;
using Path = std::vector<std::string>;

// These tests drive one running uitestwin.exe through a shared UiClient and compare what the
// driver reports with fixed expectations. Most steps click a menu item and then wait for the text
// the window puts into its editor, because a click returns before its command has run. The tests
// build on each other in declaration order: the editor is read-only until one of them makes it
// writable, file dialogs remember the last file, and the final test ends the program.
const char kCaption[] = "uitestwin  V1.0";

// The client is static because gtest builds a new fixture object for each test, while the program
// must live through the whole suite.
class UiDriverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Start does not wait for the window; the first test does that with WaitWindow.
    client = new UiClient(kCaption);
    client->Start({WineSession::Get().Win32Bin() + "/uitestwin.exe"});
  }
  static void TearDownTestSuite() {
    // Deleting the client also destroys the BackgroundProgram it holds, even when the closing test
    // failed or was filtered out.
    delete client;
    client = nullptr;
  }
  static UiClient* client;
};
UiClient* UiDriverTest::client = nullptr;

TEST_F(UiDriverTest, FindsWindowAndReadsMenuTree) {
  WindowInfo window = client->WaitWindow();
  ASSERT_TRUE(window.found) << client->Program().Stderr();
  EXPECT_EQ(window.caption, kCaption);
  // Position and size are those of the outer rectangle, frame and menu bar included.
  EXPECT_EQ(window.left, 120);
  EXPECT_EQ(window.top, 130);
  EXPECT_EQ(window.width, 640);
  EXPECT_EQ(window.height, 480);
  EXPECT_FALSE(SaveScreenshot("uitestwin_started").empty());
  EditorState start = client->Editor();
  EXPECT_TRUE(start.readOnly);
  EXPECT_EQ(start.color, "0xFF0000");  // blue as a COLORREF
  EXPECT_EQ(start.fontName, "Courier New");
  EXPECT_EQ(start.fontSize, 10);

  std::vector<MenuEntry> bar = client->MenuBar();
  // Captions come back verbatim, with ampersands and padding, and a click path must spell them the
  // same way.
  EXPECT_EQ(Captions(bar), (Path{"&File", "    &Go  ", "&Options", "O&ff"}));
  ASSERT_EQ(bar.size(), 4u);
  EXPECT_EQ(Captions(bar[0].items), (Path{"&Open   text", "&Save   text", "--------------", "",
                                          "&Grayed", "&Ask", "&Tell"}));
  // The row of dashes is an ordinary item with a text; the entry after it has no caption and is
  // the real separator.
  EXPECT_EQ(bar[0].items[2].kind, "item");
  EXPECT_EQ(bar[0].items[3].kind, "separator");
  EXPECT_FALSE(bar[0].items[4].enabled);
  EXPECT_TRUE(bar[0].items[5].enabled);
  EXPECT_EQ(bar[1].kind, "item");
  EXPECT_FALSE(bar[3].enabled);
  const MenuEntry* deep = FindMenu(bar, {"&Options", "&More", "&Deep item"});
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->id, 109);
  EXPECT_EQ(FindMenu(bar, {"&Options", "&Nothing"}), nullptr);
}

TEST_F(UiDriverTest, ClicksReachTheWindowAndDisabledItemsAreRefused) {
  ASSERT_TRUE(client->Click({"    &Go  "}));
  EXPECT_TRUE(client->WaitEditorText("go"));
  ASSERT_TRUE(client->Click({"&Options", "&More", "&Deep item"}));
  EXPECT_TRUE(client->WaitEditorText("deep"));

  const Path check = {"&Options", "&Check me"};
  // The menu is read anew for each check, since an entry only holds the state at the time of
  // reading. The entry found belongs to the temporary vector, so it is used within the same
  // expression.
  EXPECT_FALSE(FindMenu(client->MenuBar(), check)->checked);
  ASSERT_TRUE(client->Click(check));
  EXPECT_TRUE(FindMenu(client->MenuBar(), check)->checked);
  ASSERT_TRUE(client->Click(check));
  EXPECT_FALSE(FindMenu(client->MenuBar(), check)->checked);

  // The paths cover a grayed item, an item below a disabled top-level entry, a caption that does
  // not exist, a popup that has no command of its own, and a path that goes on past a plain item.
  struct Refusal {
    Path path;
    int exitCode;
  } refusals[] = {{{"&File", "&Grayed"}, 3},
                  {{"O&ff", "&Unreachable"}, 3},
                  {{"&File", "&Missing"}, 3},
                  {{"&Options", "&More"}, 3},
                  {{"&File", "&Ask", "x"}, 3}};
  for (const Refusal& refusal : refusals) {
    // Run is used in place of Click because the exit code and the error text are checked, not just
    // success.
    DriverReply reply = client->Run("click", refusal.path);
    EXPECT_EQ(reply.exitCode, refusal.exitCode) << refusal.path.back() << ": " << reply.out;
    EXPECT_FALSE(reply.Error().empty());
  }
  EXPECT_TRUE(client->WaitEditorText("deep"));  // nothing refused ran
}

TEST_F(UiDriverTest, ReadsAndWritesTheEditor) {
  // The leading and the doubled line ends show that no empty line gets lost: each "\n" sent must
  // come back as "\r\n" in rawText and as "\n" in text. Setting the text works although the editor
  // is read-only.
  ASSERT_TRUE(client->SetEditorText("\n first line\n\n second"));
  EditorState start = client->Editor();
  ASSERT_TRUE(start.found);
  EXPECT_EQ(start.text, "\n first line\n\n second");
  EXPECT_EQ(start.rawText, "\r\n first line\r\n\r\n second");
  EXPECT_TRUE(start.readOnly);

  // Typing goes through the keyboard path, so a read-only editor keeps its text.
  ASSERT_TRUE(client->TypeText("typed"));
  // Only the text matters here, so the colour query is left out.
  EXPECT_EQ(client->Editor(false).text, start.text);

  // From here on the editor stays writable for the later tests. Emptying it first makes the typed
  // text the whole content.
  ASSERT_TRUE(client->Click({"&Options", "&Writable"}));
  ASSERT_TRUE(client->SetEditorText(""));
  // The line end is typed as a Return key, while the backslash and the tab check that escaping
  // brings them through the command line unchanged.
  ASSERT_TRUE(client->TypeText("ab\ncd\\e\tf"));
  EditorState typed = client->Editor();
  EXPECT_FALSE(typed.readOnly);
  EXPECT_EQ(typed.text, "ab\ncd\\e\tf");

  ASSERT_TRUE(client->Click({"&Options", "&Red"}));
  // A COLORREF keeps red in its lowest byte, so pure red is 0x0000FF and the blue seen at the
  // start is 0xFF0000.
  EXPECT_EQ(client->Editor().color, "0x0000FF");
}

TEST_F(UiDriverTest, AnswersMessageBoxes) {
  // Each case names the item that opens the box, the button to press, what the box must show and
  // the editor text that proves which answer arrived.
  struct Case {
    Path item;
    std::string button, title, text, result;
    std::vector<std::string> buttons;
  } cases[] = {
      {{"&File", "&Ask"},
       "no",
       "Question",
       "Replace the text?\n\nReally",
       "ask:no",
       {"6:&Yes", "7:&No"}},
      {{"&File", "&Ask"},
       "yes",
       "Question",
       "Replace the text?\n\nReally",
       "ask:yes",
       {"6:&Yes", "7:&No"}},
      {{"&File", "&Tell"}, "ok", "uitestwin", "Told you", "tell:done", {"1:OK"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(client->Click(c.item));
    MessageBoxInfo shown = client->WaitMessageBox();
    ASSERT_TRUE(shown.found) << client->Windows();
    EXPECT_EQ(shown.title, c.title);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.buttons, c.buttons);
    // The menu bar can still be read while the box holds the window's thread.
    EXPECT_EQ(client->MenuBar().size(), 4u);
    EXPECT_FALSE(client->Close());  // the box has disabled the window
    if (c.button == "ok") {
      // The refused press must leave the box up, because the Answer below still needs it.
      EXPECT_EQ(client->Run("answer", {"yes"}).exitCode, 3);  // a button the box lacks
    }
    EXPECT_TRUE(client->Answer(c.button).found);
    EXPECT_TRUE(client->WaitEditorText(c.result));
  }
}

TEST_F(UiDriverTest, FillsInAndCancelsFileDialogs) {
  std::string dir = gxtest::MakeTempDir("files");
  gxtest::WriteFileBytes(dir + "/old.txt", "old");
  std::string oldPath = WineSession::WindowsPath(dir + "/old.txt");

  ASSERT_TRUE(client->Click({"&File", "&Open   text"}));
  FileDialogInfo open = client->WaitFileDialog("Pick a text");
  ASSERT_TRUE(open.found) << client->Windows();
  EXPECT_EQ(open.filters, (std::vector<std::string>{"Text files (*.txt)", "All files"}));
  // The index counts from 1, so 2 selects "All files".
  EXPECT_EQ(open.filterIndex, 2);
  EXPECT_FALSE(open.folder.empty());
  // The miss is expected, so a short timeout saves waiting the full ten seconds; the usual value
  // is restored right after.
  client->SetTimeout(1);
  EXPECT_FALSE(client->WaitFileDialog("Another title").found);
  client->SetTimeout(10);
  FileChoice opened = client->ChooseFile("Pick a text", oldPath);
  EXPECT_TRUE(opened.closed);
  EXPECT_TRUE(client->WaitEditorText("open:" + oldPath));

  ASSERT_TRUE(client->Click({"&File", "&Open   text"}));
  EXPECT_TRUE(client->CancelFileDialog("Pick a text"));
  EXPECT_TRUE(client->WaitEditorText("open:cancel"));

  // Saving over a file: the overwrite prompt comes up over the dialog; No keeps the dialog.
  ASSERT_TRUE(client->Click({"&File", "&Save   text"}));
  FileDialogInfo save = client->WaitFileDialog("Store the text");
  EXPECT_EQ(save.name, "old.txt");  // the name the last dialog left
  EXPECT_EQ(save.folder, WineSession::WindowsPath(dir));
  FileChoice over = client->ChooseFile("Store the text", oldPath);
  ASSERT_TRUE(over.done);
  // The path names an existing file, so pressing OK brings up a prompt and the dialog remains
  // behind it.
  EXPECT_FALSE(over.closed);
  EXPECT_EQ(over.prompt.title, "Store the text");
  EXPECT_NE(over.prompt.text.find("exists"), std::string::npos) << over.prompt.text;
  EXPECT_TRUE(client->Answer("no").found);
  EXPECT_EQ(gxtest::ReadFileBytes(dir + "/old.txt"), "old");
  // Answering No left the dialog open, so the name is entered again without another menu click.
  FileChoice again = client->ChooseFile("Store the text", oldPath);
  ASSERT_FALSE(again.prompt.title.empty());
  EXPECT_TRUE(client->Answer("yes").found);
  EXPECT_TRUE(client->WaitEditorText("save:" + oldPath));
  EXPECT_EQ(gxtest::ReadFileBytes(dir + "/old.txt"), "saved");

  std::string newPath = WineSession::WindowsPath(dir + "/new.txt");
  ASSERT_TRUE(client->Click({"&File", "&Save   text"}));
  // Nothing exists under this name, so no prompt comes up and the dialog closes at once.
  EXPECT_TRUE(client->ChooseFile("Store the text", newPath).closed);
  EXPECT_TRUE(client->WaitEditorText("save:" + newPath));
}

TEST_F(UiDriverTest, ReadsAndUsesTheContextMenu) {
  // Without a key the menu is read and closed again, so nothing is chosen.
  std::vector<MenuEntry> shown = client->Popup();
  EXPECT_EQ(Captions(shown), (Path{"&Copy", "", "Cu&t", "Select &All"}));
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_FALSE(shown[2].enabled);
  // The key is the mnemonic of "Select &All".
  client->Popup("a");
  EXPECT_TRUE(client->WaitEditorText("popup:all"));
}

TEST_F(UiDriverTest, ClosingEndsTheProgram) {
  // Has to stay the last test, as the program is gone afterwards. The exit code 7 shows that it
  // ended by itself through its normal way out.
  ASSERT_TRUE(client->Close());
  EXPECT_EQ(client->Program().Wait(20), 7);
  client->SetTimeout(0.5);
  EXPECT_FALSE(client->WaitWindow().found);
}

}  // namespace
}  // namespace gxui
