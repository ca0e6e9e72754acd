// The virtual machine: runs bytecode with a flat slot stack and an explicit call stack, so a
// deep BASIC recursion never deepens the C++ stack.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "basic/basic.h"
#include "basic/bytecode.h"
#include "basic/data_object.h"
#include "basic/library.h"
#include "basic/run_state.h"
#include "basic/runtime_error.h"
#include "basic/split_join.h"
#include "basic/text_functions.h"
#include "runtime/component/exit_status.h"

namespace gxbasic {
namespace {

// An array or record variable's slot holds a handle (index + 1 into the machine's objects, 0 for
// none), never a pointer, so no slot content can make the machine touch memory it does not own.

template <typename T>
T LoadRaw(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
template <typename T>
void StoreRaw(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

struct Frame {
  const Instruction* returnTo = nullptr;
  std::int32_t numberBase = 0;
  std::int32_t stringBase = 0;
  std::size_t arrayMark = 0;
  bool callerResumesNext = false;  // the caller's On Error, restored when the call returns
};

// What a call needs of its procedure, without the name and the table's indirections.
struct Callee {
  const Instruction* entry;
  std::int32_t numberSlots, numberParams, stringSlots, stringParams;
  ResultKind resultKind;
};

// Unwinds the interpreter to the statement that made the native call or served the event after
// a callback or an event Sub ended the program (End or a runtime error, kept in the machine's
// ending). Deliberately no RuntimeError: no handler of the program may take it for one.
struct ProgramEnding {};

class Machine : public CallbackTarget, public WindowProgram::EventRunner {
 public:
  Machine(const CompiledProgram& program, Platform& platform,
          const std::vector<std::string>& arguments, const RunLimits& limits)
      : program_(program),
        platform_(platform),
        arguments_(arguments),
        jumpLimit_(limits.jumps),
        jumpsLeft_(limits.jumps > 0 ? limits.jumps + 1 : UINT64_MAX),
        timeLimited_(limits.seconds > 0),
        seconds_(limits.seconds),
        deadline_(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(timeLimited_ ? limits.seconds : 0))),
        arrayLimit_(limits.arrayBytes > 0 ? limits.arrayBytes : kMaxArrayMemoryBytes),
        bound_(program.natives.size(), nullptr) {
    for (const LibraryImport& import : program.library)
      library_.push_back(FindLibraryFunction(import.name, import.params));
    memory_.limit = arrayLimit_;
  }

  ~Machine() override {
    platform_.DetachCallbacks();
    if (state_) state_->window.reset();
    std::free(numbers_);
  }

  std::uint32_t RunCallback(int procedure, const std::uint32_t* args) override;
  void RefuseCallback(const std::string& why) override;

  void RunEvent(int procedure, const std::uint32_t* args) override {
    RunCallback(procedure, args);
    // An event Sub that ended the program ends the serving of events too.
    if (ending_.pending && state_->window) state_->window->Desktop().MainWindow().Hide();
  }

  int Run() {
    if (timeLimited_) checkAt_ = jumpsLeft_ > 256 ? jumpsLeft_ - 256 : 0;
    std::int64_t deepest = 0, deepestStrings = 0;
    for (std::size_t i = 1; i < program_.procedures.size(); ++i) {
      deepest = std::max<std::int64_t>(deepest, program_.procedures[i].numberSlots);
      deepestStrings = std::max<std::int64_t>(deepestStrings, program_.procedures[i].stringSlots);
    }
    // Room for the deepest nesting of the largest frame, but within what a 32-bit process can
    // spare: a program of huge frames meets the limit as an error at the call that passes it.
    auto stackRoom = [](std::int64_t frame) {
      return std::min<std::size_t>(std::size_t(frame) * std::size_t(kMaxCallDepth + 1),
                                   kMaxStackSlots);
    };
    capacity_ = std::size_t(program_.procedures[0].numberSlots) + stackRoom(deepest) + 1;
    stringCapacity_ = std::size_t(program_.procedures[0].stringSlots) +
                      std::min(stackRoom(deepestStrings), kMaxStackStringSlots) + 1;
    // calloc hands out lazily zeroed pages, so the reserve costs only what is used.
    numbers_ = static_cast<Slot*>(std::calloc(capacity_, sizeof(Slot)));
    if (!numbers_) return Report(program_.code.data(), "out of memory for the call stack");
    strings_.resize(std::size_t(program_.procedures[0].stringSlots) + 1);
    frames_.resize(kMaxCallDepth + 1);
    for (const ProcedureInfo& info : program_.procedures) {
      callees_.push_back(Callee{program_.code.data() + info.entry, info.numberSlots,
                                info.numberParams, info.stringSlots, info.stringParams,
                                info.resultKind});
    }
    state_ = std::make_unique<RunState>(platform_);
    state_->program = &program_;
    state_->events = this;
    const Instruction* start = program_.code.data();
    const Instruction* failedAt = start;
    int code = 1;
    while (true) {
      RuntimeError error;
      try {
        code = Execute(start, failedAt);
        break;
      } catch (const ProgramEnding&) {
        code = ending_.isError ? 1 : ending_.code;
        if (ending_.isError) platform_.ReportRuntimeError(ending_.report);
        break;
      } catch (RuntimeError& raised) {
        error = std::move(raised);
      } catch (const std::bad_alloc&) {
        error = RuntimeError{std::int32_t(ErrorNumber::OutOfMemory), "out of memory", false};
      } catch (const std::length_error&) {
        error = RuntimeError{std::int32_t(ErrorNumber::OutOfMemory),
                             "out of memory: a string grew too long", false};
      }
      start = Recover(error, failedAt);
      if (!start) {
        code = Report(failedAt, error.message);
        break;
      }
    }
    // Files still open are closed and their data written, after a runtime error too; what
    // cannot be written is an error of the statement that ended the run.
    try {
      state_->files.CloseAll();
    } catch (const RuntimeError& error) {
      code = Report(failedAt, error.message);
    }
    return code;
  }

 private:
  int Report(const Instruction* at, const std::string& message) {
    platform_.ReportRuntimeError(ErrorLine(at, message));
    return gx::kExitRuntimeError;
  }

  // "FILE:LINE: runtime error: MESSAGE" for the statement of instruction at.
  std::string ErrorLine(const Instruction* at, const std::string& message) const {
    std::size_t index = std::size_t(at - program_.code.data());
    std::string where = "?";
    int line = 0;
    if (index < program_.lines.size()) {
      const SourceLine& source = program_.lines[index];
      if (std::size_t(source.file) < program_.files.size())
        where = program_.files[std::size_t(source.file)];
      line = source.line;
    }
    return where + ":" + std::to_string(line) + ": runtime error: " + message;
  }

  // A callback or event Sub ended the program: the first ending counts.
  void EndFromCallback(bool isError, int code, std::string report) {
    if (ending_.pending) return;
    ending_ = Ending{true, isError, code, std::move(report)};
  }
  // After anything that may have run callbacks or event Subs.
  void LeaveIfEnding() const {
    if (ending_.pending) throw ProgramEnding{};
  }

  // The frame a callback or event Sub gets starts above every live slot of the running one.
  void AllowReentry(const Instruction* at, std::int32_t numberTop, std::int32_t stringTop) {
    reentry_ = Reentry{at, numberTop, stringTop};
  }

  // Where the program goes on after an error: after the statement that raised it, in the
  // innermost procedure on the call stack that has On Error Resume Next (an error in a procedure
  // that handles none counts as the error of the statement that called it). Null when nothing
  // handles it.
  // A callback's procedure is a floor: frames below it belong to the code that called back, and no
  // handler reaches past it; at the floor the frame starts at floorNumbers, floorStrings.
  const Instruction* Recover(const RuntimeError& error, const Instruction* failedAt,
                             std::size_t floor = 0, std::int32_t floorNumbers = 0,
                             std::int32_t floorStrings = 0) {
    if (error.fatal) return nullptr;
    const Instruction* at = failedAt;
    std::size_t depth = std::size_t(depth_);
    bool handled = resumeNext_;
    while (!handled && depth > floor) {
      at = frames_[depth - 1].returnTo - 1;
      handled = frames_[depth - 1].callerResumesNext;
      --depth;
    }
    if (!handled) return nullptr;
    std::size_t index = std::size_t(at - program_.code.data());
    if (index >= program_.lines.size() || program_.lines[index].resume < 0) return nullptr;
    while (std::size_t(depth_) > depth) {
      const Frame& frame = frames_[std::size_t(--depth_)];
      if (arrays_.size() > frame.arrayMark) arrays_.resize(frame.arrayMark);
    }
    resumeNext_ = true;
    if (std::size_t(depth_) == floor) {
      numberBase_ = floorNumbers;
      stringBase_ = floorStrings;
    } else {
      const Frame& caller = frames_[std::size_t(depth_ - 1)];
      const Instruction* call = caller.returnTo - 1;
      numberBase_ = caller.numberBase + call->b;
      stringBase_ = caller.stringBase + call->c;
    }
    errorNumber_ = error.number;
    errorText_ = error.message;
    return program_.code.data() + program_.lines[index].resume;
  }

  void SetErr(std::int32_t number) {
    errorNumber_ = number;
    errorText_ = number == 0 ? std::string() : ErrorMessageFor(number);
  }

  [[noreturn]] static void RaiseStatement(std::int32_t number, const std::string& message) {
    if (number < 1 || number > 65535) {
      Raise(ErrorNumber::InvalidArgument,
            "Error " + std::to_string(number) + " is outside 1 to 65535");
    }
    RaiseNumberedError(number, message);
  }

  [[noreturn]] static void Raise(ErrorNumber number, std::string message) {
    RaiseError(number, std::move(message));
  }

  // The element's offset; the checks every access makes stay inline, their messages do not.
  __attribute__((always_inline)) std::uint32_t ElementOffset(const DataObject* array,
                                                             std::int32_t index, ValueType type) {
    if (__builtin_expect(array != nullptr && array->kind == std::uint8_t(type), 1)) {
      std::uint32_t offset = std::uint32_t(index) - std::uint32_t(array->linearLow);
      if (__builtin_expect(offset < array->linearCount, 1)) return offset;
    }
    ElementFault(array, index, type);
  }

  [[noreturn]] __attribute__((noinline)) static void ElementFault(const DataObject* array,
                                                                  std::int32_t index,
                                                                  ValueType type) {
    if (!array)
      Raise(ErrorNumber::IndexOutOfBounds, "an array is used before its declaration has run");
    if (array->kind != std::uint8_t(type)) {
      RaiseFatalError("damaged bytecode: an element of " + array->info->name +
                      " is read as another type");
    }
    array->RefuseIndex(index);
  }

  DataObject* ArrayAt(const Slot& slot) const {
    std::uint32_t handle = std::uint32_t(slot.l);
    return handle - 1u < arrays_.size() ? arrays_[handle - 1u].get() : nullptr;
  }

  DataObject* Object(const Slot& slot) const {
    DataObject* object = ArrayAt(slot);
    if (!object) RaiseUndeclared();
    return object;
  }

  // The failures of the access paths stay out of line, so the paths keep their registers.
  [[noreturn]] static __attribute__((noinline, cold)) void RaiseOutside(const DataObject* object) {
    RaiseFatalError("damaged bytecode: a position outside " + object->info->name);
  }
  [[noreturn]] static __attribute__((noinline, cold)) void RaiseUndeclared() {
    Raise(ErrorNumber::IndexOutOfBounds, "an array is used before its declaration has run");
  }
  // Byte position pos + size must lie inside the object's bytes.
  static unsigned char* BytesAt(DataObject* object, std::uint64_t pos, std::size_t size) {
    if (pos + size > object->bytes) RaiseOutside(object);
    return object->data + pos;
  }
  static std::string& StringAt(DataObject* object, std::uint64_t pos) {
    if (pos >= object->strings.size()) RaiseOutside(object);
    return object->strings[std::size_t(pos)];
  }
  // A String * N: its bytes up to the first 0.
  static void ReadFixed(const unsigned char* at, std::int32_t length, std::string& out) {
    const void* zero = std::memchr(at, 0, std::size_t(length));
    std::size_t n =
        zero ? std::size_t(static_cast<const unsigned char*>(zero) - at) : std::size_t(length);
    out.assign(reinterpret_cast<const char*>(at), n);
  }
  // Stored text is cut to N bytes or padded with byte 0.
  static void WriteFixed(unsigned char* at, std::int32_t length, const std::string& text) {
    std::size_t n = std::min(text.size(), std::size_t(length));
    std::memcpy(at, text.data(), n);
    std::memset(at + n, 0, std::size_t(length) - n);
  }

  DataObject* NewArray(Slot& slot, const ArrayInfo& info, int depth) {
    DataObject* existing = ArrayAt(slot);
    if (existing && existing->info == &info && existing->depth == depth) {
      Charge(std::uint64_t(existing->total) / 64);
      existing->Reset();  // the declaration ran again: a fresh start
      return existing;
    }
    arrays_.push_back(std::make_unique<DataObject>(info, platform_, depth, memory_));
    slot.l = std::int32_t(arrays_.size());
    return arrays_.back().get();
  }

  // The slot a reference names when it names no object: a numeric or a String slot.
  Slot& ReferencedNumber(const Slot* reference) {
    std::uint32_t at = std::uint32_t(reference[1].l);
    if (at >= capacity_) RaiseFatalError("damaged bytecode: a reference outside the stack");
    return numbers_[at];
  }
  std::string& ReferencedString(const Slot* reference) {
    std::uint32_t at = std::uint32_t(reference[2].l);
    if (at >= strings_.size()) RaiseFatalError("damaged bytecode: a reference outside the stack");
    return strings_[at];
  }

  // what + name says what was tried; the text is built only when it is refused, since a native
  // call asks this every time.
  void RequireNative(const char* what, const std::string& name = std::string()) {
    if (!platform_.NativeCallsAvailable()) {
      Raise(ErrorNumber::CannotBind,
            what + name + " needs native calls, which need 32-bit Windows");
    }
  }

  static std::int32_t Address(const void* pointer) {
    return std::int32_t(std::uint32_t(reinterpret_cast<std::uintptr_t>(pointer)));
  }

  void CallNative(const Instruction* at, Slot* numbers, std::string* strings) {
    const int index = at->a;
    const NativeInfo& info = program_.natives[std::size_t(index)];
    // The common path builds no text and touches no heap: a call into an include's machine code
    // should cost little more than the call itself.
    RequireNative("calling ", info.name);
    if (!bound_[std::size_t(index)]) {
      std::string whyNot;
      bound_[std::size_t(index)] = platform_.BindNative(info.library, info.symbol, whyNot);
      if (!bound_[std::size_t(index)]) {
        Raise(ErrorNumber::CannotBind, "cannot bind " + info.symbol + " in " + info.library +
                                           (whyNot.empty() ? "" : ": " + whyNot));
      }
    }
    constexpr std::size_t kInlineArguments = 16;
    std::uint32_t inlineArgs[kInlineArguments];
    std::vector<std::uint32_t> manyArgs;
    std::uint32_t* args = inlineArgs;
    if (info.params.size() > kInlineArguments) {
      manyArgs.resize(info.params.size());
      args = manyArgs.data();
    }
    // Strings go as zero-terminated copies that live through the call; the callee may write
    // into them without touching the program's own strings.
    std::vector<std::string> copies;
    int numberIndex = 1, stringIndex = 0, count = 0;
    for (ValueType type : info.params) {
      if (type == ValueType::String) {
        if (copies.empty()) copies.reserve(info.params.size());
        copies.push_back(strings[stringIndex++]);
        args[count++] = std::uint32_t(reinterpret_cast<std::uintptr_t>(copies.back().c_str()));
      } else {
        args[count++] = std::uint32_t(numbers[numberIndex++].l);
      }
    }
    // Callbacks during the call get frames above its arguments.
    AllowReentry(at, std::int32_t(numbers - numbers_) + count + 1,
                 std::int32_t(strings - strings_.data()) + count);
    NativeCallOutcome outcome = platform_.CallNative(bound_[std::size_t(index)], args, count);
    reentry_ = Reentry{};
    LeaveIfEnding();
    switch (outcome.status) {
      case NativeCallOutcome::Status::Ok:
        numbers[0].l = std::int32_t(outcome.value);
        return;
      case NativeCallOutcome::Status::StackUnbalanced:
        Raise(
            ErrorNumber::UnbalancedStack,
            info.name + " left the stack unbalanced: its declaration does not match the function");
      case NativeCallOutcome::Status::Fault: {
        char code[16];
        std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(outcome.exceptionCode));
        RaiseFatalError(info.name + " faulted (exception code &H" + code + ")");
      }
    }
  }

  static std::int32_t CheckedCount(std::int32_t n, const char* function) {
    if (n < 0)
      Raise(ErrorNumber::InvalidArgument,
            std::string(function) + " count " + std::to_string(n) + " is negative");
    return n;
  }

  [[noreturn]] __attribute__((noinline)) void CallRefused(std::int32_t procedure, bool tooDeep) {
    const std::string& name = program_.procedures[std::size_t(procedure)].name;
    if (tooDeep) {
      Raise(ErrorNumber::CallsTooDeep,
            "more than " + std::to_string(kMaxCallDepth) + " nested calls (calling " + name + ")");
    }
    Raise(ErrorNumber::OutOfMemory, "out of memory for the call stack (calling " + name + ")");
  }

  // A host's bounds on the run, not the program's errors: no handler may go on after them. Called
  // when the jumps left reach the next checkpoint: 0, or every 256 jumps under a time limit.
  __attribute__((noinline)) void CheckRunLimits() {
    if (jumpsLeft_ == 0) {
      RaiseFatalError("the program ran past its limit of " + std::to_string(jumpLimit_) +
                      " jumps and calls");
    }
    if (timeLimited_ && std::chrono::steady_clock::now() >= deadline_) {
      RaiseFatalError("the program ran past its time limit of " + FormatDouble(seconds_) +
                      " seconds");
    }
    checkAt_ = timeLimited_ && jumpsLeft_ > 256 ? jumpsLeft_ - 256 : 0;
  }
  // Work as many jumps would take: a call that clears a large frame, a large array filled again.
  void Charge(std::uint64_t jumps) {
    jumpsLeft_ = jumpsLeft_ > jumps ? jumpsLeft_ - jumps : 0;
    if (jumpsLeft_ <= checkAt_) CheckRunLimits();
  }

  int Execute(const Instruction* start, const Instruction*& failedAt);
  // The callback entry of a procedure, made at its first AddressOf.
  std::int32_t AddressOf(int procedure);
  // A library function, which may serve events (and so run the program's Subs) inside.
  void CallLibrary(const Instruction* at, std::int32_t numberBase, std::int32_t stringBase);

  const CompiledProgram& program_;
  Platform& platform_;
  const std::vector<std::string>& arguments_;
  Slot* numbers_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t stringCapacity_ = 0;  // what strings_ may grow to
  std::vector<std::string> strings_;
  std::vector<Frame> frames_;  // [0, depth_) are the calls in progress
  int depth_ = 0;
  std::vector<Callee> callees_;  // per procedure, what a call needs
  const std::uint64_t jumpLimit_;
  // Kept across the restarts after a handled error, so On Error cannot undo the limit.
  std::uint64_t jumpsLeft_;
  std::uint64_t checkAt_ = 0;  // CheckRunLimits runs when jumpsLeft_ comes down to it
  const bool timeLimited_;
  const double seconds_;
  const std::chrono::steady_clock::time_point deadline_;
  const std::size_t arrayLimit_;
  // Charged by the arrays alive, before them: they give it back.
  MemoryAccount memory_;
  std::vector<std::unique_ptr<DataObject>> arrays_;
  std::vector<void*> bound_;
  std::vector<const LibraryFunction*> library_;
  std::unique_ptr<RunState> state_;
  // The frame Execute starts in: the top level, or where Recover goes on.
  std::int32_t numberBase_ = 0, stringBase_ = 0;
  bool resumeNext_ = false;  // On Error Resume Next in the running procedure
  std::int32_t errorNumber_ = 0;
  std::string errorText_;

  // Where a callback or event Sub may start its frame, and the instruction whose statement an
  // error before its first instruction names; at null no re-entry is expected.
  struct Reentry {
    const Instruction* at = nullptr;
    std::int32_t numberTop = 0, stringTop = 0;
  } reentry_;
  struct Ending {
    bool pending = false;
    bool isError = false;
    int code = 0;
    std::string report;  // the error line, for an error
  } ending_;
  bool endReached_ = false;  // End ran (in a callback its Execute returns like a Return)
  int endCode_ = 0;
  // A callback's frame returns here: Halt leaves its Execute.
  const Instruction returnToHost_{Op::Halt, 0, 0, 0};
  std::vector<void*> callbacks_;                               // per procedure, made once
  std::vector<std::int32_t> libraryNumbers_, libraryStrings_;  // slots per import
};

std::uint32_t Machine::RunCallback(int procedure, const std::uint32_t* args) {
  if (ending_.pending || !reentry_.at) return 0;
  const Reentry outer = reentry_;
  const ProcedureInfo& callee = program_.procedures[std::size_t(procedure)];
  const int depth = depth_;
  const std::size_t arrayMark = arrays_.size();
  const std::int32_t outerNumberBase = numberBase_, outerStringBase = stringBase_;
  const bool outerResumeNext = resumeNext_;
  const Instruction* failedAt = outer.at;
  std::uint32_t value = 0;
  try {
    if (depth >= kMaxCallDepth) {
      Raise(ErrorNumber::CallsTooDeep, "more than " + std::to_string(kMaxCallDepth) +
                                           " nested calls (calling " + callee.name + ")");
    }
    std::int32_t numberBase = outer.numberTop, stringBase = outer.stringTop;
    if (std::size_t(numberBase) + std::size_t(callee.numberSlots) > capacity_) {
      Raise(ErrorNumber::OutOfMemory,
            "out of memory for the call stack (calling " + callee.name + ")");
    }
    std::size_t stringsNeeded = std::size_t(stringBase) + std::size_t(callee.stringSlots) + 1;
    if (strings_.size() < stringsNeeded)
      strings_.resize(std::max(stringsNeeded, strings_.size() * 2));
    Slot* N = numbers_ + numberBase;
    for (Slot *slot = N, *end = N + callee.numberSlots; slot < end; ++slot) slot->d = 0;
    std::string* S = strings_.data() + stringBase;
    for (std::int32_t i = 0; i < callee.stringSlots; ++i) S[i].clear();
    // Long parameters only: the compiler refuses AddressOf of any other procedure.
    std::int32_t first = callee.resultKind == ResultKind::Number ? 1 : 0;
    for (std::int32_t i = first; i < callee.numberParams; ++i)
      N[i].l = std::int32_t(args[i - first]);
    Frame& frame = frames_[std::size_t(depth)];
    frame.returnTo = &returnToHost_;
    frame.numberBase = 0;
    frame.stringBase = 0;
    frame.arrayMark = arrayMark;
    frame.callerResumesNext = false;
    depth_ = depth + 1;
    resumeNext_ = false;
    numberBase_ = numberBase;
    stringBase_ = stringBase;
    // On Error of the callback's procedure (and of what it calls) handles errors inside it.
    const Instruction* start = program_.code.data() + callee.entry;
    while (true) {
      try {
        Execute(start, failedAt);
        break;
      } catch (RuntimeError& raised) {
        start = Recover(raised, failedAt, std::size_t(depth) + 1, numberBase, stringBase);
        if (!start) throw;
      }
    }
    if (endReached_) {
      EndFromCallback(false, endCode_, std::string());
    } else if (callee.resultKind == ResultKind::Number) {
      value = std::uint32_t(numbers_[numberBase].l);
    }
  } catch (const ProgramEnding&) {
  } catch (const RuntimeError& error) {
    // No handler reaches across the native code in between: the error ends the program.
    EndFromCallback(true, 1, ErrorLine(failedAt, error.message));
  } catch (const std::bad_alloc&) {
    EndFromCallback(true, 1, ErrorLine(failedAt, "out of memory"));
  } catch (const std::length_error&) {
    EndFromCallback(true, 1, ErrorLine(failedAt, "out of memory: a string grew too long"));
  }
  if (ending_.pending) {
    depth_ = depth;
    if (arrays_.size() > arrayMark) arrays_.resize(arrayMark);
  }
  reentry_ = outer;
  numberBase_ = outerNumberBase;
  stringBase_ = outerStringBase;
  resumeNext_ = outerResumeNext;
  return ending_.pending ? 0 : value;
}

void Machine::RefuseCallback(const std::string& why) {
  if (reentry_.at) EndFromCallback(true, 1, ErrorLine(reentry_.at, why));
}

std::int32_t Machine::AddressOf(int procedure) {
  RequireNative("AddressOf");
  if (callbacks_.empty()) callbacks_.assign(program_.procedures.size(), nullptr);
  void*& entry = callbacks_[std::size_t(procedure)];
  if (!entry) {
    const ProcedureInfo& info = program_.procedures[std::size_t(procedure)];
    int count = info.numberParams - (info.resultKind == ResultKind::Number ? 1 : 0);
    std::string whyNot;
    entry = platform_.CreateCallback(*this, procedure, count, info.name, whyNot);
    if (!entry) Raise(ErrorNumber::CannotBind, "AddressOf " + info.name + " failed: " + whyNot);
  }
  return Address(entry);
}

void Machine::CallLibrary(const Instruction* at, std::int32_t numberBase, std::int32_t stringBase) {
  std::size_t index = std::size_t(at->a);
  const LibraryFunction* function = library_[index];
  if (!function)
    RaiseFatalError("this runtime lacks the library function " + program_.library[index].name);
  if (libraryNumbers_.empty() && !library_.empty()) {
    for (const LibraryFunction* each : library_) {
      libraryNumbers_.push_back(each ? LibraryNumberSlots(*each) : 0);
      libraryStrings_.push_back(each ? LibraryStringSlots(*each) : 0);
    }
  }
  const Reentry outer = reentry_;
  AllowReentry(at, numberBase + at->b + libraryNumbers_[index],
               stringBase + at->c + libraryStrings_[index]);
  LibraryCall call(*function, &platform_, arguments_, numbers_ + numberBase + at->b,
                   strings_.data() + stringBase + at->c, state_.get());
  struct Restore {
    Reentry& reentry;
    Reentry outer;
    ~Restore() { reentry = outer; }
  } restore{reentry_, outer};
  function->run(call);
  LeaveIfEnding();
}

// GCC would turn the clearing of a call's few locals into a call of memset.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
int Machine::Execute(const Instruction* start, const Instruction*& failedAt) {
  static void* const labels[] = {
#define GX_LABEL(name, ...) &&L_##name,
      GX_INSTRUCTIONS(GX_LABEL)
#undef GX_LABEL
  };
  const Instruction* const code = program_.code.data();
  const Instruction* pc = start;
  Slot* const globals = numbers_;
  std::int32_t numberBase = numberBase_, stringBase = stringBase_;
  Slot* N = numbers_ + numberBase;
  std::string* S = strings_.data() + stringBase;
  int depth = depth_;
  const double* doubles = program_.doubles.data();

#define DISPATCH() goto* labels[static_cast<int>(pc->op)]
#define NEXT()  \
  do {          \
    ++pc;       \
    DISPATCH(); \
  } while (0)
// Every loop and every recursion takes a jump, so counting them bounds a run.
#define JUMP(target)                \
  do {                              \
    if (--jumpsLeft_ <= checkAt_) { \
      failedAt = pc;                \
      CheckRunLimits();             \
    }                               \
    pc = code + (target);           \
    DISPATCH();                     \
  } while (0)
// Whatever may raise records where, so the error names the line.
#define MAYFAIL() (failedAt = pc)

  DISPATCH();

L_Halt:
  MAYFAIL();
  return gx::kExitSuccess;
L_EndProgram:
  MAYFAIL();
  endReached_ = true;
  endCode_ = N[pc->a].l;
  return endCode_;
L_LoadLong:
  N[pc->a].l = pc->b;
  NEXT();
L_LoadDouble:
  N[pc->a].d = doubles[pc->b];
  NEXT();
L_LoadString:
  MAYFAIL();
  S[pc->a] = program_.strings[std::size_t(pc->b)];
  NEXT();
L_MoveNumber:
  N[pc->a] = N[pc->b];
  NEXT();
L_MoveString:
  MAYFAIL();
  S[pc->a] = S[pc->b];
  NEXT();
L_GetGlobalNumber:
  N[pc->a] = globals[pc->b];
  NEXT();
L_SetGlobalNumber:
  globals[pc->a] = N[pc->b];
  NEXT();
L_GetGlobalString:
  MAYFAIL();
  S[pc->a] = strings_[std::size_t(pc->b)];
  NEXT();
L_SetGlobalString:
  MAYFAIL();
  strings_[std::size_t(pc->a)] = S[pc->b];
  NEXT();
L_AddGlobalLongK:
  globals[pc->a].l = std::int32_t(std::uint32_t(globals[pc->a].l) + std::uint32_t(pc->b));
  NEXT();
L_LongToDouble:
  N[pc->a].d = N[pc->b].l;
  NEXT();
L_DoubleToLong : {
  std::int32_t value;
  if (!RoundToLong(N[pc->b].d, value)) {
    MAYFAIL();
    Raise(ErrorNumber::Overflow, "overflow: " + FormatDouble(N[pc->b].d) + " does not fit a Long");
  }
  N[pc->a].l = value;
  NEXT();
}
L_MaskByte:
  N[pc->a].l = N[pc->b].l & 0xFF;
  NEXT();
L_AddLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) + std::uint32_t(N[pc->c].l));
  NEXT();
L_SubLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) - std::uint32_t(N[pc->c].l));
  NEXT();
