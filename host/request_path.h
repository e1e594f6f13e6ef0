// The path of an HTTP request target, percent-decoded: "/files/Documents/My%20plan.pdf?x=1"
// reads as "/files/Documents/My plan.pdf". A target that is not a plain absolute path (no
// leading "/", a bad or NUL escape, a raw NUL) has no path: the request is refused.
//
// Threading: a pure function.
//   decodeRequestPath("/assets/a%2Fb.png")  // "/assets/a/b.png"
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plannora::host {

std::optional<std::string> decodeRequestPath(std::string_view target);

}  // namespace plannora::host
