/*
 * Supplies the light and dark values of the generic, design-system, navigation bar, timer and
 * form-field groups. The first two go through makers with a dark flag, because several of their
 * fields share or copy a value. The navigation bar and timer groups are written out as literals.
 * These four are returned as references to function-local static constants, built on first use
 * with thread-safe initialisation. The form-field groups are returned by value instead, so each
 * call builds a new object that the caller owns.
 */
#include "lib/design/shared_color_groups.h"

namespace plannora {

using ui::Color;

namespace {

GenericThemeData makeGeneric(bool dark) {
  GenericThemeData g;
  // Replaces only the inherited part of g. It comes first so that nothing set below can be
  // overwritten by the base.
  if (dark) static_cast<CustomThemeData&>(g) = CustomThemeData::darkBase();
  // One value for icons, field hints and the delete-account text: changing it moves all three
  // together.
  const Color ink = dark ? Color{0xFFFFFFFF} : Color{0xFF000000};
  g.iconColor = ink;
  g.fieldHintColor = ink;
  g.primaryButtonColor = dark ? Color{0xFF4B5061} : Color{0xFF005ED3};
  g.shimmerBaseColor = dark ? Color{0xFF000000} : Color{0xFFFFFFFF};
  g.shimmerHighlightColor = dark ? Color{0xFF000000} : Color{0xFF9E9E9E};
  g.bottomSheetColor = dark ? Color{0xFF1E2439} : Color{0xFFFFFFFF};
  g.deleteAccountTextColor = ink;
  return g;
}

NewDesignSystemColors makeNewDesignSystem(bool dark) {
  NewDesignSystemColors c;
  c.backgroundColor = dark ? Color{0xFF1E2439} : Color{0xFFF2F6F7};
  // Copies the colour set just above, as fieldBackgroundColor does further down, so
  // backgroundColor has to be assigned first. In dark all three end up as 0xFF1E2439; moved up,
  // this line would copy a default value.
  c.appBarColor = c.backgroundColor;
  c.textColor = dark ? Color{0xFFFFFFFF} : Color{0xFF202020};
  // The text colour with a lower alpha byte, 0xB2 or 178 of 255, about 70 percent. A change to
  // textColor has to be repeated here by hand.
  c.secondaryTextColor = dark ? Color{0xB2FFFFFF} : Color{0xB2202020};
  c.fieldBackgroundColor = c.backgroundColor;
  c.cardColor = dark ? Color{0xFF283153} : Color{0xFFFFFFFF};
  // The dark gradient runs between two equal colours, so it paints as a flat card in the dark
  // cardColor, and widgets can use a gradient in both themes. The colour is repeated as a literal,
  // so change it together with cardColor.
  c.cardGradient = dark ? ui::LinearGradient{.colors = {Color{0xFF283153}, Color{0xFF283153}}}
                        : ui::LinearGradient{.colors = {Color{0xFFE8F4FF}, Color{0xFFF3F9FF}}};
  c.outlineColor = dark ? Color{0x0FFFFFFF} : Color{0xFFBEE0FF};
  // The same in both themes, so it does not depend on the flag.
  c.accentTintColor = Color{0x1A0093F4};
  c.inputTextColor = dark ? Color{0xFFFFFFFF} : Color{0xFF000000};
  // The light gradient ends in 0xFFF2F6F7, the light backgroundColor, so a header can fade into
  // the page. The dark one ends in a colour of its own, 0xFF0E1139, not in the dark background.
  c.headerGradientColors = dark ? std::vector{Color{0xFF004674}, Color{0xFF0E1139}}
                                : std::vector{Color{0xFFD5EEFF}, Color{0xFFF2F6F7}};
  return c;
}

}  // namespace

const GenericThemeData& GenericThemeData::light() {
  static const GenericThemeData value = makeGeneric(false);
  return value;
}
const GenericThemeData& GenericThemeData::dark() {
  static const GenericThemeData value = makeGeneric(true);
  return value;
}

const NewDesignSystemColors& NewDesignSystemColors::light() {
  static const NewDesignSystemColors value = makeNewDesignSystem(false);
  return value;
}
const NewDesignSystemColors& NewDesignSystemColors::dark() {
  static const NewDesignSystemColors value = makeNewDesignSystem(true);
  return value;
}

const BottomNavBarThemeData& BottomNavBarThemeData::light() {
  // Three positional values of the same type: their order must match the declaration, and a swap
  // would compile unnoticed.
  static const BottomNavBarThemeData value{Color{0xFF0093F4}, Color{0xFF8A9BB4}, Color{0xB2202020}};
  return value;
}
const BottomNavBarThemeData& BottomNavBarThemeData::dark() {
  static const BottomNavBarThemeData value{Color{0xFF4FC3F7}, Color{0xFFB7C3D6}, Color{0xFFFFFFFF}};
  return value;
}

const PomodoroTimerThemeData& PomodoroTimerThemeData::light() {
  // This group holds an asset path, not a colour, so switching the theme swaps the whole
  // background drawing.
  static const PomodoroTimerThemeData value{"assets/svgs/focusTimerBackground.svg"};
  return value;
}
const PomodoroTimerThemeData& PomodoroTimerThemeData::dark() {
  static const PomodoroTimerThemeData value{"assets/svgs/focusTimerBackgroundDark.svg"};
  return value;
}

FormFieldsThemeDataV3 lightFormFieldsThemeDataV3() {
  // The designated initialisers must keep the declaration order, and an omitted field would take
  // its default without an error. The accent 0xFF4A90E2 is repeated in many fields, and in
  // 0x4C4A90E2 with a lower alpha for selected borders, so a new accent means editing each of
  // them. An unselected chip with a border of 0x00000000 shows no outline, while
  // viewType6BorderColor equals its fill and blends in.
  return {
      .fieldFillColor = Color{0xFFF5F5F7},
      .fieldTextColor = Color{0xFF1A1A2E},
      .fieldLabelColor = Color{0xFF6B7280},
      .pickerAccentColor = Color{0xFF4A90E2},
      .pickerActiveFillColor = Color{0xFFE8F1FB},
      .pickerActiveBorderColor = Color{0x4C4A90E2},
      .pickerPlaceholderColor = Color{0xFF999999},
      .chipWrapSelectedColor = Color{0xFF4A90E2},
      .viewType3SelectedFillColor = Color{0xFF4A90E2},
      .viewType3FillColor = Color{0xFFF5F5F7},
      .viewType3TextColor = Color{0xFF6B7280},
      .monthRepeatsFillColor = Color{0xFFF5F5F7},
      .monthRepeatsTextColor = Color{0xFF1A1A2E},
      .monthRepeatsIconColor = Color{0xFFC4C4C4},
      .viewType4SelectedBorderColor = Color{0x4C4A90E2},
      .viewType4BorderColor = Color{0x00000000},
      .viewType4SelectedFillColor = Color{0xFFE8F1FB},
      .viewType4FillColor = Color{0xFFF5F5F7},
      .viewType4SelectedTextColor = Color{0xFF4A90E2},
      .viewType4TextColor = Color{0xFF6B7280},
      .timeSlotBorderColor = Color{0xFFEBEBEB},
      .repeatChipSelectedFillColor = Color{0xFFE8F1FB},
      .repeatChipSelectedBorderColor = Color{0x4C4A90E2},
      .repeatChipFillColor = Color{0xFFF5F5F7},
      .repeatChipBorderColor = Color{0x00000000},
      .repeatChipSelectedTextColor = Color{0xFF4A90E2},
      .repeatChipTextColor = Color{0xFF9CA3AF},
      .viewType5SelectedFillColor = Color{0xFF4A90E2},
      .viewType5FillColor = Color{0xFFF5F5F7},
      .viewType5SelectedTextColor = Color{0xFFFFFFFF},
      .viewType5TextColor = Color{0xFF9CA3AF},
      .viewType6SelectedFillColor = Color{0xFFE8F1FB},
      .viewType6SelectedBorderColor = Color{0x4C4A90E2},
      .viewType6FillColor = Color{0xFFF5F5F7},
      .viewType6BorderColor = Color{0xFFF5F5F7},
      .viewType6SelectedTextColor = Color{0xFF4A90E2},
      .viewType6TextColor = Color{0xFF6B7280},
      .repeatingRowFillColor = Color{0xFFF5F5F7},
      .classFormRowFillColor = Color{0xFFF5F5F7},
      .classFormRowTextColor = Color{0xFF1A1A2E},
      .classFormRowHintColor = Color{0xFF9CA3AF},
      .classFormRowAltFillColor = Color{0xFFF5F5F7},
  };
}

FormFieldsThemeDataV3 darkFormFieldsThemeDataV3() {
  // Not a plain darkening of the light values. A selected viewType4 chip is built on 4DB8B0 here,
  // while in the light theme it shares the 4A90E2 accent with the other chips. Selected fills are
  // translucent, for example 0x26 or 38 of 255, about 15 percent, so their look depends on the
  // surface below. repeatingRowFillColor is fully transparent here but solid in light. Both
  // functions must set the same fields, because neither falls back on the other.
  return {
      .fieldFillColor = Color{0xFF182238},
      .fieldTextColor = Color{0xFFE2E8F0},
      .fieldLabelColor = Color{0xFF8899B0},
      .pickerAccentColor = Color{0xFF4A90E2},
      .pickerActiveFillColor = Color{0x264A90E2},
      .pickerActiveBorderColor = Color{0x594A90E2},
      .pickerPlaceholderColor = Color{0xFF4F637F},
      .chipWrapSelectedColor = Color{0xFF4A90E2},
      .viewType3SelectedFillColor = Color{0xFF4A90E2},
      .viewType3FillColor = Color{0xFF182238},
      .viewType3TextColor = Color{0xFF8899B0},
      .monthRepeatsFillColor = Color{0xFF182238},
      .monthRepeatsTextColor = Color{0xFFE2E8F0},
      .monthRepeatsIconColor = Color{0xFF4F637F},
      .viewType4SelectedBorderColor = Color{0x4C4DB8B0},
      .viewType4BorderColor = Color{0xFF1E293B},
      .viewType4SelectedFillColor = Color{0x1F4DB8B0},
      .viewType4FillColor = Color{0xFF182238},
      .viewType4SelectedTextColor = Color{0xFF4DB8B0},
      .viewType4TextColor = Color{0xFF8B98A8},
      .timeSlotBorderColor = Color{0xFF1E293B},
      .repeatChipSelectedFillColor = Color{0x264A90E2},
      .repeatChipSelectedBorderColor = Color{0x594A90E2},
      .repeatChipFillColor = Color{0xFF182238},
      .repeatChipBorderColor = Color{0xFF182238},
      .repeatChipSelectedTextColor = Color{0xFF4A90E2},
      .repeatChipTextColor = Color{0xFF4F637F},
      .viewType5SelectedFillColor = Color{0xFF4A90E2},
      .viewType5FillColor = Color{0xFF182238},
      .viewType5SelectedTextColor = Color{0xFFFFFFFF},
      .viewType5TextColor = Color{0xFF4F637F},
      .viewType6SelectedFillColor = Color{0x264A90E2},
      .viewType6SelectedBorderColor = Color{0x594A90E2},
      .viewType6FillColor = Color{0xFF182238},
      .viewType6BorderColor = Color{0xFF182238},
      .viewType6SelectedTextColor = Color{0xFF4A90E2},
      .viewType6TextColor = Color{0xFF8899B0},
      .repeatingRowFillColor = Color{0x00000000},
      .classFormRowFillColor = Color{0xFF182238},
      .classFormRowTextColor = Color{0xFFE8EDF5},
      .classFormRowHintColor = Color{0xFF4F637F},
      .classFormRowAltFillColor = Color{0xFF182238},
  };
}

}  // namespace plannora
