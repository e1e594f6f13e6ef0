#include "platform/core/ascii_text.h"

namespace plannora {

std::string asciiLower(std::string_view text) {
  std::string out(text);
  // Byte by byte, not std::tolower: its answer depends on the process's locale.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace plannora
