/*
 * Gets a picture of a timetable from the camera or the gallery, has it read, and turns the entries
 * into classes for the confirm page. Both buttons launch capture(), which waits for the picker and
 * hands a chosen path to onCaptured(). That sees to a session, waits for the reader, and either
 * reports a failure and stays here or fills the class store and then replaces the page. `picking_`
 * covers the first wait and `processing_` the second; either one blocks a new start, and
 * `processing_` also decides what build() shows.
 */
#include "lib/features/onboarding/screens/onboarding_camera_screen.h"

#include <filesystem>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/services/mock_class.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "lib/features/onboarding/services/timetable_photo_reader.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/model/enums/enum_table.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/guest_session_manager.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/device/image_picker.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The services are registered before anything else, because onCaptured() later fetches the
// guest-session manager and the photo reader from the locator.
void OnboardingCameraScreenState::initState() {
  ensureOnboardingServices();
  OnboardingSessionTracker::instance().markStep();
  // The timer holds only a weak handle and checks that the page is mounted, so firing late does
  // nothing. It runs once, and nothing sets `sampleTurned_` back.
  auto weak = weakHandle(this);
  sampleTimer_ = Timer::once(std::chrono::seconds(3), [weak] {
    if (auto self = weak.lock(); self && self->mounted()) self->setState([&] { self->sampleTurned_ = true; });
  });
}

// Stops a timer that is still waiting when the page is left within its three seconds.
void OnboardingCameraScreenState::dispose() { sampleTimer_.cancel(); }

// Ignores taps while the picker is open or a picture is being read, so two captures never overlap
// on this page.
void OnboardingCameraScreenState::takePhoto() {
  if (processing_ || picking_) return;
  launch("take a photo", capture(true));
}

// The event is logged before the picker opens, so it counts attempts, including those in which
// nothing is picked in the end.
void OnboardingCameraScreenState::uploadPhoto() {
  if (processing_ || picking_) return;
  logOnboarding(context(), "capture_started", {{"capture_type", "file_upload"}});
  launch("upload a photo", capture(false));
}

// Has three outcomes: the picker throws, it returns without a path, or it gives a path, which goes
// on to onCaptured(). Only the last changes what the page shows.
Task<void> OnboardingCameraScreenState::capture(bool camera) {
  // Runs in this state's task scope: cancelled before dispose(), so `this` is alive on resume.
  auto picker = sl().get<ImagePicker>();
  // Set before the wait, so a second tap finds it while the picker is open.
  picking_ = true;
  std::optional<std::string> path;
  bool failed = false;
  // The exception is caught here so that `picking_` is reset on this way too; otherwise both
  // buttons would stay blocked. The handler only takes note, and the reporting follows once the
  // flag is clear.
  try {
    path = co_await picker->pickImage(camera ? ImagePickerSource::camera : ImagePickerSource::gallery);
  } catch (const std::exception& e) {
    failed = true;
    if (!camera) log::debug("Gallery pick failed: {}", e.what());
  }
  picking_ = false;
  // A failed camera is reported as an unreadable scan, while a failed gallery pick is only written
  // to the debug log and ends at the next check.
  if (camera && failed) {
    logOnboarding(context(), "scan_parse_failed", {{"reason", "unreadable"}});
    logOnboarding(context(), "scan_recovery_shown");
    co_return;
  }
  // No path means that nothing was picked or that the gallery failed. Both end quietly, and the
  // buttons work again.
  if (!path) co_return;
  const std::string type = fileTypeOf(*path);
  // Only a gallery file can count as "pdf": a picked PDF gives capture type "file_upload" with
  // source "pdf", a picked image "file_upload" with "photo", and a camera picture "camera" with
  // "photo".
  const std::string source = !camera && type == "pdf" ? "pdf" : "photo";
  co_await onCaptured(*path, camera ? "camera" : "file_upload", source);
}

