#pragma once
// The Material icons the App draws, each named once by its Material name and mapped to its code
// point in the icon font the host serves (Debian's fonts-material-design-icons-iconfont, whose
// numbering differs from the mobile toolkit's). Screens name icons only through this table:
//
//   Icon{.icon = IconData{material_icons::kCheck}}
//
// materialIconTable() lists every entry with its name, for the test that reads the served font
// and for the renderer's data-icon attribute. Lifetime: constants. Threading: any.

#include <span>
#include <string_view>

// X(constant, Material name, code point in the served font)
#define PLANNORA_MATERIAL_ICONS(X) \
  X(kAdd, "add", 0xe145) \
  X(kArrowBack, "arrow_back", 0xe5c4) \
  X(kArrowDropDown, "arrow_drop_down", 0xe5c5) \
  X(kArrowForward, "arrow_forward", 0xe5c8) \
  X(kArrowForwardIos, "arrow_forward_ios", 0xe5e1) \
  X(kAssignment, "assignment", 0xe85d) \
  X(kAutoAwesome, "auto_awesome", 0xe65f) \
  X(kBadge, "badge", 0xea67) \
  X(kBeachAccess, "beach_access", 0xeb3e) \
  X(kBedtime, "bedtime", 0xef44) \
  X(kCalendarMonth, "calendar_month", 0xebcc) \
  X(kCalendarToday, "calendar_today", 0xe935) \
  X(kCamera, "camera", 0xe3af) \
  X(kCategory, "category", 0xe574) \
  X(kCheck, "check", 0xe5ca) \
  X(kCheckBox, "check_box", 0xe834) \
  X(kCheckBoxOutlineBlank, "check_box_outline_blank", 0xe835) \
  X(kCheckCircle, "check_circle", 0xe86c) \
  X(kCheckCircleOutline, "check_circle_outline", 0xe92d) \
  X(kChevronLeft, "chevron_left", 0xe5cb) \
  X(kChevronRight, "chevron_right", 0xe5cc) \
  X(kClass, "class", 0xe86e) \
  X(kClose, "close", 0xe5cd) \
  X(kControlPoint, "control_point", 0xe3ba) \
  X(kDelete, "delete", 0xe872) \
  X(kDescription, "description", 0xe873) \
  X(kDirectionsRun, "directions_run", 0xe566) \
  X(kDone, "done", 0xe876) \
  X(kEdit, "edit", 0xe3c9) \
  X(kEmail, "email", 0xe0be) \
  X(kError, "error", 0xe000) \
  X(kErrorOutline, "error_outline", 0xe001) \
  X(kEvent, "event", 0xe878) \
  X(kEventSeat, "event_seat", 0xe903) \
  X(kExpandLess, "expand_less", 0xe5ce) \
  X(kExpandMore, "expand_more", 0xe5cf) \
  X(kFavorite, "favorite", 0xe87d) \
  X(kFitnessCenter, "fitness_center", 0xeb43) \
  X(kFlag, "flag", 0xe153) \
  X(kGroup, "group", 0xe7ef) \
  X(kHistory, "history", 0xe889) \
  X(kHome, "home", 0xe88a) \
  X(kImage, "image", 0xe3f4) \
  X(kInbox, "inbox", 0xe156) \
  X(kInfo, "info", 0xe88e) \
  X(kInfoOutline, "info_outline", 0xe88f) \
  X(kKeyboardArrowDown, "keyboard_arrow_down", 0xe313) \
  X(kLink, "link", 0xe157) \
  X(kLinkOff, "link_off", 0xe16f) \
  X(kLocationOn, "location_on", 0xe0c8) \
  X(kLock, "lock", 0xe897) \
  X(kLockOutline, "lock_outline", 0xe899) \
  X(kLooksOne, "looks_one", 0xe400) \
  X(kMail, "mail", 0xe158) \
  X(kMenuBook, "menu_book", 0xea19) \
  X(kMic, "mic", 0xe029) \
  X(kMonetizationOn, "monetization_on", 0xe263) \
  X(kNotifications, "notifications", 0xe7f4) \
  X(kPerson, "person", 0xe7fd) \
  X(kPersonAdd, "person_add", 0xe7fe) \
  X(kPersonOff, "person_off", 0xe510) \
  X(kPlace, "place", 0xe55f) \
  X(kPlayArrow, "play_arrow", 0xe037) \
  X(kPrivacyTip, "privacy_tip", 0xf0dc) \
  X(kQrCode, "qr_code", 0xef6b) \
  X(kRemove, "remove", 0xe15b) \
  X(kRemoveCircleOutline, "remove_circle_outline", 0xe15d) \
  X(kRepeat, "repeat", 0xe040) \
  X(kSchedule, "schedule", 0xe8b5) \
  X(kSchool, "school", 0xe80c) \
  X(kSecurity, "security", 0xe32a) \
  X(kSend, "send", 0xe163) \
  X(kShare, "share", 0xe80d) \
  X(kStar, "star", 0xe838) \
  X(kStop, "stop", 0xe047) \
  X(kSupportAgent, "support_agent", 0xf0e2) \
  X(kSync, "sync", 0xe627) \
  X(kSystemUpdate, "system_update", 0xe62a) \
  X(kTaskAlt, "task_alt", 0xe2e6) \
  X(kTimer, "timer", 0xe425) \
  X(kVisibility, "visibility", 0xe8f4) \
  X(kWarning, "warning", 0xe002) \
  X(kWarningAmber, "warning_amber", 0xf083) \
  X(kWifiOff, "wifi_off", 0xe648)

namespace plannora::ui {

namespace material_icons {
#define PLANNORA_MATERIAL_ICON_CONSTANT(constant, name, codePoint) inline constexpr int constant = codePoint;
PLANNORA_MATERIAL_ICONS(PLANNORA_MATERIAL_ICON_CONSTANT)
#undef PLANNORA_MATERIAL_ICON_CONSTANT
}  // namespace material_icons

struct MaterialIconName {
  std::string_view name;
  int codePoint = 0;
};

std::span<const MaterialIconName> materialIconTable();
// The Material name of a code point of the table, or empty.
std::string_view materialIconName(int codePoint);

}  // namespace plannora::ui
