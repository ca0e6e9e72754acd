/*
 * Splits a line in one pass from left to right, taking one field per round and stopping each time
 * at a comma or the line end.
 */
#include "basic/input_fields.h"

namespace gxbasic {

std::vector<std::string> SplitInputFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  auto blank = [&](std::size_t i) {
    return i < line.size() && (line[i] == ' ' || line[i] == '\t');
  };
  while (true) {
    while (blank(at)) ++at;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      std::size_t close = line.find('"', at + 1);
      std::size_t end = close == std::string::npos ? line.size() : close;
      // With no closing quote, end is the line's length, so the field takes all the rest.
      field = line.substr(at + 1, end - at - 1);
      // What follows the closing quote up to the comma belongs to no field.
      at = line.find(',', end);
      if (at == std::string::npos) at = line.size();
    } else {
      std::size_t comma = line.find(',', at);
      std::size_t end = comma == std::string::npos ? line.size() : comma;
      field = line.substr(at, end - at);
      while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
      at = end;
    }
    fields.push_back(std::move(field));
    // Tested before the comma is skipped, so "1," goes round once more and gives "1" and an empty
    // field; an empty line gives one empty field.
    if (at >= line.size()) return fields;
    ++at;  // the comma
  }
}

}  // namespace gxbasic
