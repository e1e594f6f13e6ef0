/*
 * Keeps the prompts' English texts in one table and looks them up by exact key.
 */
#include "lib/managers/built_in_texts.h"

namespace plannora {

const std::map<std::string, std::string>& builtInEnglishTexts() {
  // Built on the first call and kept until the program ends, so the returned reference may be
  // held.
  static const std::map<std::string, std::string> texts{
      {"how_happy_are_you", "👋 How happy are you with your experience using Plannora?"},
      {"tap_on_emoji", "Tap an emoji to let us know — your feedback helps us make the app even better for you! 😊"},
      {"not_happy", "Not happy"},
      {"super_happy", "Super happy"},
      {"submit", "Submit"},
      {"notNow", "Not Now"},
      {"please_select_emoji", "Please select emoji first"},
      {"we_apologize", "We apologize for the poor experience"},
      {"we_want_to_help", "We want to help you have a better experience. Let's talk!"},
      {"talk_to_support", "Talk to Support"},
      {"maybe_later", "Maybe Later"},
  };
  return texts;
}

std::string builtInText(const std::string& key) {
  // The key must match in spelling and case: "notNow" gives "Not Now", while "not_now" comes back
  // unchanged.
  auto it = builtInEnglishTexts().find(key);
  return it == builtInEnglishTexts().end() ? key : it->second;
}

}  // namespace plannora
