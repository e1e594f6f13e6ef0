#pragma once
// The built-in defaults that remote configuration starts from: the subject colours, the parent
// onboarding's slides, the parent portal's about content, the switches and levels, and the
// built-in English texts (handed over as "en", never read back).
#include <boost/json/object.hpp>

namespace plannora {

boost::json::object defaultSubjectColorsJson();
boost::json::object defaultOnboardingSlidesJson();
boost::json::object defaultParentPortalAboutContentJson();

}  // namespace plannora
