/*
 * One dialog shows two bodies: the rating with its five faces and, after a low score, an apology
 * that offers support. build() picks between them by apologising_, and the changes made here to
 * apologising_ and selected_ go through setState() so that the dialog is rebuilt. submit() reports
 * the score and decides what follows. Outcomes reach the caller through the actions, while
 * showRatingDialog() waits for the dialog to end.
 */
#include "lib/managers/rating/rating_dialog.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/managers/built_in_texts.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/dialog_text_button.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

constexpr Color kSelectedRing{0xFF0093F4};

Widget closeIcon(std::function<void()> onTap) {
  return Align{.alignment = Alignment::topRight(),
               .child = InkWell{.onTap = std::move(onTap),
                                .child = Icon{.icon = IconData{.codePoint = icon_points::kClose}, .size = 22,
                                              .semanticLabel = "Close"}}};
}

const char* ratingName(RatingEnum rating) {
  switch (rating) {
    case RatingEnum::extremelyDisSatisfied: return "Extremely dissatisfied";
    case RatingEnum::disSatisfied: return "Dissatisfied";
    case RatingEnum::neutral: return "Neutral";
    case RatingEnum::happy: return "Happy";
    case RatingEnum::veryHappy: return "Very happy";
  }
  // Reached only by a value outside the enumerators; leaving out a default case lets the compiler
  // point out a rating added without a name.
  return "";
}

}  // namespace

Widget RatingDialogState::build(BuildContext& context) {
  // The theme's card colour: the texts follow the theme, so the dialog must too.
  return Dialog{.backgroundColor = newDesignSystemColor(context).cardColor,
                .borderRadius = BorderRadius::circular(24),
                .child = Padding{.padding = EdgeInsets::all(20),
                                 .child = apologising_ ? apologyBody(context) : ratingBody(context)}};
}

Widget RatingDialogState::ratingBody(BuildContext& context) {
  std::vector<Widget> faces;
  // The faces rely on the enumerators having the values 1 to 5, from worst to best; submit() uses
  // the same numbers.
  for (int value = 1; value <= 5; ++value) {
    const auto rating = static_cast<RatingEnum>(value);
    // Before a choice selected_ is empty and equals no rating, so no face has a ring.
    const bool chosen = selected_ == rating;
    // The tap handler copies rating, because it runs after this pass of the loop has ended.
    faces.push_back(Expanded{.child = Semantics{
        .label = ratingName(rating),
        .role = SemanticsRole::button,
        .selected = chosen,
        .child = InkWell{.onTap = [this, rating] { setState([&] { selected_ = rating; }); },
                         .child = Container{
                             .padding = EdgeInsets::all(4),
                             .decoration = BoxDecoration{.border = chosen ? std::optional<Border>(Border::all(kSelectedRing, 2)) : std::nullopt,
                                                         .shape = BoxShape::circle},
                             .child = Image{.source = ImageSource::asset(ratingPicture(rating)), .width = 40, .height = 40,
                                            .semanticLabel = ratingName(rating)}}}}});
  }
  // The press handler runs after this method has returned and passes the context on to submit(),
  // so the context must still be alive then.
  BuildContext* self = &context;
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {closeIcon(widget().actions.onLater),
                   Text{.data = builtInText("how_happy_are_you"), .style = poppinsBold20(context), .textAlign = TextAlign::center},
                   SizedBox{.height = 10},
                   Text{.data = builtInText("tap_on_emoji"), .style = poppinsBold16(context), .textAlign = TextAlign::center},
                   SizedBox{.height = 16},
                   Row{.children = std::move(faces)},
                   SizedBox{.height = 6},
                   Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                       .children = {Text{.data = builtInText("not_happy"), .style = poppinsBold12(context)},
                                    Text{.data = builtInText("super_happy"), .style = poppinsBold12(context)}}},
                   SizedBox{.height = 16},
                   PrimaryButtonView{.onPressed = [this, self] { submit(*self); }, .text = builtInText("submit")},
                   SizedBox{.height = 4},
                   DialogTextButton{.onPressed = widget().actions.onLater, .text = builtInText("notNow")}}};
}

Widget RatingDialogState::apologyBody(BuildContext& context) {
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {closeIcon([this] {
                     // Closing the apology leads back to the faces with none chosen, instead of
                     // calling onLater as the close icon of the rating does. Both fields change in
                     // one setState(), so the old choice isn't shown again.
                     setState([&] {
                       apologising_ = false;
                       selected_.reset();
                     });
                   }),
                   Text{.data = builtInText("we_apologize"), .style = poppinsBold20(context), .textAlign = TextAlign::center},
                   SizedBox{.height = 10},
                   Text{.data = builtInText("we_want_to_help"), .style = poppinsRegular16(context),
                        .textAlign = TextAlign::center},
                   SizedBox{.height = 16},
                   PrimaryButtonView{.onPressed = widget().actions.onTalkToSupport, .text = builtInText("talk_to_support")},
                   SizedBox{.height = 4},
                   DialogTextButton{.onPressed = widget().actions.onLater, .text = builtInText("maybe_later")}}};
}

void RatingDialogState::submit(BuildContext& context) {
  // Without a choice nothing is reported, and the dialog stays as it is apart from the toast.
  if (!selected_) {
    showCustomToast(context, builtInText("please_select_emoji"));
    return;
  }
  const int value = static_cast<int>(*selected_);
  // Reported before the branch, so low scores count too: a 2 calls onSubmit(2) and then shows the
  // apology, a 3 calls onSubmit(3) and then onRated(). Submitting again after closing the apology
  // reports the new score as well.
  if (widget().actions.onSubmit) widget().actions.onSubmit(value);
  if (value >= 3) {
    if (widget().actions.onRated) widget().actions.onRated();
    return;
  }
  setState([&] { apologising_ = true; });
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> showRatingDialog(BuildContext& context, RatingDialogActions actions) {
  // The builder keeps its own copy of actions and gives each dialog it builds another, so building
  // doesn't depend on this function's parameter.
  DialogOptions options{.builder = [actions](BuildContext&) -> Widget { return RatingDialog{.actions = actions}; },
                        .barrierDismissible = true};
  // The dialog's bool is dropped; the caller learns the outcome through actions.
  co_await showDialog<bool>(context, std::move(options));
}

}  // namespace plannora
