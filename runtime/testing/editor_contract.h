#pragma once
// The rules every editor backend keeps, checked over gx::Editor alone, so that the in-memory
// editor and the RichEdit control are held to the same behaviour (tests only).
#include <functional>
#include <optional>
#include <string>

#include "runtime/component/editor.h"
#include "runtime/testing/contract_reporter.h"

namespace gx {

// What the rules need around the editor, each backend its own way.
struct EditorContractHost {
  // Puts text on the clipboard the editor pastes from.
  std::function<void(const std::string& text)> setClipboardText;
  // The bytes of a file at a program path; nullopt when it cannot be read.
  std::function<std::optional<std::string>(const std::string& path)> readFile;
  // Writes the bytes to a file at a program path.
  std::function<bool(const std::string& path, const std::string& bytes)> writeFile;
  // A program path prefix (a writable folder with its separator) for the files of the rules.
  std::string folder;
};

// The text in double quotes with its line ends shown, so that a report tells "a\n" from "a\r\n".
std::string ShowLineEnds(const std::string& text);

// Checks every rule and reports each one; the editor is left writable with an empty text.
void CheckEditorContract(Editor& editor, const EditorContractHost& host,
                         ContractReporter& reporter);

}  // namespace gx