// The strings are taken by value so that they live in the coroutine's own frame: `path` is needed
// again after the waits for the token and the guest session.
Task<void> OnboardingCameraScreenState::onCaptured(std::string path, std::string captureType, std::string source) {
  std::error_code error;
  // The overload with an error code does not throw. On failure its return value is no real size,
  // so the event reports 0 instead. The division rounds down: 1,500,000 bytes become 1464 KB, and
  // anything under 1024 bytes becomes 0.
  const auto bytes = std::filesystem::file_size(path, error);
  logOnboarding(context(), "capture_submitted",
                {{"capture_type", captureType},
                 {"file_type", fileTypeOf(path)},
                 {"file_size_kb", error ? 0 : static_cast<std::int64_t>(bytes / 1024)},
                 {"source", source}});
  OnboardingSessionTracker::instance().markParseStarted();
  logOnboarding(context(), "scan_parse_started");
  // Both change in one step, so the first rebuild shows the overlay together with the picture.
  // This happens before the first wait below, which leaves no gap in which a tap could start
  // another capture.
  setState([&] {
    processing_ = true;
    capturedPath_ = path;
  });

  auto preferences = sl().get<ISharedPreferenceService>();
  // An empty token means nobody is signed in, not even as a guest. The session has to be opened
  // before the reading, and its returned outcome is dropped: the reading is tried either way, and
  // its own result decides what the user sees.
  if ((co_await preferences->getAccessToken()).empty()) {
    auto guests = sl().get<IGuestSessionManager>();
    std::string role(wireString(currentUserType()));
    auto opening = guests->ensureGuestSession(std::move(role));
    (void)co_await std::move(opening);
  }
  auto reader = sl().get<TimetablePhotoReader>();
  auto result = co_await reader->read(path);

  // Cleared before the result is looked at, so the overlay goes away on failure as well and the
  // user can try again.
  setState([&] { processing_ = false; });
  const auto& failureText = widget().failureText;
  // The page's own failure text, when it has one, takes the place of the reader's message.
  if (!result) {
    showCustomToast(context(), failureText ? *failureText : result.error().message());
    logOnboarding(context(), "scan_parse_failed", {{"reason", "unreadable"}});
    logOnboarding(context(), "scan_recovery_shown");
    co_return;
  }
  // A reading that worked but found nothing counts as a failure only when the page was given a
  // failure text. Without one, an empty result passes through: the store is emptied and the
  // confirm page opens with no classes from the scan.
  if (result->empty() && failureText) {
    showCustomToast(context(), *failureText);
    logOnboarding(context(), "scan_parse_failed", {{"reason", "no_entries"}});
    logOnboarding(context(), "scan_recovery_shown");
    co_return;
  }
  // The store is filled before the navigation, so the classes are in place when the confirm page
  // opens. They replace what was there, so a second scan does not add to the first.
  onboardingClassStore().replaceAll(classesFromEntries(*result, DateTime::now()));
  // The page is replaced, not covered, so going back from the confirm page does not return to the
  // camera. The onboarding flag is handed on in the query.
  auto page = GoRouter::of(context()).pushReplacement(std::string("/onboarding-confirm-classes-screen?onboarding=") +
                                                      (widget().isOnboarding ? "true" : "false"));
}

Widget OnboardingCameraScreenState::sampleCard(BuildContext& context) const {
  std::vector<Widget> rows{Text{.data = "MY TIMETABLE", .style = poppinsBold12(context).merge({.color = Color{0xFF1E2439}})}};
  for (const char* line : {"Mon  9:00 AM  Maths", "Tue  11:00 AM  Biology", "Wed  2:00 PM  English", "Thu  10:00 AM  History"})
    rows.push_back(Text{.data = line, .style = poppinsRegular12(context).merge({.color = Color{0xFF3A3A3A}})});
  return AnimatedOpacity{
      .opacity = sampleTurned_ ? 0.55 : 1.0,
      .duration = std::chrono::milliseconds(400),
      .child = Container{.padding = EdgeInsets::all(16),
                         .decoration = BoxDecoration{.color = Color{0xFFFFFBF0}, .borderRadius = BorderRadius::circular(14)},
                         .width = 240,
                         .child = Column{.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                         .spacing = 6,
                                         .children = rows}}};
}

