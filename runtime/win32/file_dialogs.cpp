/*
 * Turns a FileDialog's fields into the structure the Windows common dialogs take, runs the open or
 * save dialog, and copies the path and filter entry back only on success, so a cancelled dialog
 * leaves the fields as they were.
 */
#include "runtime/win32/file_dialogs.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gxwin {

std::string DialogFilterList(const std::string& filter) {
  std::string list = filter;
  for (char& c : list) {
    if (c == '|') c = '\0';
  }
  // "Text|*.txt" becomes Text, zero, *.txt, zero, zero: the first ends the last part, the second
  // ends the list.
  list.push_back('\0');
  list.push_back('\0');
  return list;
}

bool RunFileDialog(HWND owner, gx::FileDialog& dialog, bool save) {
  std::string filterList = DialogFilterList(dialog.filter);
  // The dialog writes its answer here too; the extra byte keeps a long initial name
  // zero-terminated.
  std::vector<char> fileName(std::max<std::size_t>(4096, dialog.fileName.size() + 1), 0);
  std::memcpy(fileName.data(), dialog.fileName.data(), dialog.fileName.size());

  OPENFILENAMEA dialogData;
  std::memset(&dialogData, 0, sizeof dialogData);
  dialogData.lStructSize = sizeof dialogData;
  dialogData.hwndOwner = owner;
  dialogData.lpstrFilter = dialog.filter.empty() ? nullptr : filterList.c_str();
  // Filter entries count from 1, so zero or less selects the first.
  dialogData.nFilterIndex = static_cast<DWORD>(dialog.filterIndex > 0 ? dialog.filterIndex : 1);
  dialogData.lpstrFile = fileName.data();
  dialogData.nMaxFile = static_cast<DWORD>(fileName.size());
  dialogData.lpstrInitialDir = dialog.initialDir.empty() ? nullptr : dialog.initialDir.c_str();
  dialogData.lpstrTitle = dialog.title.empty() ? nullptr : dialog.title.c_str();
  dialogData.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  dialogData.Flags |= save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST;

  BOOL chosen = save ? GetSaveFileNameA(&dialogData) : GetOpenFileNameA(&dialogData);
  if (!chosen) return false;
  dialog.fileName = fileName.data();
  dialog.filterIndex = static_cast<int>(dialogData.nFilterIndex);
  return true;
}

}  // namespace gxwin
