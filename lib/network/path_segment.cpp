/*
 * Copies or escapes a string byte by byte to make one URL path segment, with the two dot segments
 * handled before the loop.
 */
#include "lib/network/path_segment.h"

namespace plannora {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string encodePathSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (segment == "." || segment == "..") return segment.size() == 1 ? "%2E" : "%2E%2E";
  std::string out;
  out.reserve(segment.size());
  // The unsigned type keeps bytes above 0x7F positive, so c >> 4 stays within 0 to 15: 0xC3 gives
  // 12 and 3, hence "%C3".
  for (unsigned char c : segment) {
    if (isUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace plannora
