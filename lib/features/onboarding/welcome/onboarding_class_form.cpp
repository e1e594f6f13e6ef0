/*
 * Draws the class form from values it is handed and keeps no state of its own. A tap on a colour,
 * day or week copies the current values, changes one field and passes the whole copy to onChanged;
 * the new look appears when the page stores it and builds again. Times go another way, through
 * onPickTime, and the two text fields write into the page's controllers. buildOnboardingClassItem
 * takes the same values plus the two texts and turns them into an item, or nothing while the form
 * is incomplete.
 */
#include "lib/features/onboarding/welcome/onboarding_class_form.h"

#include <array>
#include <string>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/welcome/welcome_widgets.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// Gives the week order to both the chips and the built item. The chosen days sit in a std::set,
// which sorts by text and would put "Fri" before "Mon".
constexpr std::array<const char*, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

std::string trimmedField(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n");
  // Blank text has no first character to keep; without this exit substr would get npos and throw.
  if (first == std::string::npos) return "";
  // For " Maths " first is 1 and the last kept index is 5, so the length is 5 - 1 + 1 = 5.
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

}  // namespace

std::optional<OnboardingReviewClassItem> buildOnboardingClassItem(const std::string& name, const std::string& teacher,
                                                                  const OnboardingClassFormValues& values,
                                                                  OnboardingClassRotationMode mode) {
  const bool byWeek = mode == OnboardingClassRotationMode::weekRotation;
  const std::string cleanName = trimmedField(name);
  // A week is demanded only in week rotation; in other modes a missing one doesn't hold the form
  // back. The name is tested after trimming, so spaces alone count as empty.
  if (cleanName.empty() || values.days.empty() || (byWeek && !values.week)) return std::nullopt;
  OnboardingReviewClassItem item{.name = cleanName, .color = values.color, .startTime = values.start, .endTime = values.end};
  // Chosen "Fri" and "Mon" come out as Mon, Fri.
  for (const char* day : kDays)
    if (values.days.contains(day)) item.days.emplace_back(day);
  if (auto t = trimmedField(teacher); !t.empty()) item.teacher = t;
  // A week left in values from week rotation is dropped in other modes.
  if (byWeek) item.week = values.week;
  return item;
}

Widget OnboardingClassFormFields::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  auto change = onChanged;
  // Callbacks hold copies of this snapshot and of change, as they run after build has returned.
  // Each tap starts from the values of the build that drew it, so the page must rebuild after a
  // change or the next tap would undo it.
  const OnboardingClassFormValues current = values;
  // Captures by reference, which works because it is called only during build; the tap it receives
  // must hold copies.
  auto chip = [&](const std::string& label, bool on, std::function<void()> tap) -> Widget {
    return CustomInkWell{.onTap = std::move(tap),
                         .padding = EdgeInsets::symmetric(14, 9),
                         .color = on ? kOnboardingAccent : colors.fieldBackgroundColor,
                         .borderRadius = BorderRadius::circular(20),
                         .child = Text{.data = label,
                                       .style = on ? poppinsMedium13(context).merge({.color = Color{0xFFFFFFFF}})
                                                   : poppinsMedium13(context)}};
  };
  auto field = [&](TextEditingController* controller, const char* hint) -> Widget {
    return TextField{.controller = controller,
                     .decoration = InputDecoration{.hintText = hint, .filled = true,
                                                   .fillColor = colors.fieldBackgroundColor},
                     .textCapitalization = TextCapitalization::words,
                     .style = poppinsMedium15(context)};
  };

  std::vector<Widget> swatches;
  int swatch = 0;
  // Each border is 3 wide, transparent when not chosen, so picking a colour doesn't change a
  // swatch's layout.
  for (const Color& color : onboardingClassColors()) {
    const bool on = current.color == color;
    // A swatch shows only its colour: it is named by its place in the row and says whether it
    // is the chosen one.
    swatches.push_back(Semantics{.label = "Colour " + std::to_string(++swatch), .selected = on, .child = CustomInkWell{
        .onTap = [change, current, color] {
          auto next = current;
          next.color = color;
          if (change) change(next);
        },
        .width = 34,
        .height = 34,
        .color = color,
        .border = Border::all(on ? colors.inputTextColor : Color{0x00000000}, 3),
        .shape = BoxShape::circle,
        .child = Text{.data = on ? "✓" : "", .style = poppinsBold14(context).merge({.color = Color{0xFFFFFFFF}}),
                      .textAlign = TextAlign::center}}});
  }
  std::vector<Widget> days;
  // Days toggle independently, so the set may become empty, and then no item can be built.
  for (const char* day : kDays)
    days.push_back(chip(day, current.days.contains(day), [change, current, d = std::string(day)] {
      auto next = current;
      if (next.days.contains(d))
        next.days.erase(d);
      else
        next.days.insert(d);
      if (change) change(next);
    }));
  // The start flag comes back through onPickTime to tell the page which time to change; without a
  // handler a tap does nothing.
  auto timePill = [&](const char* label, ui::TimeOfDay time, bool start) -> Widget {
    auto pick = onPickTime;
    return Expanded{.child = CustomInkWell{
                        .onTap = [pick, start] {
                          if (pick) pick(start);
                        },
                        .padding = EdgeInsets::symmetric(14, 12),
                        .color = colors.fieldBackgroundColor,
                        .borderRadius = BorderRadius::circular(14),
                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                        .crossAxisAlignment = CrossAxisAlignment::start,
                                        .spacing = 2,
                                        .children = {Text{.data = label, .style = poppinsRegular11(context).merge(
                                                                             {.color = colors.secondaryTextColor})},
                                                     Text{.data = onboardingClockText(time),
                                                          .style = poppinsSemiBold15(context)}}}}};
  };

  std::vector<Widget> children{welcomeSectionLabel(context, "CLASS NAME"), field(name, "e.g. Biology, Maths, History"),
                               welcomeSectionLabel(context, "COLOUR"), Row{.spacing = 10, .children = swatches},
                               welcomeSectionLabel(context, "DAYS"),
                               Wrap{.spacing = 8, .runSpacing = 8, .children = days}};
  if (mode == OnboardingClassRotationMode::weekRotation) {
    std::vector<Widget> weekChips;
    // The chip reads "Week A" but values hold just "A". At most one week is chosen, and tapping it
    // again keeps it, unlike a day.
    for (const std::string& letter : onboardingWeekLetters(weeks))
      weekChips.push_back(chip("Week " + letter, current.week == letter, [change, current, letter] {
        auto next = current;
        next.week = letter;
        if (change) change(next);
      }));
    children.push_back(welcomeSectionLabel(context, "WEEK"));
    children.push_back(Wrap{.spacing = 8, .runSpacing = 8, .children = weekChips});
  }
  children.push_back(welcomeSectionLabel(context, "TIME"));
  children.push_back(Row{.spacing = 10,
                         .children = {timePill("Start", current.start, true), timePill("End", current.end, false)}});
  children.push_back(Row{.spacing = 6,
                         .children = {welcomeSectionLabel(context, "TEACHER"),
                                      Text{.data = "optional", .style = poppinsRegular11(context).merge(
                                                                   {.color = colors.secondaryTextColor})}}});
  children.push_back(field(teacher, "e.g. Ms Rivera"));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 10,
                .children = children};
}

}  // namespace plannora