L_MulLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) * std::uint32_t(N[pc->c].l));
  NEXT();
L_DivLong : {
  std::int32_t divisor = N[pc->c].l;
  if (divisor == 0) {
    MAYFAIL();
    Raise(ErrorNumber::DivisionByZero, "division by zero");
  }
  std::int32_t dividend = N[pc->b].l;
  N[pc->a].l = divisor == -1 ? std::int32_t(0u - std::uint32_t(dividend)) : dividend / divisor;
  NEXT();
}
L_ModLong : {
  std::int32_t divisor = N[pc->c].l;
  if (divisor == 0) {
    MAYFAIL();
    Raise(ErrorNumber::DivisionByZero, "division by zero");
  }
  N[pc->a].l = divisor == -1 ? 0 : N[pc->b].l % divisor;
  NEXT();
}
L_AddLongK:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) + std::uint32_t(pc->c));
  NEXT();
L_SubLongK:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) - std::uint32_t(pc->c));
  NEXT();
L_MulLongK:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) * std::uint32_t(pc->c));
  NEXT();
L_DivLongK:
  N[pc->a].l = pc->c == -1 ? std::int32_t(0u - std::uint32_t(N[pc->b].l)) : N[pc->b].l / pc->c;
  NEXT();
L_ModLongK:
  N[pc->a].l = pc->c == -1 ? 0 : N[pc->b].l % pc->c;
  NEXT();
