#pragma once
// The files a program opens by number (1 to 255): their modes, buffered reading and writing,
// Binary positions, and the numbered error each misuse or failure raises.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/component/file_system.h"

namespace gxbasic {

enum class FileMode : std::int32_t { Input, Output, Append, Binary };

// The numbered error for a failure of the file system, with a message naming what failed.
[[noreturn]] void RaiseFileFailure(gx::FileFailure failure, const std::string& what);

class FileTable {
 public:
  static constexpr std::int32_t kHighestNumber = 255;

  explicit FileTable(gx::FileSystem& files);
  ~FileTable();  // closes what is open; failures there are CloseAll's to report
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  void Open(const std::string& path, FileMode mode, std::int32_t number);
  // A number that is not open is no error; one outside 1 to 255 is.
  void Close(std::int32_t number);
  // Closes every file, then raises the first failure to write one in full.
  void CloseAll();
  // The lowest number not open.
  std::int32_t FreeNumber() const;

  void Write(std::int32_t number, std::string_view bytes);
  // The next line without its LF or CR LF; error 62 past the end.
  void ReadLine(std::int32_t number, std::string& line);
  // The next field as Input # reads it; error 62 past the end.
  void ReadField(std::int32_t number, std::string& field);
  // Up to count bytes.
  std::string ReadBytes(std::int32_t number, std::int32_t count);
  bool AtEnd(std::int32_t number);
  std::int64_t Length(std::int32_t number);
  // Positions count from 1.
  std::int64_t NextPosition(std::int32_t number);
  void SeekTo(std::int32_t number, std::int64_t position);
  // Binary files: position 0 keeps the current one. Get reads exactly count bytes or raises 62.
  void Put(std::int32_t number, std::int64_t position, std::string_view bytes);
  void Get(std::int32_t number, std::int64_t position, std::size_t count, std::string& bytes);

 private:
  struct OpenFile;
  OpenFile& Opened(std::int32_t number);
  OpenFile& ForReading(std::int32_t number);
  OpenFile& ForWriting(std::int32_t number);
  OpenFile& ForBinary(std::int32_t number);
  // False at the end of the file.
  bool Fill(OpenFile& file);
  void FlushWrites(OpenFile& file);
  void DropReadBuffer(OpenFile& file);
  int PeekByte(OpenFile& file);

  gx::FileSystem& files_;
  std::unique_ptr<OpenFile> open_[kHighestNumber + 1];
};

}  // namespace gxbasic