Widget OnboardingCameraScreenState::build(BuildContext& context) {
  BuildContext* screen = &context;
  // The two capture buttons go through this weak handle and check that the page is mounted before
  // they call into the state.
  auto self = weakHandle(this);
  const Color white = Colors::white;
  // Each corner gives two of the four offsets, which pin it, and leaves the other two open. The
  // border sides run top, right, bottom, left: the first corner sits 24 from the left and the top
  // and draws only its top and left sides, as an angle 34 by 34 in size.
  auto corner = [](std::optional<double> l, std::optional<double> t, std::optional<double> r, std::optional<double> b,
                   Border border) {
    return Positioned{.left = l, .top = t, .right = r, .bottom = b, .width = 34, .height = 34,
                      .child = Container{.decoration = BoxDecoration{.border = border}}};
  };
  const BorderSide side{.color = white, .width = 3};
  const BorderSide none = BorderSide::noSide();
  // The path is kept after a reading, so `processing_` is checked too. When a reading fails, the
  // frame goes back to the sample card and does not keep the old picture.
  Widget frame = Stack{
      .fit = StackFit::expand,
      .children = {Center{.child = processing_ && !capturedPath_.empty()
                                       ? Widget(Image{.source = ImageSource::file(capturedPath_), .fit = BoxFit::cover})
                                       : sampleCard(context)},
                   corner(24, 24, std::nullopt, std::nullopt, Border{side, none, none, side}),
                   corner(std::nullopt, 24, 24, std::nullopt, Border{side, side, none, none}),
                   corner(24, std::nullopt, std::nullopt, 24, Border{none, none, side, side}),
                   corner(std::nullopt, std::nullopt, 24, 24, Border{none, side, side, none})}};
  std::vector<Widget> topRow{
      CustomInkWell{.onTap = [screen] {
                      // When this page was opened directly there is nothing below it to return to,
                      // so closing leads to the home page.
                      auto& router = GoRouter::of(*screen);
                      if (router.canPop()) router.pop();
                      else router.go("/home-screen");
                    },
                    .width = 40,
                    .height = 40,
                    .alignment = Alignment::center(),
                    .color = white.withOpacity(0.15),
                    .shape = BoxShape::circle,
                    .child = Text{.data = "✕", .style = poppinsSemiBold16(context).merge({.color = white}),
                                  .semanticsLabel = "Close"}},
      Expanded{.child = Center{.child = Container{
                                   .padding = EdgeInsets::symmetric(14, 8),
                                   .decoration = BoxDecoration{.color = Colors::black.withOpacity(0.5),
                                                               .borderRadius = BorderRadius::circular(20)},
                                   .child = Text{.data = "Line up your timetable in the frame",
                                                 .style = poppinsMedium13(context).merge({.color = white})}}}}};
  if (widget().isOnboarding) {
    topRow.push_back(CustomInkWell{.onTap = [screen] {
                                     logOnboarding(*screen, "onboarding_skipped", {{"from_step", "camera"}});
                                     GoRouter::of(*screen).go("/onboarding-save-gate-empty-screen");
                                   },
                                   .padding = EdgeInsets::symmetric(12, 8),
                                   .child = Text{.data = "Skip", .style = poppinsMedium14(context).merge({.color = white})}});
  } else {
    // As wide as the close button on the other side, so the caption stays centred when there is no
    // "Skip".
    topRow.push_back(SizedBox{.width = 40});
  }
  // The empty box at the end of the row stands opposite the upload button and keeps the round
  // button near the middle under even spacing.
  Widget controls = Row{
      .mainAxisAlignment = MainAxisAlignment::spaceEvenly,
      .children = {CustomInkWell{.onTap = [self] {
                                   if (auto s = self.lock(); s && s->mounted()) s->uploadPhoto();
                                 },
                                 .padding = EdgeInsets::symmetric(14, 10),
                                 .color = white.withOpacity(0.15),
                                 .borderRadius = BorderRadius::circular(14),
                                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                                 .spacing = 4,
                                                 .children = {Text{.data = "🖼️", .style = poppinsRegular20(context)},
                                                              Text{.data = "Upload photo",
                                                                   .style = poppinsMedium12(context).merge({.color = white})}}}},
                   CustomInkWell{.onTap = [self] {
                                   if (auto s = self.lock(); s && s->mounted()) s->takePhoto();
                                 },
                                 .width = 76,
                                 .height = 76,
                                 .alignment = Alignment::center(),
                                 .color = white,
                                 .border = Border::all(kOnboardingAccent, 4),
                                 .shape = BoxShape::circle,
                                 .child = Text{.data = "Take photo",
                                               .style = poppinsSemiBold11(context).merge({.color = Color{0xFF1E2439}}),
                                               .textAlign = TextAlign::center}},
                   SizedBox{.width = 90}}};
  // Later layers are painted over earlier ones: the dark background first, then the page, then the
  // overlay added below while a picture is being read.
  std::vector<Widget> layers{
      Container{.color = Color{0xFF0B0F1A}},
      SafeArea{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                               .children = {Padding{.padding = EdgeInsets{16, 12, 16, 8}, .child = Row{.spacing = 8, .children = topRow}},
                                            Expanded{.child = frame},
                                            Padding{.padding = EdgeInsets{16, 12, 16, 24}, .child = controls}}}}};
  if (processing_) {
    layers.push_back(Container{
        .color = Colors::black.withOpacity(0.55),
        .child = Center{.child = Column{.mainAxisSize = MainAxisSize::min,
                                        .spacing = 16,
                                        .children = {CircularProgressIndicator{.color = white},
                                                     Text{.data = "Reading your timetable…",
                                                          .style = poppinsSemiBold16(context).merge({.color = white})}}}}});
  }
  return Stack{.fit = StackFit::expand, .children = layers};
}

}  // namespace plannora