L_AndLong:
  N[pc->a].l = N[pc->b].l & N[pc->c].l;
  NEXT();
L_OrLong:
  N[pc->a].l = N[pc->b].l | N[pc->c].l;
  NEXT();
L_XorLong:
  N[pc->a].l = N[pc->b].l ^ N[pc->c].l;
  NEXT();
L_SplitInto:
  MAYFAIL();
  N[pc->a].l = SplitIntoArray(S[pc->b], S[pc->b + 1], *Object(N[pc->c]));
  NEXT();
L_JoinParts:
  MAYFAIL();
  S[pc->a] = JoinArray(*Object(N[pc->b]), S[pc->c]);
  NEXT();
L_ShlLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) << (std::uint32_t(N[pc->c].l) & 31u));
  NEXT();
L_ShrLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) >> (std::uint32_t(N[pc->c].l) & 31u));
  NEXT();
L_NegLong:
  N[pc->a].l = std::int32_t(0u - std::uint32_t(N[pc->b].l));
  NEXT();
L_NotLong:
  N[pc->a].l = ~N[pc->b].l;
  NEXT();
L_AddDouble:
  N[pc->a].d = N[pc->b].d + N[pc->c].d;
  NEXT();
L_SubDouble:
  N[pc->a].d = N[pc->b].d - N[pc->c].d;
  NEXT();
