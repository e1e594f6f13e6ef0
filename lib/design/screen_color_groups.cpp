/*
 * Builds the light and dark colour groups of the individual screens. Most groups have a maker that
 * takes a dark flag: withBase fills the inherited part, then pick chooses between a light and a
 * dark literal for each field. A macro turns each maker into the light() and dark() accessors,
 * while the small profile group writes its two instances out. Every instance is a function-local
 * static constant, built on the first call and thread-safe to initialise, so callers may keep the
 * reference.
 */
#include "lib/design/screen_color_groups.h"

namespace plannora {

using ui::Color;

namespace {

// A group of the CustomThemeData family with the base values of its theme.
template <class G>
G withBase(bool dark) {
  G g;
  // The cast limits the assignment to the CustomThemeData part of g and leaves the group's own
  // fields alone. For light the base keeps what default construction gave it.
  if (dark) static_cast<CustomThemeData&>(g) = CustomThemeData::darkBase();
  return g;
}

// The light value comes first. Both are plain integers, so swapped arguments compile without a
// warning. For example, pick(true, 0xFFFFFFFF, 0xFF283153) gives Color{0xFF283153}.
Color pick(bool dark, std::uint32_t light, std::uint32_t darkValue) { return Color{dark ? darkValue : light}; }

GetStartedScreenThemeData makeGetStarted(bool d) {
  auto g = withBase<GetStartedScreenThemeData>(d);
  g.cardColor = pick(d, 0xFFFFFFFF, 0xFF283153);
  // The dark theme uses one asset for both the overlay and the gradient, whereas the light theme
  // needs two different files.
  g.headerOverlayImage = d ? "assets/images/gradient_overlay_dark.png" : "assets/images/blue_overlay.png";
  g.headerGradientImage = d ? "assets/images/gradient_overlay_dark.png" : "assets/images/gradient_overlay_light.png";
  g.titleColor = pick(d, 0xFF000000, 0xFFFFFFFF);
  g.separatorTextColor = pick(d, 0xFF000000, 0xFFFFFFFF);
  g.subtitleColor = pick(d, 0xFF9E9E9E, 0xFF1E2339);
  return g;
}

LoginScreenThemeData makeLogin(bool d) {
  auto g = withBase<LoginScreenThemeData>(d);
  g.cardColor = pick(d, 0xFFFFFFFF, 0xFF283153);
  return g;
}

SubjectThemeData makeSubject(bool d) {
  // This group has no CustomThemeData base, so it is filled directly by designated initialisers.
  // They must follow the declaration order in the header, and a field left out here gets its
  // default without an error.
  return {
      .backgroundColor = pick(d, 0xFFFFFFFF, 0xFF283153),
      .itemShadowColor = pick(d, 0xFF9E9E9E, 0xFF283153),
      .quotationTextColor = pick(d, 0xFF0F116C, 0xFFFFFFFF),
      .partnershipTextColor = pick(d, 0xFF0F116C, 0xFFFFFFFF),
      .deleteDialogColor = pick(d, 0xFFFFFFFF, 0xFF273052),
      .deleteDialogTextColor = pick(d, 0xFF0F116C, 0xFFFFFFFF),
      .manageBackgroundColor = pick(d, 0xFFEAEFF1, 0xFF1E2439),
      .sheetTitleColor = pick(d, 0xFF12181F, 0xFFFFFFFF),
      .sheetSecondaryColor = pick(d, 0xFF8D99A6, 0xFF6B7A9B),
      .sectionLabelColor = pick(d, 0xFF94A0AC, 0xFF6B7A9B),
      .headerIconColor = pick(d, 0xFF3E4A57, 0xFFFFFFFF),
      .accentColor = pick(d, 0xFF2196F3, 0xFF0093F4),
      .accentFillColor = pick(d, 0xFFDCEBFB, 0x240093F4),
      .dangerColor = pick(d, 0xFFD63B5E, 0xFFE94B6F),
      .dangerFillColor = pick(d, 0xFFFDECEF, 0x1AE94B6F),
      .inputFillColor = pick(d, 0xFFEAEFF1, 0x0FFFFFFF),
      .formDividerColor = pick(d, 0xFFDCE3E8, 0x1FFFFFFF),
      .cardBorderColor = pick(d, 0x00000000, 0x0FFFFFFF),
      .cardShadowColor = pick(d, 0x0A141E28, 0x00000000),
      .toastColor = pick(d, 0xFF1B2430, 0xFF2A3447),
  };
}

ActivitiesThemeData makeActivities(bool d) {
  auto g = withBase<ActivitiesThemeData>(d);
  g.listTextColor = pick(d, 0xFF000000, 0xFFFFFFFF);
  return g;
}

CreateScreenThemeData makeCreate(bool d) {
  auto g = withBase<CreateScreenThemeData>(d);
  g.pickerFillColor = pick(d, 0xFFFFFFFF, 0x33000000);
  return g;
}

DetailsScreenThemeData makeDetails(bool d) {
  auto g = withBase<DetailsScreenThemeData>(d);
  g.heroCardColor = pick(d, 0xFFFFFFFF, 0xFF273052);
  g.cardColor = pick(d, 0xFFFFFFFF, 0xFF273052);
  return g;
}

CalendarScreenThemeData makeCalendar(bool d) {
  auto g = withBase<CalendarScreenThemeData>(d);
  // These assignments must come after withBase, because backgroundColor and textColor belong to
  // the base and the dark base would otherwise overwrite them.
  g.backgroundColor = pick(d, 0xFFF8FAFC, 0xFF0C1425);
  g.textColor = pick(d, 0xFF1E2B3F, 0xFFEAF1FB);
  g.buttonTextColor = pick(d, 0xFF2196F3, 0xFF0095E8);
  g.buttonFillColor = pick(d, 0xFF9FC9F5, 0xFF7DD3FC);
  g.buttonBorderColor = pick(d, 0xFFFFFFFF, 0x00000000);
  g.appBarFillColor = pick(d, 0xFFFFFFFF, 0xFF131D33);
  g.outlineColor = pick(d, 0xFFE2E8F0, 0x99334155);
  g.surfaceColor = pick(d, 0xFFFFFFFF, 0xFF0F1A2E);
  g.mutedColor = pick(d, 0xFF94A3B8, 0xFF64748B);
  g.optionFillColor = pick(d, 0xFF334155, 0xFF1A2540);
  g.titleColor = pick(d, 0xFF12244A, 0xFFEAF1FB);
  g.secondaryTextColor = pick(d, 0xFF6B7A91, 0xFF93A6C2);
  g.borderColor = pick(d, 0xFF9AA6B8, 0xFF5F708C);
  return g;
}

SubtaskThemeData makeSubtask(bool d) {
  auto g = withBase<SubtaskThemeData>(d);
  g.pickerFillColor = pick(d, 0xFFFFFFFF, 0xFF181D2E);
  return g;
}

}  // namespace

// The second argument is pasted in front of the call, so it can be a function name or a template
// with its argument. A template with two arguments would not work, because the macro would split
// it at the comma.
#define PLANNORA_GROUP_INSTANCES(Type, make)          \
  const Type& Type::light() {                         \
    static const Type value = make(false);            \
    return value;                                     \
  }                                                   \
  const Type& Type::dark() {                          \
    static const Type value = make(true);             \
    return value;                                     \
  }

// Each group needs exactly one line here: without it the accessors declared in the header fail to
// link, and a second one defines them twice. The forgot-password group adds no fields, so withBase
// itself serves as its maker.
PLANNORA_GROUP_INSTANCES(GetStartedScreenThemeData, makeGetStarted)
PLANNORA_GROUP_INSTANCES(LoginScreenThemeData, makeLogin)
PLANNORA_GROUP_INSTANCES(ForgotPasswordScreenThemeData, withBase<ForgotPasswordScreenThemeData>)
PLANNORA_GROUP_INSTANCES(SubjectThemeData, makeSubject)
PLANNORA_GROUP_INSTANCES(ActivitiesThemeData, makeActivities)
PLANNORA_GROUP_INSTANCES(CreateScreenThemeData, makeCreate)
PLANNORA_GROUP_INSTANCES(DetailsScreenThemeData, makeDetails)
PLANNORA_GROUP_INSTANCES(CalendarScreenThemeData, makeCalendar)
PLANNORA_GROUP_INSTANCES(SubtaskThemeData, makeSubtask)

#undef PLANNORA_GROUP_INSTANCES

const ProfileScreenThemeData& ProfileScreenThemeData::light() {
  // The values are positional: text colour, then arrow colour. Reordering the struct's fields
  // would swap them silently.
  static const ProfileScreenThemeData value{Color{0xFF000000}, Color{0xFF0F116C}};
  return value;
}
const ProfileScreenThemeData& ProfileScreenThemeData::dark() {
  static const ProfileScreenThemeData value{Color{0xFFFFFFFF}, Color{0xFFFFFFFF}};
  return value;
}

}  // namespace plannora
