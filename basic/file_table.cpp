/*
 * Keeps a program's open files in a table indexed by file number and buffers their bytes in both
 * directions. Reading and writing calls first look the file up through ForReading, ForWriting or
 * ForBinary, which raise the error for a bad number or mode. The first two also switch the buffers
 * between reading and writing. Reads then take bytes from buffer, which Fill reloads; writes
 * gather in pending until FlushWrites sends them. At most one of the two holds bytes at a time,
 * and position is the place the program sees, wherever the stream itself stands.
 */
#include "basic/file_table.h"

#include <cstring>

#include "basic/runtime_error.h"

namespace gxbasic {
namespace {

// Reads and writes go to the file in pieces this large.
constexpr std::size_t kChunk = 64 * 1024;

const char* ModeName(FileMode mode) {
  switch (mode) {
    case FileMode::Input:
      return "Input";
    case FileMode::Output:
      return "Output";
    case FileMode::Append:
      return "Append";
    case FileMode::Binary:
      return "Binary";
  }
  return "?";
}

}  // namespace

void RaiseFileFailure(gx::FileFailure failure, const std::string& what) {
  using gx::FileFailure;
  // No case needs a break, as RaiseError does not return.
  switch (failure) {
    // None can arrive here when a call failed but the stream gave no reason; it counts as a device
    // error.
    case FileFailure::None:
    case FileFailure::DeviceError:
      RaiseError(ErrorNumber::DeviceIoError, "device I/O error: " + what);
    case FileFailure::NotFound:
      RaiseError(ErrorNumber::FileNotFound, "file not found: " + what);
    case FileFailure::PathNotFound:
      RaiseError(ErrorNumber::PathNotFound, "path not found: " + what);
    case FileFailure::IsDirectory:
      RaiseError(ErrorNumber::PathFileAccessError,
                 "path or file access error: " + what + " is a folder");
    case FileFailure::AccessDenied:
      RaiseError(ErrorNumber::PermissionDenied, "permission denied: " + what);
    case FileFailure::AlreadyExists:
      RaiseError(ErrorNumber::FileAlreadyExists, "file already exists: " + what);
    case FileFailure::NotEmpty:
      RaiseError(ErrorNumber::PathFileAccessError,
                 "path or file access error: " + what + " is not empty");
    case FileFailure::DiskFull:
      RaiseError(ErrorNumber::DiskFull, "disk full: " + what);
    case FileFailure::BadName:
      RaiseError(ErrorNumber::PathFileAccessError, "path or file access error: " + what);
  }
  // Reached by a value outside the enum; a [[noreturn]] function must not run off its end.
  RaiseError(ErrorNumber::DeviceIoError, "device I/O error: " + what);
}

// While buffer is in use, the stream stands at the end of it, ahead of position by buffer.size() -
// offset. With 65536 bytes read from the start and 100 of them taken, position is 100 and the
// stream is at 65536.
struct FileTable::OpenFile {
  std::unique_ptr<gx::FileStream> stream;
  FileMode mode = FileMode::Input;
  std::string path;
  std::int64_t position = 0;  // of the next byte read or written, from 0
  // Bytes read ahead: buffer[offset] is the byte at position.
  std::string buffer;
  std::size_t offset = 0;
  // Bytes not yet written; they go at writeStart.
  std::string pending;
  // The value position had when the first byte went into an empty pending.
  std::int64_t writeStart = 0;
  // Whether the stream stands where the next read or write of the buffers goes.
  bool streamInPlace = true;
};

FileTable::FileTable(gx::FileSystem& files) : files_(files) {}

FileTable::~FileTable() {
  // An exception leaving a destructor would end the process, so a failed last write is dropped
  // here. Code that must know of it calls CloseAll first.
  try {
    CloseAll();
  } catch (const RuntimeError&) {
  }
}

// The reference holds until the number is closed. The range check must come first: 300 or -1 would
// index outside open_, which has slots 0 to 255, with slot 0 left empty.
FileTable::OpenFile& FileTable::Opened(std::int32_t number) {
  if (number < 1 || number > kHighestNumber) {
    RaiseError(ErrorNumber::BadFileNumber,
               "bad file number " + std::to_string(number) + " (1 to 255)");
  }
  if (!open_[number]) {
    RaiseError(ErrorNumber::BadFileNumber,
               "bad file number: file " + std::to_string(number) + " is not open");
  }
  return *open_[number];
}

FileTable::OpenFile& FileTable::ForReading(std::int32_t number) {
  OpenFile& file = Opened(number);
  if (file.mode != FileMode::Input && file.mode != FileMode::Binary) {
    RaiseError(ErrorNumber::BadFileMode, "bad file mode: file " + std::to_string(number) +
                                             " is open for " + ModeName(file.mode) +
                                             ", not for reading");
  }
  // A Binary file can have bytes pending. Writing them first lets the read see them and leaves the
  // stream at position.
  if (!file.pending.empty()) FlushWrites(file);
  return file;
}

FileTable::OpenFile& FileTable::ForWriting(std::int32_t number) {
  OpenFile& file = Opened(number);
  if (file.mode == FileMode::Input) {
    RaiseError(ErrorNumber::BadFileMode, "bad file mode: file " + std::to_string(number) +
                                             " is open for Input, not for writing");
  }
  // Bytes read ahead go even when all were taken: after the write they could be out of date, and
  // SeekTo would still serve them.
  if (file.offset < file.buffer.size() || !file.buffer.empty()) DropReadBuffer(file);
  return file;
}

FileTable::OpenFile& FileTable::ForBinary(std::int32_t number) {
  OpenFile& file = Opened(number);
  if (file.mode != FileMode::Binary) {
    RaiseError(ErrorNumber::BadFileMode, "bad file mode: Get and Put need Binary, file " +
                                             std::to_string(number) + " is open for " +
                                             ModeName(file.mode));
  }
  return file;
}

// The number is checked before the file system is asked, so a number in use leaves the file
// untouched. The table entry is set last, so a failed open leaves the number free.
void FileTable::Open(const std::string& path, FileMode mode, std::int32_t number) {
  if (number < 1 || number > kHighestNumber) {
    RaiseError(ErrorNumber::BadFileNumber,
               "bad file number " + std::to_string(number) + " (1 to 255)");
  }
  if (open_[number]) {
    RaiseError(ErrorNumber::FileAlreadyOpen,
               "file already open: number " + std::to_string(number) + " is in use");
  }
  gx::OpenMode how = mode == FileMode::Input    ? gx::OpenMode::Read
                     : mode == FileMode::Output ? gx::OpenMode::Create
                     : mode == FileMode::Append ? gx::OpenMode::Append
                                                : gx::OpenMode::ReadWrite;
  gx::FileFailure why = gx::FileFailure::None;
  std::unique_ptr<gx::FileStream> stream = files_.OpenFile(path, how, why);
  if (!stream) RaiseFileFailure(why, path);
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  file->path = path;
  // Writing starts after the existing bytes: a file of 10 bytes gives position 10, which
  // NextPosition reports as 11. A negative size counts as 0.
  if (mode == FileMode::Append) {
    long long size = stream->Size();
    file->position = size > 0 ? size : 0;
  }
  file->stream = std::move(stream);
  open_[number] = std::move(file);
}

void FileTable::Close(std::int32_t number) {
  if (number < 1 || number > kHighestNumber) {
    RaiseError(ErrorNumber::BadFileNumber,
               "bad file number " + std::to_string(number) + " (1 to 255)");
  }
  if (!open_[number]) return;
  // Taken out of the table before the last write, so the number is free and the stream is released
  // even when FlushWrites raises.
  std::unique_ptr<OpenFile> file = std::move(open_[number]);
  if (!file->pending.empty()) FlushWrites(*file);
}

void FileTable::CloseAll() {
  bool failed = false;
  RuntimeError first;
  for (std::int32_t number = 1; number <= kHighestNumber; ++number) {
    // Caught for each number, so that one failed write does not leave the files after it open.
    try {
      Close(number);
    } catch (RuntimeError& error) {
      if (!failed) first = std::move(error);
      failed = true;
    }
  }
  if (failed) throw first;
}

std::int32_t FileTable::FreeNumber() const {
  for (std::int32_t number = 1; number <= kHighestNumber; ++number) {
    if (!open_[number]) return number;
  }
  RaiseError(ErrorNumber::BadFileNumber, "bad file number: all 255 file numbers are open");
}

void FileTable::FlushWrites(OpenFile& file) {
  if (file.pending.empty()) return;
  std::string bytes;
  // Emptied before the write, so bytes that failed are not sent again, and a later Close does not
  // raise a second error for them.
  bytes.swap(file.pending);
  // Needed only after reading ahead, a SeekTo or a failed write; in a run of writes the stream
  // already stands at writeStart.
  if (!file.streamInPlace && !file.stream->Seek(file.writeStart))
    RaiseFileFailure(file.stream->LastFailure(), "writing " + file.path);
  file.streamInPlace = true;
  if (!file.stream->Write(bytes)) {
    // Where the stream stands after a failed write is unknown.
    file.streamInPlace = false;
    gx::FileFailure failure = file.stream->LastFailure();
    RaiseFileFailure(failure == gx::FileFailure::None ? gx::FileFailure::DeviceError : failure,
                     "writing " + file.path);
  }
}

// Does not move the stream, only marks it as out of place, so that the next Fill or FlushWrites
// seeks first.
void FileTable::DropReadBuffer(OpenFile& file) {
  file.buffer.clear();
  file.offset = 0;
  file.streamInPlace = false;
}

bool FileTable::Fill(OpenFile& file) {
  // Loads only when the buffer is used up; a read here would overwrite bytes not yet taken.
  if (file.offset < file.buffer.size()) return true;
  if (!file.streamInPlace) {
    if (!file.stream->Seek(file.position))
      RaiseFileFailure(file.stream->LastFailure(), "reading " + file.path);
    file.streamInPlace = true;
  }
  file.buffer = file.stream->Read(kChunk);
  file.offset = 0;
  // An empty read means the end of the file unless the stream names a failure.
  if (file.buffer.empty() && file.stream->LastFailure() != gx::FileFailure::None) {
    gx::FileFailure failure = file.stream->LastFailure();
    RaiseFileFailure(failure, "reading " + file.path);
  }
  return !file.buffer.empty();
}

int FileTable::PeekByte(OpenFile& file) {
  if (!Fill(file)) return -1;
  // The cast keeps byte 255 apart from the -1 that means the end of the file.
  return static_cast<unsigned char>(file.buffer[file.offset]);
}

void FileTable::Write(std::int32_t number, std::string_view bytes) {
  OpenFile& file = ForWriting(number);
  // Later writes join the same run, so the start is set only for the first.
  if (file.pending.empty()) file.writeStart = file.position;
  file.pending.append(bytes);
  file.position += std::int64_t(bytes.size());
  // A single write larger than kChunk goes out whole.
  if (file.pending.size() >= kChunk) FlushWrites(file);
}

void FileTable::ReadLine(std::int32_t number, std::string& line) {
  OpenFile& file = ForReading(number);
  if (!Fill(file)) {
    RaiseError(ErrorNumber::InputPastEnd,
               "input past the end of " + file.path + " (file " + std::to_string(number) + ")");
  }
  // Cleared only now, so reading past the end leaves the caller's line as it was.
  line.clear();
  while (true) {
    const char* start = file.buffer.data() + file.offset;
    std::size_t left = file.buffer.size() - file.offset;
    const void* found = std::memchr(start, '\n', left);
    if (found) {
      std::size_t length = std::size_t(static_cast<const char*>(found) - start);
      line.append(start, length);
      file.offset += length + 1;
      file.position += std::int64_t(length + 1);
      // Done on the joined line, not on the piece, so a split CR LF works too: "ab\r" from one
      // piece and "\n" from the next give "ab".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return;
    }
    line.append(start, left);
    file.offset += left;
    file.position += std::int64_t(left);
    if (!Fill(file)) return;  // the last line has no end
  }
}

void FileTable::ReadField(std::int32_t number, std::string& field) {
  OpenFile& file = ForReading(number);
  // Moves both counters together, which keeps buffer[offset] the byte at position. Call it only
  // with a byte at hand, after PeekByte.
  auto take = [&]() {
    ++file.offset;
    ++file.position;
  };
  // Blanks before a field are skipped. If only blanks are left in the file, that counts as past
  // the end.
  int c = PeekByte(file);
  while (c == ' ' || c == '\t') {
    take();
    c = PeekByte(file);
  }
  if (c < 0) {
    RaiseError(ErrorNumber::InputPastEnd,
               "input past the end of " + file.path + " (file " + std::to_string(number) + ")");
  }
  field.clear();
  // A line end: LF, or CR LF; it is taken.
  auto atLineEnd = [&](int byte) {
    if (byte == '\n') return true;
    if (byte != '\r') return false;
    std::size_t next = file.offset + 1;
    if (next < file.buffer.size()) return file.buffer[next] == '\n';
    // The LF may start the next piece; a lone CR at the very end ends nothing.
    return false;
  };
  // Taking two bytes for a CR is right because atLineEnd accepts a CR only when its LF is in the
  // same buffer.
  auto takeLineEnd = [&](int byte) {
    take();
    if (byte == '\r') take();
  };
  // In quotes, commas and blanks belong to the field: "a,b ",2 gives a,b with its blank, then 2.
  if (c == '"') {
    take();
    // The field runs to the closing quote; a quote left open ends at the line end.
    for (c = PeekByte(file); c >= 0 && c != '"' && !atLineEnd(c); c = PeekByte(file)) {
      field.push_back(char(c));
      take();
    }
    if (c == '"') {
      take();
      c = PeekByte(file);
    }
    // What follows the closing quote up to the separator is not part of any field.
    while (c >= 0 && c != ',' && !atLineEnd(c)) {
      take();
      c = PeekByte(file);
    }
  } else {
    // Without quotes the field ends at a comma or line end, and blanks after it are cut.
    for (; c >= 0 && c != ',' && !atLineEnd(c); c = PeekByte(file)) {
      field.push_back(char(c));
      take();
    }
    // A CR LF split between two reads leaves its CR in the field.
    if (c == '\n' && !field.empty() && field.back() == '\r') field.pop_back();
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
  }
  // Exactly one separator is taken, so 1,,3 gives 1, an empty field and 3. At the end of the file
  // there is none to take.
  if (c == ',')
    take();
  else if (c >= 0)
    takeLineEnd(c);
}

std::string FileTable::ReadBytes(std::int32_t number, std::int32_t count) {
  if (count < 0) {
    RaiseError(ErrorNumber::InvalidArgument,
               "Input$ count " + std::to_string(count) + " is negative");
  }
  OpenFile& file = ForReading(number);
  std::string bytes;
  // Runs over as many pieces as it needs and stops early at the end of the file, so the result can
  // be shorter than count. A count of 0 reads nothing.
  while (bytes.size() < std::size_t(count) && Fill(file)) {
    std::size_t take =
        std::min(std::size_t(count) - bytes.size(), file.buffer.size() - file.offset);
    bytes.append(file.buffer, file.offset, take);
    file.offset += take;
    file.position += std::int64_t(take);
  }
  return bytes;
}

bool FileTable::AtEnd(std::int32_t number) {
  OpenFile& file = Opened(number);
  // Files open for Output or Append cannot be read, so they count as at their end instead of
  // raising an error.
  if (file.mode != FileMode::Input && file.mode != FileMode::Binary) return true;
  ForReading(number);
  return !Fill(file);
}

std::int64_t FileTable::Length(std::int32_t number) {
  OpenFile& file = Opened(number);
  // Bytes still pending are not in the stream's size yet.
  FlushWrites(file);
  long long size = file.stream->Size();
  if (size < 0) RaiseFileFailure(file.stream->LastFailure(), "the length of " + file.path);
  return size;
}

// Includes bytes still pending: after 5 bytes written to a new file it gives 6.
std::int64_t FileTable::NextPosition(std::int32_t number) { return Opened(number).position + 1; }

void FileTable::SeekTo(std::int32_t number, std::int64_t position) {
  OpenFile& file = Opened(number);
  if (position < 1 || position > 0x7FFFFFFF) {
    RaiseError(ErrorNumber::InvalidArgument,
               "file position " + std::to_string(position) + " is outside 1 to 2147483647");
  }
  // Must come before position changes: a write after the move would otherwise join the old run and
  // land at its writeStart.
  FlushWrites(file);
  std::int64_t target = position - 1;
  // Within the bytes read ahead, the buffer stays.
  std::int64_t bufferStart = file.position - std::int64_t(file.offset);
  // With position 100 and offset 40 the buffer starts at 60, so target 70 only sets offset to 10.
  // The place just past the last buffered byte is not covered.
  if (!file.buffer.empty() && target >= bufferStart &&
      target < bufferStart + std::int64_t(file.buffer.size())) {
    file.offset = std::size_t(target - bufferStart);
    file.position = target;
    return;
  }
  // Needed even with an empty buffer, as it makes the next read or write seek to the new position.
  DropReadBuffer(file);
  file.position = target;
}

void FileTable::Put(std::int32_t number, std::int64_t position, std::string_view bytes) {
  // Checks the mode before SeekTo can move the position.
  ForBinary(number);
  if (position != 0) SeekTo(number, position);
  Write(number, bytes);
}

void FileTable::Get(std::int32_t number, std::int64_t position, std::size_t count,
                    std::string& bytes) {
  OpenFile& file = ForBinary(number);
  if (position != 0) SeekTo(number, position);
  // Kept for the message, as ReadBytes moves position.
  std::int64_t start = file.position;
  // Read into a local string, so the caller's bytes stay as they were when too few arrive.
  std::string read = ReadBytes(number, std::int32_t(count));
  if (read.size() < count) {
    RaiseError(ErrorNumber::InputPastEnd, "input past the end of " + file.path + ": Get of " +
                                              std::to_string(count) + " bytes at position " +
                                              std::to_string(start + 1));
  }
  bytes.swap(read);
}

}  // namespace gxbasic
