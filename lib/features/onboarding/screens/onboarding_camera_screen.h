#pragma once
// OnboardingCameraScreen ("/onboarding-camera-screen"): a photo of the timetable, taken or
// picked through the phone's photo picker (camera or library), read by the backend, and turned
// into the review list (which replaces this page with the confirm page).
//
// Query "onboarding" = "true" shows "Skip" (to the empty save gate); "source" =
// "timetable_scan_prompt" sets failureText, the toast for a failed or empty reading. Without a
// stored session a guest session is opened before the upload.
//
// Threading: UI loop only; the reading runs in the page's task scope and is dropped with it.
#include <optional>
#include <string>

#include "platform/core/timer.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora {

inline constexpr const char* kTimetableScanFailureText =
    "Couldn't read that one. Try a straighter photo, or add classes by hand.";

class OnboardingCameraScreenState;
struct OnboardingCameraScreen {
  ui::Key key;
  bool isOnboarding = false;
  std::optional<std::string> failureText;
  using State = OnboardingCameraScreenState;
};

class OnboardingCameraScreenState : public ui::State<OnboardingCameraScreen> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  void takePhoto();
  void uploadPhoto();
  bool processing() const { return processing_; }

 private:
  Task<void> capture(bool camera);
  Task<void> onCaptured(std::string path, std::string captureType, std::string source);
  ui::Widget sampleCard(ui::BuildContext& context) const;

  bool processing_ = false;
  bool picking_ = false;
  bool sampleTurned_ = false;
  std::string capturedPath_;
  Timer sampleTimer_;
};

}  // namespace plannora
