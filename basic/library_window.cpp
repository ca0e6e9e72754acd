// The library's functions and statements for the window, its editor and menus, the dialogs and
// the clipboard: one row per operation of the desktop table (ui_functions.cpp), each running the
// program's WindowProgram, made at the first of them.
#include <array>
#include <utility>

#include "basic/library.h"
#include "basic/run_state.h"
#include "basic/ui_functions.h"
#include "basic/window_program.h"

namespace gxbasic {
namespace {

WindowProgram& ProgramWindow(LibraryCall& call) {
  RunState* state = call.state();
  if (!state || !call.platform() || !state->program || !state->events)
    RaiseFatalError("the window is used outside a running program");
  if (!state->window) {
    gx::Runtime* desktop = call.platform()->Desktop();
    if (!desktop) {
      call.Fail(ErrorNumber::CannotBind,
                "the window, its editor and menus, the dialogs and the clipboard need Windows: "
                "there is no desktop here");
    }
    state->window = std::make_unique<WindowProgram>(*state->program, *desktop, *state->events);
  }
  return *state->window;
}

template <std::size_t F>
void RunOperation(LibraryCall& call) {
  UiOperands operands(call);
  ProgramWindow(call).Run(UiFunction(F), operands);
}

LibraryResult ResultOf(char letter) {
  return letter == 'S'   ? LibraryResult::String
         : letter == 'L' ? LibraryResult::Long
                         : LibraryResult::None;
}

template <std::size_t... F>
std::array<LibraryFunction, sizeof...(F)> MakeRows(std::index_sequence<F...>) {
  return {{LibraryFunction{UiSignatureOf(UiFunction(F)).library,
                           ResultOf(UiSignatureOf(UiFunction(F)).result),
                           UiSignatureOf(UiFunction(F)).params, &RunOperation<F>, false}...}};
}

}  // namespace

LibraryArea WindowLibrary() {
  static const auto rows = MakeRows(std::make_index_sequence<std::size_t(UiFunction::Count)>());
  return {rows.data(), rows.size()};
}

}  // namespace gxbasic
