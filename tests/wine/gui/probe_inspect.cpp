/*
 * Reads an editor's character format, a control's font and a file dialog's state, and returns each
 * as key=value lines. Several of the messages carry pointers to local structures and buffers that
 * the receiving window fills in, so this has to run in the process that owns the window. All
 * messages go through one helper with a time limit, so a hung window delays a description but does
 * not block it for good.
 */
#include "tests/wine/gui/probe_inspect.h"

#include <commdlg.h>
#include <richedit.h>

#include <cstdio>

#include "tests/wine/gui/text_escape.h"

namespace gxui {

namespace {

constexpr UINT kTimeoutMs = 3000;

// Returns 0 both when the window answers 0 and when it does not answer in time; callers cannot
// tell the two apart and then report their zeroed structures.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(value));
  return text;
}

}  // namespace

std::string DescribeCharFormat(HWND editor) {
  CHARFORMATA format = {};
  // The control tells the versions of this structure apart by cbSize, so it must be set before the
  // message is sent.
  format.cbSize = sizeof format;
  Send(editor, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  std::string out = "defaultcolor=" + Hex(format.crTextColor) + "\n";
  out += std::string("defaultautocolor=") + ((format.dwEffects & CFE_AUTOCOLOR) ? "1" : "0") + "\n";

  // The colour of the whole text (without the closing paragraph mark, which keeps the format it
  // was made with): select it, read, put the selection back.
  GETTEXTLENGTHEX lengthQuery = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  // An exact count of characters is needed, since it becomes the end of the selection set below.
  LONG length = static_cast<LONG>(
      Send(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0));
  CHARRANGE saved = {};
  Send(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  CHARRANGE all = {0, length};
  Send(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
  CHARFORMATA whole = {};
  whole.cbSize = sizeof whole;
  Send(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&whole));
  Send(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
  // For a selection the control sets a mask bit only where the attribute is the same throughout,
  // so a missing CFM_COLOR bit means mixed colours. The font, size and bold lines below are left
  // out by the same rule.
  bool uniform = (whole.dwMask & CFM_COLOR) != 0;
  bool automatic = (whole.dwEffects & CFE_AUTOCOLOR) != 0;
  out += "color=" +
         (!uniform    ? std::string("mixed")
          : automatic ? "auto"
                      : Hex(whole.crTextColor)) +
         "\n";
  out += "length=" + std::to_string(length) + "\n";
  if (whole.dwMask & CFM_FACE) out += "font=" + Escape(whole.szFaceName) + "\n";
  // yHeight counts twips; the size a user picks is in points.
  if (whole.dwMask & CFM_SIZE) out += "size=" + std::to_string(whole.yHeight / 20) + "\n";
  if (whole.dwMask & CFM_BOLD) {
    out += std::string("bold=") + ((whole.dwEffects & CFE_BOLD) ? "1" : "0") + "\n";
  }
  return out;
}

std::string DescribeWindowFont(HWND control) {
  HFONT font = reinterpret_cast<HFONT>(Send(control, WM_GETFONT, 0, 0));
  HDC dc = GetDC(control);
  // WM_GETFONT returns null for a control that draws with the system font, so that font is
  // selected in its place.
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  // TMPF_FIXED_PITCH set means a variable pitch, as the GDI names it.
  bool fixed = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
  return "font=" + Escape(face) + "\nfixed=" + (fixed ? "1" : "0") +
         "\nheight=" + std::to_string(metrics.tmHeight) + "\n";
}

std::string DescribeFileDialog(HWND dialog) {
  char buffer[MAX_PATH * 4] = {};
  std::string out;
  Send(dialog, CDM_GETFOLDERPATH, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  out += "folder=" + Escape(buffer) + "\n";
  // Emptied so that an unanswered message gives an empty filespec and not the folder read before
  // it.
  buffer[0] = 0;
  Send(dialog, CDM_GETSPEC, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  out += "filespec=" + Escape(buffer) + "\n";
  HWND types = GetDlgItem(dialog, cmb1);
  if (types) {
    int count = static_cast<int>(Send(types, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      buffer[0] = 0;
      // CB_GETLBTEXT is not told the size of the buffer, so the length is asked first. The 1040
      // bytes hold 1039 characters and the null; a longer entry still gets its line, with an empty
      // text, which keeps the filter lines in step with filterindex.
      if (Send(types, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof buffer)) {
        Send(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
      }
      out += "filter=" + Escape(buffer) + "\n";
    }
    // CB_GETCURSEL counts from 0 and gives -1 without a selection, so the first entry is written
    // as 1 and no selection as 0.
    out += "filterindex=" + std::to_string(Send(types, CB_GETCURSEL, 0, 0) + 1) + "\n";
  }
  return out;
}

}  // namespace gxui
