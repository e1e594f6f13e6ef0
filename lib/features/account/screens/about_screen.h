#pragma once
// AboutScreen ("/activities-screen/settings-screen/about-screen"): the legal note with links to
// the privacy policy and the terms of service (opened in the browser), the feedback note, and
// "About Plannora" with the app version (read after the first frame) and the maker's line.
//
// ChangeIconPickerScreen ("/change-icon-picker"): the selected launcher icon with its name and
// subtitle over a grid of the eight designs; a tap switches the icon, a refused switch shows
// "Couldn't update the icon. Please try again".
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/state.h"

namespace plannora {

inline constexpr const char* kPrivacyPolicyUrl = "https://plannora.app/privacy";
inline constexpr const char* kTermsOfServiceUrl = "https://plannora.app/terms";

class AboutScreenState;
struct AboutScreen {
  ui::Key key;
  using State = AboutScreenState;
};

class AboutScreenState : public ui::State<AboutScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::string version_;
};

struct ChangeIconPickerScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