L_MulDouble:
  N[pc->a].d = N[pc->b].d * N[pc->c].d;
  NEXT();
L_DivDouble:
  N[pc->a].d = N[pc->b].d / N[pc->c].d;
  NEXT();
L_PowDouble:
  N[pc->a].d = std::pow(N[pc->b].d, N[pc->c].d);
  NEXT();
L_AddDoubleK:
  N[pc->a].d = N[pc->b].d + doubles[pc->c];
  NEXT();
L_SubDoubleK:
  N[pc->a].d = N[pc->b].d - doubles[pc->c];
  NEXT();
L_MulDoubleK:
  N[pc->a].d = N[pc->b].d * doubles[pc->c];
  NEXT();
L_DivDoubleK:
  N[pc->a].d = N[pc->b].d / doubles[pc->c];
  NEXT();
L_SubDoubleKR:
  N[pc->a].d = doubles[pc->c] - N[pc->b].d;
  NEXT();
L_DivDoubleKR:
  N[pc->a].d = doubles[pc->c] / N[pc->b].d;
  NEXT();
L_NegDouble:
  N[pc->a].d = -N[pc->b].d;
  NEXT();
#define GX_COMPARE(name, field, op)                                    \
  L_##name : N[pc->a].l = (N[pc->b].field op N[pc->c].field) ? -1 : 0; \
  NEXT();
  GX_COMPARE(EqLong, l, ==)
  GX_COMPARE(NeLong, l, !=)
  GX_COMPARE(LtLong, l, <)
  GX_COMPARE(LeLong, l, <=)
  GX_COMPARE(EqDouble, d, ==)
  GX_COMPARE(NeDouble, d, !=)
  GX_COMPARE(LtDouble, d, <)
  GX_COMPARE(LeDouble, d, <=)
