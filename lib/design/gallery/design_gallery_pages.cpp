/*
 * Lays out sample buttons and form fields for the widget gallery as scrolling lists of titled
 * groups. Both page builds hand ready-made widgets to a shared section helper, which returns one
 * padded column with the title on top. The button page keeps no state and its callbacks are empty,
 * so a tap there changes nothing in the page. The field page is a State because its text
 * controllers have to outlive a single build.
 */
#include "lib/design/gallery/design_gallery_pages.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/buttons/custom_tile_button_view.h"
#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/fields/search_text_field.h"
#include "lib/design/fields/start_end_pickers.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/k_strings.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Title and samples go into one list, title first, so the column's spacing of 10 also separates
// the heading from the first sample. With no children the result is the heading alone. The column
// stretches its children across, and a Row among the samples lets the buttons inside it keep their
// own width.
Widget designGallerySection(BuildContext& context, std::string title, std::vector<Widget> children) {
  std::vector<Widget> all{Text{.data = std::move(title),
                               .style = poppinsSemiBold13(context).merge(
                                   {.color = newDesignSystemColor(context).secondaryTextColor})}};
  // children is a by-value parameter, so its widgets can be moved out without touching what the
  // caller holds, and their order is kept.
  for (Widget& c : children) all.push_back(std::move(c));
  return Padding{.padding = EdgeInsets{16, 12, 16, 4},
                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 10,
                                 .children = std::move(all)}};
}

// The state of a sample follows from the fields that are set: the primary button without onPressed
// is the disabled one. The empty lambdas therefore matter, since dropping one would turn an
// enabled sample into a disabled one.
Widget ButtonsGalleryPage::build(BuildContext& context) const {
  const KStrings& assets = KStrings::instance();
  return ListView{.children = {
      designGallerySection(context, "Primary button",
              {PrimaryButtonView{.onPressed = [] {}, .text = "Continue"},
               PrimaryButtonView{.text = "Continue (disabled)"},
               PrimaryButtonView{.onPressed = [] {}, .text = "Saving", .isLoading = true}}),
      designGallerySection(context, "Primary button V2 and V3",
              {Row{.spacing = 12,
                   .children = {PrimaryButtonViewV2{.onPressed = [] {}, .text = "Add subject"},
                                PrimaryButtonViewV2{.onPressed = [] {}, .isLoading = true, .text = "Add"}}},
               PrimaryButtonViewV3{.onPressed = [] {}, .text = "Next"}}),
      designGallerySection(context, "Save and cancel",
              {SaveAndCancelRowButtons{.saveText = "Save Task", .onSave = [] {}},
               SaveAndCancelRowButtons{.saveText = "Save Exam", .isLoading = true, .onSave = [] {}}}),
      designGallerySection(context, "Small buttons",
              {Row{.spacing = 12,
                   .children = {CustomButtonBorder{.onTap = [] {}},
                                RoundedButton{.icon = assets.addIcon, .onTap = [] {}},
                                NormalTextButtonView{.onTap = [] {}, .text = "Skip", .textStyle = poppinsMedium14(context)}}},
               OutlineButtonViewV2{.onPressed = [] {}},
               CustomGradientButton{.text = "Try Plannora Plus", .onTap = [] {}},
               CustomButton{.width = 190, .height = 46, .radius = 12, .text = "Add class",
                            .color = Color{0xFF2196F3}, .onTap = [] {},
                            .textStyle = poppinsSemiBold14(context).merge({.color = Colors::white})}}),
      designGallerySection(context, "Settings rows",
              {CustomTileButtonView{.title = "Notifications", .subtitle = "Reminders before each class",
                                    .icon = assets.notificationsIcon, .onTap = [] {}},
               CustomTileButtonView{.title = "Theme", .icon = assets.themeIcon, .badge = assets.badgeIcon, .onTap = [] {}},
               CustomTileSwitchButtonView{.title = "Show weekends", .icon = assets.scheduleSetupIcon, .value = true}}),
  }};
}

// Controllers are members passed by address, so typed text survives a rebuild, and this state must
// live as long as the fields that point at it. The form validates in always mode so that the
// sample address, which stops after the @, is checked without typing or submitting.
Widget FieldsGalleryPageState::build(BuildContext& context) {
  // Read once per build so that start and end share one moment; two separate calls could fall on
  // either side of midnight.
  const DateTime today = DateTime::now();
  return ListView{.children = {
      designGallerySection(context, "Text field V3",
              {CustomTextFieldViewV3{.label = "TITLE", .hintText = "Title*", .controller = &title_},
               CustomTextFieldViewV3{.label = "NOTES", .hintText = "Add a note", .controller = &empty_,
                                     .maxLines = 3, .minLines = 3}}),
      designGallerySection(context, "Sign-in fields",
              {Form{.autovalidateMode = AutovalidateMode::always,
                    .child = CustomEmailFieldView{.title = "Email", .hintText = "you@school.edu", .controller = &email_}},
               CustomPasswordFieldView{.title = "Password", .controller = &password_},
               CustomTextFieldView{.title = "Name", .isRequired = true, .hintText = "Your name"}}),
      designGallerySection(context, "Search", {SearchTextField{.controller = &search_}}),
      designGallerySection(context, "Start and end",
              {StartEndDatesWidget{.startDate = today, .endDate = today},
               StartEndTimeWidget{}}),
  }};
}

}  // namespace plannora
