#pragma once
// The built-in English texts of the prompts of this layer, by key. Remote configuration hands
// the table over as the default of "en"; the texts themselves always come from here.
//
//   Text{.data = builtInText("how_happy_are_you")};
#include <map>
#include <string>

namespace plannora {

const std::map<std::string, std::string>& builtInEnglishTexts();
// The text of `key`; the key itself when the table has none.
std::string builtInText(const std::string& key);

}  // namespace plannora
