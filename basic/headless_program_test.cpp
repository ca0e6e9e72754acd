// The fixture that drives a windowed program from a test: the program on its own thread, the
// test's clicks run there in turn, and every way the program can end seen by the test.
#include "basic/testing/headless_program.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

const char kCounter[] =
    "DefMenu fileMenu = \"&File\", countItem = \"&Count\", quitItem = \"&Quit\"\n"
    "DefMenu failItem = \"&Fail\", askItem = \"&Ask\"\n"
    "DefInt clicks\n"
    "MenuAdd fileMenu, countItem, askItem, failItem, quitItem\n"
    "MenuBar fileMenu\n"
    "Sub countItem_Click()\n"
    "    clicks = clicks + 1\n"
    "    Window.Caption = \"clicks \" & Str$(clicks)\n"
    "End Sub\n"
    "Sub askItem_Click()\n"
    "    Window.Caption = OpenFileName$(\"Pick\", \"All|*.*\")\n"
    "End Sub\n"
    "Sub failItem_Click()\n"
    "    Error 5\n"
    "End Sub\n"
    "Sub quitItem_Click()\n"
    "    End 7\n"
    "End Sub\n"
    "Sub Window_Close()\n"
    "    If Confirm(\"Leave?\") Then Window.Close\n"
    "End Sub\n"
    "Window.Caption = \"started\"\n"
    "Window.Show\n"
    "Print \"after the window\"\n";

// runtime is declared before program because members are built in that order and destroyed in
// reverse: the program is handed a runtime that already exists and that outlives it.
struct Counter {
  Counter() : program(runtime, CompileText("t.gxb", kCounter), {"t.gxb"}) {}
  // The click is passed through Get so that it runs on the program's thread. The result is false
  // when no menu item has that path; if the click ends the program, the call throws instead of
  // returning.
  bool Click(const std::vector<std::string>& path) {
    return program.Get<bool>([&] { return runtime.MainWindow().ClickMenu(path); });
  }
  gx::HeadlessRuntime runtime;
  HeadlessProgram program;
};

TEST(HeadlessProgram, ClicksRunTheEventSubsInTurnWhileTheProgramWaits) {
  Counter t;
  t.program.Start();
  EXPECT_EQ(t.runtime.MainWindow().Caption(), "started");
  EXPECT_TRUE(t.program.Running());
  EXPECT_TRUE(t.Click({"&File", "&Count"}));
  EXPECT_TRUE(t.Click({"&File", "&Count"}));
  EXPECT_EQ(t.runtime.MainWindow().Caption(), "clicks 2");
  EXPECT_FALSE(t.Click({"&File", "&Nothing"}));
  EXPECT_TRUE(t.program.Running());
}

// Printed stays empty because End 7 leaves the program at once: control never comes back from
// Window.Show to the Print after it.
TEST(HeadlessProgram, EndInAnEventSubEndsTheProgramAsTheRuntimesEndDoes) {
  Counter t;
  t.program.Start();
  EXPECT_THROW(t.Click({"&File", "&Quit"}), gx::ProgramEnded);
  EXPECT_FALSE(t.program.Running());
  EXPECT_EQ(t.program.ExitCode(), 7);
  EXPECT_EQ(t.program.Platform().Printed(), "");
  // Nothing more can be done to an ended program.
  EXPECT_THROW(t.Click({"&File", "&Count"}), gx::ProgramEnded);
}

TEST(HeadlessProgram, ClosingTheWindowLetsTheProgramGoOnToItsEnd) {
  Counter t;
  // Answers are used up in the order given, so the first Close meets No and the second Yes. They
  // are queued before Start, ahead of any Confirm that could ask for them.
  t.runtime.AnswerConfirm(false);
  t.runtime.AnswerConfirm(true);
  t.program.Start();
  t.program.Do([&] { t.runtime.MainWindow().Close(); });  // No: the window stays
  EXPECT_TRUE(t.program.Running());
  // Yes lets Window.Show return, the last Print runs and the program reaches its end with code 0,
  // all before this Do is over, hence the exception.
  EXPECT_THROW(t.program.Do([&] { t.runtime.MainWindow().Close(); }), gx::ProgramEnded);
  EXPECT_EQ(t.program.ExitCode(), 0);
  EXPECT_EQ(t.program.Platform().Printed(), "after the window\n");
}

TEST(HeadlessProgram, ARuntimeErrorInAnEventSubComesBackWithItsLine) {
  Counter t;
  t.program.Start();
  // Caught by hand rather than with EXPECT_THROW because the message has to be searched for the
  // line of the failing statement.
  try {
    t.Click({"&File", "&Fail"});
    ADD_FAILURE() << "the error did not end the program";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("t.gxb:14: runtime error"), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(t.program.Running());
}

TEST(HeadlessProgram, WhatAnActionThrowsComesBackAndEndsTheProgram) {
  Counter t;
  t.program.Start();
  // No dialog answer scripted: the runtime throws inside the event Sub.
  EXPECT_THROW(t.Click({"&File", "&Ask"}), gx::ScriptExhausted);
  EXPECT_FALSE(t.program.Running());
  // The program has already ended, so Do answers with ProgramEnded and the action's own
  // logic_error is not what comes back.
  EXPECT_THROW(t.program.Do([] { throw std::logic_error("test's own"); }), gx::ProgramEnded);
}

// End 3 comes before any Window.Show, so there is no waiting program for Start to return to and
// Start itself throws.
TEST(HeadlessProgram, AProgramThatEndsBeforeItsWindowEndsTheStart) {
  gx::HeadlessRuntime runtime;
  HeadlessProgram program(runtime, CompileText("t.gxb", "Print \"batch\"\nEnd 3\n"), {"t.gxb"});
  EXPECT_THROW(program.Start(), gx::ProgramEnded);
  EXPECT_EQ(program.ExitCode(), 3);
  EXPECT_EQ(program.Platform().Printed(), "batch\n");
}

TEST(HeadlessProgram, TheFixtureEndsAProgramStillWaitingForTheUser) {
  gx::HeadlessRuntime runtime;
  {
    // The loop shows the window again after each close, so this program never ends by itself;
    // leaving the inner scope has to end it, while runtime lives on to be checked.
    HeadlessProgram program(runtime, CompileText("t.gxb", "Do\n    Window.Show\nLoop\n"),
                            {"t.gxb"});
    program.Start();
    EXPECT_TRUE(program.Running());
  }
  // The program's menus and handlers have left the runtime's window with it.
  EXPECT_FALSE(runtime.MainWindow().HasCloseHandler());
}

}  // namespace
}  // namespace gxbasic
