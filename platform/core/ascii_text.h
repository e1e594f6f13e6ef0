// asciiLower: a text with its ASCII letters lower-cased and every other byte as it was, for
// what machines match on (keys, codes, file extensions, header values, typed text against
// them). Words a person reads are lower-cased with ICU instead (lib/model/rules/string_extension.h).
#pragma once

#include <string>
#include <string_view>

namespace plannora {

std::string asciiLower(std::string_view text);

}  // namespace plannora
