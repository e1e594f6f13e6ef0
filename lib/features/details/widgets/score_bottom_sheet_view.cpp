/*
 * Edits an exam score in a form whose fields depend on the chosen score type. The type, grade,
 * error text and two text controllers live in the state; choose() fills them from the stored
 * score, build() draws them, and the save closure in build() validates them before handing them
 * on. Chip taps change the state inside setState, so the form is redrawn with the fields that fit
 * the new choice.
 */
#include "lib/features/details/widgets/score_bottom_sheet_view.h"

#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/details/exam_score_rules.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

const Color kBlue{0xFF0093F4};

// Serves both the score types and the grades. The selected chip gets a solid fill with white text,
// the others an 8% tint of the same blue; the selected flag also goes to Semantics, so the choice
// doesn't depend on colour alone.
Widget choiceChip(BuildContext& context, const std::string& label, bool selected, std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .selected = selected,
                   .child = CustomInkWell{.onTap = std::move(onTap),
                                          .padding = EdgeInsets::symmetric(14, 7),
                                          .color = selected ? kBlue : kBlue.withOpacity(0.08),
                                          .borderRadius = BorderRadius::circular(100),
                                          .child = Text{.data = label,
                                                        .style = poppinsMedium13(context).merge(
                                                            {.color = selected ? Colors::white : colors.textColor})}}};
}

}  // namespace

void ScoreBottomSheetViewV2State::initState() {
  // An exam without a stored type starts on the first entry of examScoreTypes(), so that list must
  // not be empty.
  choose(widget().storedType.value == ScoreType::none ? examScoreTypes()[0] : widget().storedType);
}

// Refills from the stored score, not from what was typed, so switching type and back drops unsaved
// input. It doesn't call setState itself because initState uses it too; the chip handler wraps it
// instead. An error from the previous type is cleared, as it may not apply to the new one.
void ScoreBottomSheetViewV2State::choose(const ScoreTypeModel& type) {
  type_ = type;
  const ScorePrefill prefill = prefillScore(type.value, widget().storedScore);
  score_.setText(prefill.score);
  total_.setText(prefill.total);
  grade_ = prefill.grade;
  error_.clear();
}

Widget ScoreBottomSheetViewV2State::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* sheet = &context;
  auto save = [this, sheet] {
    // An empty string means the entries passed. Otherwise the sheet stays open, and the bare
    // setState() only asks for the redraw that shows the message.
    error_ = validateScore(type_, grade_, score_.text(), total_.text());
    if (!error_.empty()) {
      setState();
      return;
    }
    // Everything onSave needs is copied before the pop, since closing the sheet can end this state
    // together with its controllers. The callback therefore runs after the pop and must touch
    // neither.
    const auto onSave = widget().onSave;
    const ScoreTypeModel type = type_;
    const std::string grade = grade_.label, score = score_.text(), total = total_.text();
    Navigator::pop(*sheet);
    if (onSave) onSave(type, grade, score, total);
  };
  std::vector<Widget> types;
  // The handler captures t by value because it runs long after the loop has ended.
  for (const auto& t : examScoreTypes())
    types.push_back(choiceChip(context, t.label, t == type_, [this, t] { setState([this, t] { choose(t); }); }));
  std::vector<Widget> children{
      Row{.children = {Expanded{.child = Text{.data = "Exam Score", .style = poppinsSemiBold18(context).merge({.color = colors.textColor})}},
                       Semantics{.label = "Save",
                                 .role = SemanticsRole::button,
                                 .child = CustomInkWell{.onTap = save,
                                                        .padding = EdgeInsets::symmetric(18, 8),
                                                        .color = kBlue,
                                                        .borderRadius = BorderRadius::circular(10),
                                                        .child = Text{.data = "Save",
                                                                      .style = poppinsSemiBold14(context).merge({.color = Colors::white})}}}}},
      Text{.data = "Score Type", .style = poppinsSemiBold13(context).merge({.color = colors.secondaryTextColor})},
      Wrap{.spacing = 8, .runSpacing = 8, .children = types}};
  // Letter grades have no text fields, yet Save still passes the text that prefillScore left in
  // score_ and total_.
  if (type_.value == ScoreType::letterGrade) {
    std::vector<Widget> grades;
    for (const auto& g : gradeTypeList())
      grades.push_back(choiceChip(context, g.label, g == grade_, [this, g] { setState([this, g] { grade_ = g; }); }));
    children.push_back(Text{.data = "Grade", .style = poppinsSemiBold13(context).merge({.color = colors.secondaryTextColor})});
    children.push_back(Wrap{.spacing = 8, .runSpacing = 8, .children = grades});
  } else {
    // The key contains the type's label, so a change of type gives the score field a new identity
    // instead of matching it to the previous type's field.
    children.push_back(CustomTextFieldViewV3{.key = ValueKey("score-" + type_.label),
                                             .label = type_.label,
                                             .hintText = type_.label + " here...",
                                             .controller = &score_,
                                             .keyboardType = TextInputType::number});
    if (type_.value == ScoreType::number)
      children.push_back(CustomTextFieldViewV3{.label = "Total Scores",
                                               .hintText = std::string("total scores here..."),
                                               .controller = &total_,
                                               .keyboardType = TextInputType::number,
                                               .textInputAction = TextInputAction::done});
  }
  if (!error_.empty())
    children.push_back(Text{.data = error_, .style = poppinsMedium12(context).merge({.color = Color{0xFFE5484D}})});
  return Padding{.padding = EdgeInsets{20, 20, 20, 28},
                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 12,
                                 .children = children}};
}

}  // namespace plannora
