// The library's functions and statements for the files, the folders and the input: rows of
// kRows, each with its function. Rows whose name starts with '#' belong to statements with a
// syntax of their own (Open, Print #, Line Input ...); no program can call them by name.
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <vector>

#include "basic/input_fields.h"
#include "basic/library.h"
#include "basic/run_state.h"

namespace gxbasic {
namespace {

constexpr std::int64_t kLongMax = 2147483647;

RunState& State(LibraryCall& call) { return *call.state(); }
FileTable& Files(LibraryCall& call) { return call.state()->files; }

std::int32_t FitLong(LibraryCall& call, std::int64_t value, const char* what) {
  if (value > kLongMax) {
    call.Fail(ErrorNumber::Overflow, std::string("overflow: ") + what + " " +
                                         std::to_string(value) + " does not fit a Long");
  }
  return std::int32_t(value);
}

// ---- files by number ----
void Open(LibraryCall& call) {
  std::int32_t mode = call.Long(0);
  if (mode < 0 || mode > 3) call.Fail("damaged bytecode: an Open mode of " + std::to_string(mode));
  Files(call).Open(call.String(0), FileMode(mode), call.Long(1));
}
void Close(LibraryCall& call) { Files(call).Close(call.Long(0)); }
void CloseAll(LibraryCall& call) { Files(call).CloseAll(); }
void FreeFile(LibraryCall& call) { call.ReturnLong(Files(call).FreeNumber()); }
void PrintToFile(LibraryCall& call) { Files(call).Write(call.Long(0), call.String(0)); }
void LineInputFile(LibraryCall& call) { Files(call).ReadLine(call.Long(0), call.StringResult()); }
void InputFieldFile(LibraryCall& call) { Files(call).ReadField(call.Long(0), call.StringResult()); }
void InputBytes(LibraryCall& call) {
  call.ReturnString(Files(call).ReadBytes(call.Long(1), call.Long(0)));
}
void Eof(LibraryCall& call) {
  bool atEnd = call.Long(0) == 0 ? call.platform()->InputAtEnd() : Files(call).AtEnd(call.Long(0));
  call.ReturnLong(atEnd ? -1 : 0);
}
void Lof(LibraryCall& call) {
  call.ReturnLong(FitLong(call, Files(call).Length(call.Long(0)), "the length"));
}
void SeekPosition(LibraryCall& call) {
  call.ReturnLong(FitLong(call, Files(call).NextPosition(call.Long(0)), "the position"));
}
void SeekTo(LibraryCall& call) { Files(call).SeekTo(call.Long(0), call.Long(1)); }

// Binary: a Long as 4 bytes, little-endian, a Short as 2, a Double as its 8 bytes, a Byte as 1.
std::string LittleEndian(std::uint64_t bits, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(char((bits >> (8 * i)) & 0xFF));
  return out;
}
std::uint64_t FromLittleEndian(const std::string& bytes) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bits |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return bits;
}
void PutLong(LibraryCall& call) {
  Files(call).Put(call.Long(0), call.Long(1), LittleEndian(std::uint32_t(call.Long(2)), 4));
}
void PutShort(LibraryCall& call) {
  Files(call).Put(call.Long(0), call.Long(1), LittleEndian(std::uint32_t(call.Long(2)), 2));
}
void PutByte(LibraryCall& call) {
  Files(call).Put(call.Long(0), call.Long(1), LittleEndian(std::uint32_t(call.Long(2)), 1));
}
void PutDouble(LibraryCall& call) {
  double value = call.Double(2);  // numeric arguments count together: number, position, value
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Files(call).Put(call.Long(0), call.Long(1), LittleEndian(bits, 8));
}
void PutString(LibraryCall& call) { Files(call).Put(call.Long(0), call.Long(1), call.String(0)); }
std::string GetBytes(LibraryCall& call, std::size_t count) {
  std::string bytes;
  Files(call).Get(call.Long(0), call.Long(1), count, bytes);
  return bytes;
}
void GetLong(LibraryCall& call) {
  call.ReturnLong(std::int32_t(std::uint32_t(FromLittleEndian(GetBytes(call, 4)))));
}
void GetShort(LibraryCall& call) {
  call.ReturnLong(std::int16_t(std::uint16_t(FromLittleEndian(GetBytes(call, 2)))));
}
void GetByte(LibraryCall& call) {
  call.ReturnLong(std::int32_t(FromLittleEndian(GetBytes(call, 1))));
}
void GetDouble(LibraryCall& call) {
  std::uint64_t bits = FromLittleEndian(GetBytes(call, 8));
  double value;
  std::memcpy(&value, &bits, sizeof value);
  call.ReturnDouble(value);
}
// A String reads as many bytes as it holds now.
void GetString(LibraryCall& call) { call.ReturnString(GetBytes(call, call.String(0).size())); }

// ---- files and folders by name ----
void Kill(LibraryCall& call) { State(call).disk.Kill(call.String(0)); }
void Rename(LibraryCall& call) { State(call).disk.Rename(call.String(0), call.String(1)); }
void MkDir(LibraryCall& call) { State(call).disk.MakeFolder(call.String(0)); }
void RmDir(LibraryCall& call) { State(call).disk.RemoveFolder(call.String(0)); }
void ChDir(LibraryCall& call) { State(call).disk.ChangeDirectory(call.String(0)); }
void FileExists(LibraryCall& call) {
  call.ReturnLong(State(call).disk.FileExists(call.String(0)) ? -1 : 0);
}
void DirExists(LibraryCall& call) {
  call.ReturnLong(State(call).disk.DirectoryExists(call.String(0)) ? -1 : 0);
}
void FileLen(LibraryCall& call) {
  call.ReturnLong(FitLong(call, State(call).disk.FileLength(call.String(0)), "the length"));
}
void DirFirst(LibraryCall& call) { call.ReturnString(State(call).disk.FirstMatch(call.String(0))); }
void DirNext(LibraryCall& call) { call.ReturnString(State(call).disk.NextMatch()); }
void CurDir(LibraryCall& call) { call.ReturnString(State(call).disk.CurrentDirectory()); }

// ---- the console and input boxes ----
[[noreturn]] void InputEnded(LibraryCall& call) {
  call.Fail(ErrorNumber::InputPastEnd, "input past the end of the standard input");
}

// One line of input: from an input box in a windowed program (Cancel gives ""), else the
// prompt on the output and a line of standard input.
std::string AskLine(LibraryCall& call, const std::string& prompt) {
  Platform& platform = *call.platform();
  std::string line;
  if (platform.AsksInBox()) {
    if (!platform.AskInBox(prompt, std::string(), std::string(), line)) line.clear();
    return line;
  }
  if (!prompt.empty()) platform.Print(prompt);
  if (!platform.ReadInputLine(line)) InputEnded(call);
  return line;
}

void ConsoleLineInput(LibraryCall& call) { call.ReturnString(AskLine(call, call.String(0))); }

// Input: the first variable of a statement starts a new line (the fields left of the last one
// are dropped); the others take the line's next fields, asking for more lines when it has none.
void ConsoleInputField(LibraryCall& call) {
  std::deque<std::string>& fields = State(call).inputFields;
  bool first = call.Long(0) != 0;
  if (first) fields.clear();
  while (fields.empty()) {
    std::string line = AskLine(call, first ? call.String(0) : std::string());
    first = false;
    std::vector<std::string> parsed = SplitInputFields(line);
    fields.insert(fields.end(), parsed.begin(), parsed.end());
  }
  call.ReturnString(std::move(fields.front()));
  fields.pop_front();
}

// InputBox$(prompt [, title [, default]]): a box in a windowed program; in a console program the
// prompt and a line of input, an empty line giving the default and the end of the input "".
void AskWithBox(LibraryCall& call, const std::string& title, const std::string& initialText) {
  Platform& platform = *call.platform();
  std::string answer;
  if (platform.AsksInBox()) {
    if (!platform.AskInBox(call.String(0), title, initialText, answer)) answer.clear();
  } else {
    platform.Print(call.String(0));
    if (!platform.ReadInputLine(answer))
      answer.clear();
    else if (answer.empty())
      answer = initialText;
  }
  call.ReturnString(std::move(answer));
}
void InputBox1(LibraryCall& call) { AskWithBox(call, std::string(), std::string()); }
void InputBox2(LibraryCall& call) { AskWithBox(call, call.String(1), std::string()); }
void InputBox3(LibraryCall& call) { AskWithBox(call, call.String(1), call.String(2)); }

const LibraryFunction kRows[] = {
    {"#open", LibraryResult::None, "SLL", Open, false},
    {"#close", LibraryResult::None, "L", Close, false},
    {"#closeall", LibraryResult::None, "", CloseAll, false},
    {"#print", LibraryResult::None, "LS", PrintToFile, false},
    {"#lineinput", LibraryResult::String, "L", LineInputFile, false},
    {"#inputfield", LibraryResult::String, "L", InputFieldFile, false},
    {"#seek", LibraryResult::None, "LL", SeekTo, false},
    {"#putlong", LibraryResult::None, "LLL", PutLong, false},
    {"#putshort", LibraryResult::None, "LLL", PutShort, false},
    {"#putbyte", LibraryResult::None, "LLL", PutByte, false},
    {"#putdouble", LibraryResult::None, "LLD", PutDouble, false},
    {"#putstring", LibraryResult::None, "LLS", PutString, false},
    {"#getlong", LibraryResult::Long, "LL", GetLong, false},
    {"#getshort", LibraryResult::Long, "LL", GetShort, false},
    {"#getbyte", LibraryResult::Long, "LL", GetByte, false},
    {"#getdouble", LibraryResult::Double, "LL", GetDouble, false},
    {"#getstring", LibraryResult::String, "LLS", GetString, false},
    {"#name", LibraryResult::None, "SS", Rename, false},
    {"#consolelineinput", LibraryResult::String, "S", ConsoleLineInput, false},
    {"#consoleinputfield", LibraryResult::String, "SL", ConsoleInputField, false},
    {"freefile", LibraryResult::Long, "", FreeFile, false},
    {"eof", LibraryResult::Long, "L", Eof, false},
    {"lof", LibraryResult::Long, "L", Lof, false},
    {"seek", LibraryResult::Long, "L", SeekPosition, false},
    {"input", LibraryResult::String, "LL", InputBytes, false},
    {"kill", LibraryResult::None, "S", Kill, false},
    {"mkdir", LibraryResult::None, "S", MkDir, false},
    {"rmdir", LibraryResult::None, "S", RmDir, false},
    {"chdir", LibraryResult::None, "S", ChDir, false},
    {"fileexists", LibraryResult::Long, "S", FileExists, false},
    {"direxists", LibraryResult::Long, "S", DirExists, false},
    {"filelen", LibraryResult::Long, "S", FileLen, false},
    {"dir", LibraryResult::String, "S", DirFirst, false},
    {"dir", LibraryResult::String, "", DirNext, false},
    {"curdir", LibraryResult::String, "", CurDir, false},
    {"inputbox", LibraryResult::String, "S", InputBox1, false},
    {"inputbox", LibraryResult::String, "SS", InputBox2, false},
    {"inputbox", LibraryResult::String, "SSS", InputBox3, false},
};

}  // namespace

LibraryArea FileLibrary() { return {kRows, std::size(kRows)}; }

}  // namespace gxbasic
