#pragma once
// The first-generation per-screen colour groups: get-started, login, one-time code, subjects
// and list items, activity lists, profile, create forms, detail screens, calendar, subtasks.
// Each has a light and a dark instance; screens read them through the ThemeEx accessors.
// Only the fields that some screen reads are carried.
//
//   ui::Color card = subjectThemeData(context).backgroundColor;
//
// Lifetime: the light() and dark() instances are shared constants. Threading: any.
#include <string>

#include "lib/design/custom_theme_data.h"
#include "platform/ui/color.h"

namespace plannora {

struct GetStartedScreenThemeData : CustomThemeData {
  ui::Color cardColor;
  std::string headerOverlayImage;   // asset path
  std::string headerGradientImage;  // asset path
  ui::Color titleColor;             // at reduced alpha
  ui::Color separatorTextColor;     // at reduced alpha
  ui::Color subtitleColor;          // at reduced alpha

  static const GetStartedScreenThemeData& light();
  static const GetStartedScreenThemeData& dark();
  bool operator==(const GetStartedScreenThemeData&) const = default;
};

struct LoginScreenThemeData : CustomThemeData {
  ui::Color cardColor;  // cards and sheets of login, registration and one-time code

  static const LoginScreenThemeData& light();
  static const LoginScreenThemeData& dark();
  bool operator==(const LoginScreenThemeData&) const = default;
};

// Its textColor (the base's) colours the one-time-code screens' texts.
struct ForgotPasswordScreenThemeData : CustomThemeData {
  static const ForgotPasswordScreenThemeData& light();
  static const ForgotPasswordScreenThemeData& dark();
  bool operator==(const ForgotPasswordScreenThemeData&) const = default;
};

struct SubjectThemeData {
  ui::Color backgroundColor;  // card of the list items
  ui::Color itemShadowColor;  // at reduced alpha
  ui::Color quotationTextColor;
  ui::Color partnershipTextColor;
  ui::Color deleteDialogColor;
  ui::Color deleteDialogTextColor;
  ui::Color manageBackgroundColor;
  ui::Color sheetTitleColor;
  ui::Color sheetSecondaryColor;
  ui::Color sectionLabelColor;
  ui::Color headerIconColor;
  ui::Color accentColor;
  ui::Color accentFillColor;
  ui::Color dangerColor;
  ui::Color dangerFillColor;
  ui::Color inputFillColor;
  ui::Color formDividerColor;
  ui::Color cardBorderColor;
  ui::Color cardShadowColor;
  ui::Color toastColor;

  static const SubjectThemeData& light();
  static const SubjectThemeData& dark();
  bool operator==(const SubjectThemeData&) const = default;
};

struct ActivitiesThemeData : CustomThemeData {
  ui::Color listTextColor;  // academic-year selection list, at reduced alpha

  static const ActivitiesThemeData& light();
  static const ActivitiesThemeData& dark();
  bool operator==(const ActivitiesThemeData&) const = default;
};

struct ProfileScreenThemeData {
  ui::Color profileTextColor;  // at reduced alpha
  ui::Color arrowColor;        // the trailing arrow of the settings rows

  static const ProfileScreenThemeData& light();
  static const ProfileScreenThemeData& dark();
  bool operator==(const ProfileScreenThemeData&) const = default;
};

struct CreateScreenThemeData : CustomThemeData {
  ui::Color pickerFillColor;  // first-generation pickers of the start/end rows

  static const CreateScreenThemeData& light();
  static const CreateScreenThemeData& dark();
  bool operator==(const CreateScreenThemeData&) const = default;
};

struct DetailsScreenThemeData : CustomThemeData {
  ui::Color heroCardColor;
  ui::Color cardColor;

  static const DetailsScreenThemeData& light();
  static const DetailsScreenThemeData& dark();
  bool operator==(const DetailsScreenThemeData&) const = default;
};

// backgroundColor and textColor (the base's) are the calendar's own values here.
struct CalendarScreenThemeData : CustomThemeData {
  ui::Color buttonTextColor;
  ui::Color buttonFillColor;
  ui::Color buttonBorderColor;
  ui::Color appBarFillColor;
  ui::Color outlineColor;
  ui::Color surfaceColor;
  ui::Color mutedColor;
  ui::Color optionFillColor;
  ui::Color titleColor;
  ui::Color secondaryTextColor;
  ui::Color borderColor;

  static const CalendarScreenThemeData& light();
  static const CalendarScreenThemeData& dark();
  bool operator==(const CalendarScreenThemeData&) const = default;
};

struct SubtaskThemeData : CustomThemeData {
  ui::Color pickerFillColor;  // the subtask form's date picker

  static const SubtaskThemeData& light();
  static const SubtaskThemeData& dark();
  bool operator==(const SubtaskThemeData&) const = default;
};

}  // namespace plannora
