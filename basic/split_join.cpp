/*
 * Fills a String array object with the pieces of a text and joins such an array back into one
 * text.
 */
#include "basic/split_join.h"

#include "basic/library_calls.h"
#include "basic/text_library.h"

namespace gxbasic {

std::int32_t SplitIntoArray(const std::string& text, const std::string& separator,
                            DataObject& parts) {
  std::vector<std::string> pieces = SplitCall(text, separator);
  if (pieces.empty()) {
    parts.Erase();
    return 0;
  }
  // Three pieces give 0 To 2; no pieces would give 0 To -1, so that case has returned above.
  std::int32_t bounds[2] = {0, std::int32_t(pieces.size()) - 1};
  parts.ReDim(bounds, 1, false);
  for (std::size_t i = 0; i < pieces.size(); ++i) parts.strings[i] = std::move(pieces[i]);
  return std::int32_t(pieces.size());
}

std::string JoinArray(const DataObject& parts, const std::string& separator) {
  return JoinText(parts.strings, separator);
}

}  // namespace gxbasic
