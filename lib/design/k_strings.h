/*
 * Keeps each bundle path as a string member with its value written beside it, so screens name a
 * picture by field and a misspelt field fails to compile. Screens read the fields through
 * instance(), which hands out a const reference; all() turns the same fields into a list, which
 * the tests walk to check each path against the files on disk. A new picture therefore needs three
 * things in step: a field here, its place in all(), and a file in the bundle.
 */
#pragma once
// KStrings: the paths of the pictures in the app's asset bundle that screens show, in one
// shared instance. The host serves the bundle; a path that names no file shows a neutral
// placeholder (see asset_image.h), never a broken picture.
//
//   AssetImage{.path = KStrings::instance().searchIcon, .width = 24, .height = 24};
//
// Lifetime: created on first use, lives for the process. Threading: any (read-only).
#include <string>
#include <vector>

namespace plannora {

// A plain struct: a default-constructed one would hold the same paths in strings of its own, so
// read them through instance() instead of making copies. Each path starts with "assets/", which
// the tests require and strip to find the file.
struct KStrings {
  // The order of the fields matters because all() follows it: the test expects this path first,
  // veryHappyFace last and 80 paths in total. Adding or removing a field means changing that count
  // too.
  std::string playIcon = "assets/images/play_icon.png";
  std::string pauseIcon = "assets/images/pause_icon.png";
  std::string replayIcon = "assets/images/replay_icon.png";
  std::string closeIcon = "assets/svgs/close_icon.svg";
  std::string exportCsvImage = "assets/images/export_csv_image.png";
  std::string appIconWithoutTitle = "assets/svgs/app_icon_without_title.svg";
  // Light and dark variants are separate fields, and nothing here picks between them; the caller
  // chooses by its theme.
  std::string gradientOverlayLight = "assets/images/gradient_overlay_light.png";
  std::string gradientOverlayDark = "assets/images/gradient_overlay_dark.png";
  std::string bookImage = "assets/images/book_image.png";
  std::string blueOverlay = "assets/images/blue_overlay.png";
  std::string appleIcon = "assets/svgs/apple_icon.svg";
  std::string googleIcon = "assets/svgs/google_icon.svg";
  std::string exclamationMarkIcon = "assets/svgs/exclamation-mark-icon.svg";
  std::string emailVerifiedIcon = "assets/svgs/email_verified_icon.svg";
  std::string errorIcon = "assets/svgs/error_icon.svg";
  std::string linkIcon = "assets/svgs/link_icon.svg";
  std::string searchIcon = "assets/svgs/search_icon.svg";
  std::string gradientOverlayLeftToRight = "assets/images/gradient_overlay_left_to_right.png";
  std::string darkThemeBlueOverlayLeftRight = "assets/images/dark_theme_blue_overlay_left_right.png";
  std::string pnrGreenLogo = "assets/images/pnr_green_logo.png";
  std::string partnerLogo = "assets/images/partner_logo.png";
  // An SVG kept under images. The suffix, not the folder, tells the format, and the test checks
  // the file's contents by that suffix.
  std::string pnrBlueIcon = "assets/images/pnr_blue_icon.svg";
  std::string personIcon = "assets/svgs/person.svg";
  std::string seatsIcon = "assets/svgs/seats.svg";
  std::string arrowBtnLeft = "assets/svgs/arrow_btn_left.svg";
  std::string arrowBtnRight = "assets/svgs/arrow_btn_right.svg";
  std::string dayView = "assets/svgs/day_view.svg";
  std::string weekView = "assets/svgs/week_view.svg";
  std::string monthView = "assets/svgs/month_view.svg";
  std::string crossIcon = "assets/svgs/cross.svg";
  // Listed beside arrowLeft and arrowRight with files of their own; two fields may not share a
  // path, since the test rejects duplicates.
  std::string arrowLeftV3 = "assets/svgs/arrow_left_v3.svg";
  std::string arrowRightV3 = "assets/svgs/arrow_right_v3.svg";
  std::string zipIcon = "assets/images/zip_icon.png";
  std::string verticalMore = "assets/svgs/vertical_more.svg";
  std::string arrowLeft = "assets/svgs/arrow_left.svg";
  std::string newEditIcon = "assets/svgs/new_edit_icon.svg";
  std::string newLocation = "assets/svgs/new_location.svg";
  std::string newProfile = "assets/svgs/new_profile.svg";
  std::string newTimeCircle = "assets/svgs/new_time_circle.svg";
  std::string checkBoxFillIcon = "assets/svgs/check_box_fill_icon.svg";
  std::string checkBoxEmptyIcon = "assets/svgs/check_box_empty_icon.svg";
  std::string uncheckedDarkIcon = "assets/svgs/unchcked_dark_icon.svg";
  std::string newGlobeIcon = "assets/svgs/new_globe_icon.svg";
  std::string burgerIcon = "assets/svgs/burger_icon.svg";
  std::string emptyTick = "assets/svgs/empty_tick.svg";
  std::string filledTick = "assets/svgs/filled_tick.svg";
  std::string filtersIcon = "assets/svgs/filters_icon.svg";
  std::string infoIcon = "assets/svgs/info_icon.svg";
  std::string dottedEllipseBg = "assets/svgs/dotted_ellipse_bg.svg";
  std::string logoutIcon = "assets/svgs/logout.svg";
  std::string newChangePasswordIcon = "assets/svgs/new_change_password_icon.svg";
  std::string newEmailIcon = "assets/svgs/new_email_icon.svg";
  std::string aboutIcon = "assets/svgs/about.svg";
  std::string newSupport = "assets/svgs/new_support.svg";
  std::string notificationsIcon = "assets/svgs/notifications.svg";
  std::string personalizeIcon = "assets/svgs/personalize.svg";
  std::string scheduleSetupIcon = "assets/svgs/schedule_setup.svg";
  std::string themeIcon = "assets/svgs/theme.svg";
  std::string bookIcon = "assets/svgs/book.svg";
  // Capitals in a file name count: on a case-sensitive file system "add.svg" would not find this
  // file.
  std::string addIcon = "assets/svgs/Add.svg";
  std::string clearDataIcon = "assets/svgs/clear_data_icon.svg";
  std::string exportPdf = "assets/svgs/export_pdf.svg";
  std::string exportingPdfLoading = "assets/images/ExportingPDFLoading.png";
  std::string successIcon = "assets/svgs/success_icon.svg";
  std::string syncIcon = "assets/svgs/sync_icon.svg";
  std::string icalCloud = "assets/images/ical_cloud.png";
  std::string settingIcon = "assets/svgs/setting_icon.svg";
  std::string editIcon = "assets/svgs/edit_icon.svg";
  // Pictures may sit in deeper folders; everything after "assets/" is kept, here
  // "images/onboarding/bottom_right_blur.png".
  std::string onboardingBottomRightBlur = "assets/images/onboarding/bottom_right_blur.png";
  std::string onboardingTopLeftBlur = "assets/images/onboarding/top_left_blur.png";
  std::string mailIcon = "assets/svgs/mail_icon.svg";
  std::string pnrWhiteIconWithoutName = "assets/svgs/pnr_white_icon_without_name.svg";
  // The reverse of pnrBlueIcon: a PNG kept under svgs, so it must begin with the PNG signature.
  std::string badgeIcon = "assets/svgs/badge_icon.png";
  std::string tickCircleGradient = "assets/svgs/tick-circle-gradient.svg";
  std::string tickCircleInactive = "assets/svgs/tick-circle-inactive.svg";
  // Five faces from worst to best as separate fields, so code that turns a rating into a face has
  // to map it itself.
  std::string extremelyDissatisfiedFace = "assets/svgs/extremely_dissatisfied.svg";
  std::string dissatisfiedFace = "assets/svgs/dissatisfied.svg";
  std::string neutralFace = "assets/svgs/neutral.svg";
  std::string happyFace = "assets/svgs/happy.svg";
  std::string veryHappyFace = "assets/svgs/very_happy.svg";

  // The shared instance.
  static const KStrings& instance();
  // Every path above, in field order.
  std::vector<std::string> all() const;
};

}  // namespace plannora
