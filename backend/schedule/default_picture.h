#pragma once
// The default picture of a subject (or an entry) that has none of its own, served at
// /default_images/default.png: the address the App gives a new subject. A PNG drawn once, a
// soft diagonal gradient that the details headers show under their dark shade.
//
// Threading: any (drawn once, on first use).
#include <string>

namespace plannora {

// The PNG's bytes.
const std::string& defaultPicturePng();

}  // namespace plannora