#undef GX_COMPARE
L_EqString:
  N[pc->a].l = S[pc->b] == S[pc->c] ? -1 : 0;
  NEXT();
L_NeString:
  N[pc->a].l = S[pc->b] != S[pc->c] ? -1 : 0;
  NEXT();
L_LtString:
  N[pc->a].l = S[pc->b].compare(S[pc->c]) < 0 ? -1 : 0;
  NEXT();
L_LeString:
  N[pc->a].l = S[pc->b].compare(S[pc->c]) <= 0 ? -1 : 0;
  NEXT();
L_Jump:
  JUMP(pc->a);
L_JumpIfZero:
  if (N[pc->a].l == 0) JUMP(pc->b);
  NEXT();
L_JumpIfNotZero:
  if (N[pc->a].l != 0) JUMP(pc->b);
  NEXT();
L_JumpIfZeroDouble:
  if (N[pc->a].d == 0) JUMP(pc->b);
  NEXT();
L_JumpIfNotZeroDouble:
  if (N[pc->a].d != 0) JUMP(pc->b);
  NEXT();
L_JumpUnlessLt:
  if (!(N[pc->a].l < N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessLe:
  if (!(N[pc->a].l <= N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessEq:
  if (!(N[pc->a].l == N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessNe:
  if (!(N[pc->a].l != N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessLtK:
  if (!(N[pc->a].l < pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessLeK:
  if (!(N[pc->a].l <= pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessGtK:
  if (!(N[pc->a].l > pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessGeK:
  if (!(N[pc->a].l >= pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessEqK:
  if (!(N[pc->a].l == pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessNeK:
  if (!(N[pc->a].l != pc->b)) JUMP(pc->c);
  NEXT();
#define GX_JUMP_IF(name, test)      \
  L_##name : if (test) JUMP(pc->c); \
  NEXT();
  GX_JUMP_IF(JumpIfLtDouble, N[pc->a].d < N[pc->b].d)
  GX_JUMP_IF(JumpIfLeDouble, N[pc->a].d <= N[pc->b].d)
  GX_JUMP_IF(JumpIfEqDouble, N[pc->a].d == N[pc->b].d)
  GX_JUMP_IF(JumpIfNeDouble, N[pc->a].d != N[pc->b].d)
  GX_JUMP_IF(JumpUnlessLtDouble, !(N[pc->a].d < N[pc->b].d))
  GX_JUMP_IF(JumpUnlessLeDouble, !(N[pc->a].d <= N[pc->b].d))
  GX_JUMP_IF(JumpUnlessEqDouble, !(N[pc->a].d == N[pc->b].d))
  GX_JUMP_IF(JumpUnlessNeDouble, !(N[pc->a].d != N[pc->b].d))
  GX_JUMP_IF(JumpIfLtDoubleK, N[pc->a].d < doubles[pc->b])
  GX_JUMP_IF(JumpIfLeDoubleK, N[pc->a].d <= doubles[pc->b])
  GX_JUMP_IF(JumpIfGtDoubleK, N[pc->a].d > doubles[pc->b])
  GX_JUMP_IF(JumpIfGeDoubleK, N[pc->a].d >= doubles[pc->b])
  GX_JUMP_IF(JumpIfEqDoubleK, N[pc->a].d == doubles[pc->b])
  GX_JUMP_IF(JumpIfNeDoubleK, N[pc->a].d != doubles[pc->b])
  GX_JUMP_IF(JumpUnlessLtDoubleK, !(N[pc->a].d < doubles[pc->b]))
  GX_JUMP_IF(JumpUnlessLeDoubleK, !(N[pc->a].d <= doubles[pc->b]))
  GX_JUMP_IF(JumpUnlessGtDoubleK, !(N[pc->a].d > doubles[pc->b]))
  GX_JUMP_IF(JumpUnlessGeDoubleK, !(N[pc->a].d >= doubles[pc->b]))
  GX_JUMP_IF(JumpUnlessEqDoubleK, !(N[pc->a].d == doubles[pc->b]))
  GX_JUMP_IF(JumpUnlessNeDoubleK, !(N[pc->a].d != doubles[pc->b]))
#undef GX_JUMP_IF
L_ForCheckLong:
  if (N[pc->a].l == 0) {
    MAYFAIL();
    Raise(ErrorNumber::InvalidArgument, "For with Step 0");
  }
  NEXT();
L_ForCheckDouble:
  if (N[pc->a].d == 0) {
    MAYFAIL();
    Raise(ErrorNumber::InvalidArgument, "For with Step 0");
  }
  NEXT();
L_ForTestLong : {
  std::int32_t step = N[pc->b + 1].l;
  if (step > 0 ? N[pc->a].l > N[pc->b].l : N[pc->a].l < N[pc->b].l) JUMP(pc->c);
  NEXT();
}
L_ForLoopLong : {
  std::int32_t step = N[pc->b + 1].l;
  std::int64_t next = std::int64_t(N[pc->a].l) + step;
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->a].l) + std::uint32_t(step));
  if (step > 0 ? next <= N[pc->b].l : next >= N[pc->b].l) JUMP(pc->c);
  NEXT();
}
L_ForLoopLongOne : {
  std::int32_t value = N[pc->a].l;
  N[pc->a].l = std::int32_t(std::uint32_t(value) + 1u);
  if (value < N[pc->b].l) JUMP(pc->c);
  NEXT();
}
L_ForTestDouble : {
  double step = N[pc->b + 1].d;
  if (step > 0 ? N[pc->a].d > N[pc->b].d : N[pc->a].d < N[pc->b].d) JUMP(pc->c);
  NEXT();
}
L_ForLoopDouble : {
  double step = N[pc->b + 1].d;
  N[pc->a].d += step;
  if (step > 0 ? N[pc->a].d <= N[pc->b].d : N[pc->a].d >= N[pc->b].d) JUMP(pc->c);
  NEXT();
}
L_Concat:
  MAYFAIL();
  if (pc->a == pc->b) {
    S[pc->a].append(S[pc->c]);
  } else if (pc->a == pc->c) {
    std::string joined;
    joined.reserve(S[pc->b].size() + S[pc->c].size());
    joined.append(S[pc->b]).append(S[pc->c]);
    S[pc->a].swap(joined);
  } else {
    S[pc->a].assign(S[pc->b]).append(S[pc->c]);
  }
  NEXT();
L_Append:
  MAYFAIL();
  S[pc->a].append(S[pc->b]);
  NEXT();
L_AppendGlobal:
  MAYFAIL();
  strings_[std::size_t(pc->a)].append(S[pc->b]);
  NEXT();
L_NewArray:
  MAYFAIL();
  NewArray(N[pc->a], program_.arrays[std::size_t(pc->b)], depth);
  NEXT();
// Element access: the array's handle in a frame slot or a global slot, the index in a frame slot.
#define GX_GET_ELEMENT(name, from, field, ctype, type)                                  \
  L_##name : {                                                                          \
    MAYFAIL();                                                                          \
    DataObject* array = ArrayAt(from[pc->b]);                                           \
    std::uint32_t offset = ElementOffset(array, N[pc->c].l, ValueType::type);           \
    N[pc->a].field = LoadRaw<ctype>(array->data + std::size_t(offset) * sizeof(ctype)); \
    NEXT();                                                                             \
  }
#define GX_SET_ELEMENT(name, from, field, ctype, type)                                         \
  L_##name : {                                                                                 \
    MAYFAIL();                                                                                 \
    DataObject* array = ArrayAt(from[pc->a]);                                                  \
    std::uint32_t offset = ElementOffset(array, N[pc->b].l, ValueType::type);                  \
    StoreRaw<ctype>(array->data + std::size_t(offset) * sizeof(ctype), ctype(N[pc->c].field)); \
    NEXT();                                                                                    \
  }
  GX_GET_ELEMENT(GetElementLong, N, l, std::int32_t, Long)
  GX_GET_ELEMENT(GetElementDouble, N, d, double, Double)
  GX_GET_ELEMENT(GetElementByte, N, l, std::uint8_t, Byte)
  GX_GET_ELEMENT(GetElementShort, N, l, std::int16_t, Short)
  GX_GET_ELEMENT(GetGlobalElementLong, globals, l, std::int32_t, Long)
  GX_GET_ELEMENT(GetGlobalElementDouble, globals, d, double, Double)
  GX_GET_ELEMENT(GetGlobalElementByte, globals, l, std::uint8_t, Byte)
  GX_GET_ELEMENT(GetGlobalElementShort, globals, l, std::int16_t, Short)
  GX_SET_ELEMENT(SetElementLong, N, l, std::int32_t, Long)
  GX_SET_ELEMENT(SetElementDouble, N, d, double, Double)
  GX_SET_ELEMENT(SetElementByte, N, l, std::uint8_t, Byte)
  GX_SET_ELEMENT(SetElementShort, N, l, std::int16_t, Short)
  GX_SET_ELEMENT(SetGlobalElementLong, globals, l, std::int32_t, Long)
  GX_SET_ELEMENT(SetGlobalElementDouble, globals, d, double, Double)
  GX_SET_ELEMENT(SetGlobalElementByte, globals, l, std::uint8_t, Byte)
  GX_SET_ELEMENT(SetGlobalElementShort, globals, l, std::int16_t, Short)
#undef GX_GET_ELEMENT
#undef GX_SET_ELEMENT
L_GetElementString : {
  MAYFAIL();
  DataObject* array = ArrayAt(N[pc->b]);
  std::uint32_t offset = ElementOffset(array, N[pc->c].l, ValueType::String);
  S[pc->a] = array->strings[offset];
  NEXT();
}
L_GetGlobalElementString : {
  MAYFAIL();
  DataObject* array = ArrayAt(globals[pc->b]);
  std::uint32_t offset = ElementOffset(array, N[pc->c].l, ValueType::String);
  S[pc->a] = array->strings[offset];
  NEXT();
}
L_SetElementString : {
  MAYFAIL();
  DataObject* array = ArrayAt(N[pc->a]);
  std::uint32_t offset = ElementOffset(array, N[pc->b].l, ValueType::String);
  array->strings[offset] = S[pc->c];
  NEXT();
}
L_SetGlobalElementString : {
  MAYFAIL();
  DataObject* array = ArrayAt(globals[pc->a]);
  std::uint32_t offset = ElementOffset(array, N[pc->b].l, ValueType::String);
  array->strings[offset] = S[pc->c];
  NEXT();
}
L_SetElementLongK : {
  MAYFAIL();
  DataObject* array = ArrayAt(N[pc->a]);
  std::uint32_t offset = ElementOffset(array, N[pc->b].l, ValueType::Long);
  StoreRaw<std::int32_t>(array->data + std::size_t(offset) * 4, pc->c);
  NEXT();
}
L_SetGlobalElementLongK : {
  MAYFAIL();
  DataObject* array = ArrayAt(globals[pc->a]);
  std::uint32_t offset = ElementOffset(array, N[pc->b].l, ValueType::Long);
  StoreRaw<std::int32_t>(array->data + std::size_t(offset) * 4, pc->c);
  NEXT();
}
#include "basic/machine_data.inc"
L_Call : {
  MAYFAIL();
  const Callee& callee = callees_[std::size_t(pc->a)];
  if (depth >= kMaxCallDepth) CallRefused(pc->a, true);
  const std::int32_t newNumberBase = numberBase + pc->b;
  const std::int32_t newStringBase = stringBase + pc->c;
  if (std::size_t(newNumberBase) + std::size_t(callee.numberSlots) > capacity_) {
    CallRefused(pc->a, false);
  }
  if (callee.stringSlots > 0) {
    std::size_t stringsNeeded = std::size_t(newStringBase) + std::size_t(callee.stringSlots) + 1;
    if (stringsNeeded > stringCapacity_) CallRefused(pc->a, false);
    if (strings_.size() < stringsNeeded)
      strings_.resize(std::min(std::max(stringsNeeded, strings_.size() * 2), stringCapacity_));
  }
  Frame& frame = frames_[std::size_t(depth++)];
  frame.returnTo = pc + 1;
  frame.numberBase = numberBase;
  frame.stringBase = stringBase;
  frame.arrayMark = arrays_.size();
  frame.callerResumesNext = resumeNext_;
  depth_ = depth;
  resumeNext_ = false;
  numberBase = newNumberBase;
  stringBase = newStringBase;
  N = numbers_ + numberBase;
  S = strings_.data() + stringBase;
  // Locals start at 0 and "": what a declaration that has not run yet leaves them.
  for (Slot *slot = N + callee.numberParams, *end = N + callee.numberSlots; slot < end; ++slot)
    slot->d = 0;
  for (std::int32_t i = callee.stringParams; i < callee.stringSlots; ++i) S[i].clear();
  if (callee.resultKind == ResultKind::Number) N[0].d = 0;
  if (callee.resultKind == ResultKind::String) S[0].clear();
  // A call clears its frame: a large one counts as the jumps that much work would take.
  const std::uint64_t work = 1 + (std::uint64_t(callee.numberSlots) + callee.stringSlots) / 64;
  Charge(work);
  pc = callee.entry;
  DISPATCH();
}
L_Return : {
  const Frame& frame = frames_[std::size_t(--depth)];
  pc = frame.returnTo;
  numberBase = frame.numberBase;
  stringBase = frame.stringBase;
  resumeNext_ = frame.callerResumesNext;
  depth_ = depth;
  if (arrays_.size() > frame.arrayMark) arrays_.resize(frame.arrayMark);
  N = numbers_ + numberBase;
  S = strings_.data() + stringBase;
  DISPATCH();
}
L_CallNative:
  MAYFAIL();
  CallNative(pc, N + pc->b, S + pc->c);
  // A callback may have grown the string stack.
  S = strings_.data() + stringBase;
  NEXT();
L_CallLibrary:
  MAYFAIL();
  CallLibrary(pc, numberBase, stringBase);
  // An event Sub run inside may have grown the string stack.
  S = strings_.data() + stringBase;
  NEXT();
L_AddressOf:
  MAYFAIL();
  N[pc->a].l = AddressOf(pc->b);
  NEXT();
L_PrintLong:
  platform_.Print(FormatLong(N[pc->a].l));
  NEXT();
L_PrintDouble:
  platform_.Print(FormatDouble(N[pc->a].d));
  NEXT();
L_PrintString:
  platform_.Print(S[pc->a]);
  NEXT();
L_PrintTab:
  platform_.Print("\t");
  NEXT();
L_PrintNewline:
  platform_.Print("\n");
  NEXT();
L_MsgBox:
  platform_.ShowMessage(S[pc->a], program_.title);
  NEXT();
L_Len:
  N[pc->a].l = std::int32_t(S[pc->b].size());
  NEXT();
L_Left : {
  MAYFAIL();
  std::int32_t n = CheckedCount(N[pc->c].l, "Left$");
  S[pc->a] = S[pc->b].substr(0, std::size_t(n));
  NEXT();
}
L_Right : {
  MAYFAIL();
  std::size_t n = std::size_t(CheckedCount(N[pc->c].l, "Right$"));
  const std::string& text = S[pc->b];
  S[pc->a] = n >= text.size() ? text : text.substr(text.size() - n);
  NEXT();
}
L_Mid2:
L_Mid3 : {
  MAYFAIL();
  std::int32_t start = N[pc->c].l;
  if (start < 1)
    Raise(ErrorNumber::InvalidArgument, "Mid$ start " + std::to_string(start) + " is less than 1");
  std::size_t count = std::string::npos;
  if (pc->op == Op::Mid3) count = std::size_t(CheckedCount(N[pc->c + 1].l, "Mid$"));
  const std::string& text = S[pc->b];
  S[pc->a] =
      std::size_t(start) > text.size() ? std::string() : text.substr(std::size_t(start) - 1, count);
  NEXT();
}
L_InStr2 : {
  std::size_t found = S[pc->b].find(S[pc->b + 1]);
  N[pc->a].l = found == std::string::npos ? 0 : std::int32_t(found + 1);
  NEXT();
}
L_InStr3 : {
  MAYFAIL();
  std::int32_t start = N[pc->c].l;
  if (start < 1)
    Raise(ErrorNumber::InvalidArgument, "InStr start " + std::to_string(start) + " is less than 1");
  std::size_t found = S[pc->b].find(S[pc->b + 1], std::size_t(start) - 1);
  N[pc->a].l = found == std::string::npos ? 0 : std::int32_t(found + 1);
  NEXT();
}
L_UCase:
  MAYFAIL();
  // No std::string may live in a block that NEXT() leaves: clang refuses the indirect goto.
  S[pc->a] = AsciiUpper(S[pc->b]);
  NEXT();
L_LCase:
  MAYFAIL();
  S[pc->a] = AsciiLower(S[pc->b]);
  NEXT();
L_Chr : {
  std::int32_t n = N[pc->b].l;
  if (n < 0 || n > 255) {
    MAYFAIL();
    Raise(ErrorNumber::InvalidArgument, "Chr$(" + std::to_string(n) + ") is outside 0 to 255");
  }
  S[pc->a].assign(1, char(n));
  NEXT();
}
L_Asc:
  if (S[pc->b].empty()) {
    MAYFAIL();
    Raise(ErrorNumber::InvalidArgument, "Asc of an empty string");
  }
  N[pc->a].l = static_cast<unsigned char>(S[pc->b][0]);
  NEXT();
L_StrLong:
  MAYFAIL();
  S[pc->a] = FormatLong(N[pc->b].l);
  NEXT();
L_StrDouble:
  MAYFAIL();
  S[pc->a] = FormatDouble(N[pc->b].d);
  NEXT();
L_Val:
  N[pc->a].d = ParseVal(S[pc->b]);
  NEXT();
L_AbsLong:
  N[pc->a].l = N[pc->b].l < 0 ? std::int32_t(0u - std::uint32_t(N[pc->b].l)) : N[pc->b].l;
  NEXT();
L_AbsDouble:
  N[pc->a].d = std::fabs(N[pc->b].d);
  NEXT();
L_SgnLong:
  N[pc->a].l = N[pc->b].l > 0 ? 1 : N[pc->b].l < 0 ? -1 : 0;
  NEXT();
L_SgnDouble:
  N[pc->a].l = N[pc->b].d > 0 ? 1 : N[pc->b].d < 0 ? -1 : 0;
  NEXT();
L_Floor:
  N[pc->a].d = std::floor(N[pc->b].d);
  NEXT();
L_Truncate:
  N[pc->a].d = std::trunc(N[pc->b].d);
  NEXT();
L_Sqr:
  if (N[pc->b].d < 0) {
    MAYFAIL();
    Raise(ErrorNumber::InvalidArgument,
          "Sqr of a negative number (" + FormatDouble(N[pc->b].d) + ")");
  }
  N[pc->a].d = std::sqrt(N[pc->b].d);
  NEXT();
L_VarPtrLocal:
  MAYFAIL();
  RequireNative("VarPtr");
  N[pc->a].l = Address(&N[pc->b]);
  NEXT();
L_VarPtrGlobal:
  MAYFAIL();
  RequireNative("VarPtr");
  N[pc->a].l = Address(&globals[pc->b]);
  NEXT();
L_VarPtrElement : {
  MAYFAIL();
  RequireNative("VarPtr");
  DataObject* array = ArrayAt(N[pc->b]);
  if (array && (array->kind == std::uint8_t(ValueType::String) || array->kind == kRecordKind))
    RaiseFatalError("damaged bytecode: VarPtr of a String");
  std::uint32_t offset =
      ElementOffset(array, N[pc->c].l, array ? ValueType(array->kind) : ValueType::Long);
  N[pc->a].l = Address(array->data + std::size_t(offset) * array->stride);
  NEXT();
}
L_OnError:
  resumeNext_ = pc->a != 0;
  NEXT();
L_GetErr:
  N[pc->a].l = errorNumber_;
  NEXT();
L_GetErrorText:
  MAYFAIL();
  S[pc->a] = errorText_;
  NEXT();
L_SetErr:
  MAYFAIL();
  SetErr(N[pc->a].l);
  NEXT();
L_ErrorMessage:
  MAYFAIL();
  S[pc->a] = ErrorMessageFor(N[pc->b].l);
  NEXT();
L_RaiseError:
  MAYFAIL();
  RaiseStatement(N[pc->a].l, pc->c ? S[pc->b] : std::string());
#undef DISPATCH
#undef NEXT
#undef JUMP
#undef MAYFAIL
}

}  // namespace

int RunProgram(const CompiledProgram& program, Platform& platform,
               const std::vector<std::string>& arguments) {
  return RunProgram(program, platform, arguments, RunLimits());
}

int RunProgram(const CompiledProgram& program, Platform& platform,
               const std::vector<std::string>& arguments, const RunLimits& limits) {
  Machine machine(program, platform, arguments, limits);
  return machine.Run();
}

}  // namespace gxbasic
