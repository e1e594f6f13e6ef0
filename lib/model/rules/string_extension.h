#pragma once
// Text operations used across the app (StringExtension) and the emoji of a subject name
// (SubjectNameIconExtension).
//
// Threading: any.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/ascii_text.h"

namespace plannora {

// Case changes use Unicode's full case mapping (ICU, "en" locale), not ASCII only.
// Empty for empty text; otherwise the first character title-cased, the rest unchanged:
// "émile" gives "Émile", "ßa" gives "Ssa".
std::string capitalize(std::string_view text);
// Empty for empty text; otherwise the first character title-cased, the rest lower-cased:
// "JOSÉ" gives "José".
std::string capitalizeFirstWord(std::string_view text);
// The query after the first "?" split at "&" and "=": pieces of exactly two parts give a
// percent-decoded key and value ("+" stays "+"; a later key overwrites).
std::map<std::string, std::string> getQueryParams(std::string_view text);
// (first name, last name): the first word and the trimmed rest; one word gives (text, "").
std::pair<std::string, std::string> getNamesFromDisplayName(std::string_view text);
// A display name from an e-mail address: the local part up to its first ".", "_", "-" or "+",
// capitalised as capitalizeFirstWord does: "emma.j@x.io" gives "Emma", "ÉLODIE_r@x.fr" gives
// "Élodie". A local part that starts with one of those separators is given as it is.
std::string childNameFromEmail(std::string_view text);
// Whether the whole text is an e-mail address (local part, "@", two or more dot-separated
// labels of 1-63 characters); texts longer than 254 characters are refused before matching.
bool isValidEmail(std::string_view text);
// Whether the text is an absolute URI (a scheme, no fragment).
bool isValidUrl(std::string_view text);
// The text without the spaces, tabs, carriage returns and line feeds at either end.
std::string trimmedText(std::string_view text);
// The emoji of the first keyword found in the lower-cased subject name; "📚" for none.
std::string subjectIcon(std::string_view subjectName);

}  // namespace plannora
