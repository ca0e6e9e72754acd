#pragma once
// What the probe reads inside the target process besides menus: the editor's character format
// and the state of a common file dialog (both need pointers valid in that process).
#include <windows.h>

#include <string>

namespace gxui {

// key=value lines: defaultcolor, defaultautocolor, then of the whole text: color ("0xBBGGRR",
// "auto" or "mixed"), length, font and size (points; left out when mixed).
std::string DescribeCharFormat(HWND editor);
// key=value lines of the font a control draws with (WM_GETFONT), as the font mapper chose it:
// font (the face), fixed (1 for a fixed-pitch font), height (pixels).
std::string DescribeWindowFont(HWND control);
// key=value lines: folder, filespec (the name field as the dialog reads it), filter (one line per
// entry of the type list), filterindex (1-based, as OPENFILENAME counts).
std::string DescribeFileDialog(HWND dialog);

}  // namespace gxui
