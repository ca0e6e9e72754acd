#pragma once
// The captions of the tool's menus, as the user sees them; its tests find the items by these.
namespace morwick::caption {

// The menu bar.
inline constexpr char kFile[] = "&FILE";
inline constexpr char kCompile[] = "    &COMPILE TALVAS to INC     ";
inline constexpr char kOptions[] = "&OPTIONS";
inline constexpr char kShow[] = "      S&HOW";

// FILE.
inline constexpr char kNew[] = "&NEW       Talvas file";
inline constexpr char kOpen[] = "&OPEN     Talvas file";
inline constexpr char kSaveSource[] = "SAVE           Ta&lvas File";
inline constexpr char kSaveSourceAs[] = "&SAVE AS    Talvas file";
inline constexpr char kSaveInclude[] = "SAVE           GX &Inc File";
inline constexpr char kSaveIncludeAs[] = "SAVE AS    GX Inc &File";
inline constexpr char kSaveDisplay[] = "SAVE &CURRENT DISPLAY AS";
inline constexpr char kFileSeparator[] = "--------------";

// OPTIONS.
inline constexpr char kDeclareOption[] = "&Add Declare CallAsmProc To GX Inc";

// SHOW.
inline constexpr char kShowMonitoring[] = "&MONITORING";
inline constexpr char kShowTalvasCode[] = "&TALVAS   CODE";
inline constexpr char kShowAsmCodes[] = "&ASM   CODES";
inline constexpr char kShowOutputs[] = "&COMPILATOR   OUTPUTS";
inline constexpr char kShowInclude[] = "GX &INCLUDE FILE";

// The editor's popup.
inline constexpr char kUndo[] = "&Undo";
inline constexpr char kCut[] = "Cu&t";
inline constexpr char kCopy[] = "&Copy";
inline constexpr char kPaste[] = "&Paste";
inline constexpr char kDelete[] = "&Delete";
inline constexpr char kSelectAll[] = "Select &All";
inline constexpr char kPopupSeparator[] = "-";

}  // namespace morwick::caption
