/*
 * Builds the sheet that creates, edits or deletes one subject, with all editable state held in a
 * cubit from the service locator. show() opens the sheet in its own route scope, and initState()
 * fills the cubit after the first frame. From then on build() redraws from the cubit's state and
 * sends taps and typing back to it. Saving and deleting are requests to the cubit: their outcome
 * returns as a status change, and the listener answers with a toast and, on success, by closing
 * the sheet. The value popped there is what show() completes with.
 */
#include "lib/features/manage_subject/screens/subject_add_form_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/subject_palette.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/features/manage_subject/subject_dependencies.h"
#include "lib/features/manage_subject/subject_texts.h"
#include "lib/features/manage_subject/widgets/delete_subject_action_sheet.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/theme.h"
#include "platform/ui/wrap.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// Looks the cubit up in the service locator at each call. initState(), build() and confirmDelete()
// each fetch it this way instead of storing it in the State, so they rely on the sheet's route
// scope having registered it.
std::shared_ptr<SubjectAddFormScreenCubit> subjectAddFormScreenCubit() { return sl().get<SubjectAddFormScreenCubit>(); }

// An empty hex means no colour has been chosen and becomes kNoSubjectColour. The result also
// depends on the theme's brightness, so it is for painting only; the hex string stays the value
// that is stored and compared.
Color subjectColour(BuildContext& context, const std::string& hex) {
  return resolveSubjectColourForBrightness(hex.empty() ? kNoSubjectColour : hex, Theme::of(context).brightness);
}

// Used for the created, saved and deleted toasts. Failures are shown with the toast's default
// options instead.
CustomToastOptions feedbackToast() { return {.duration = std::chrono::milliseconds(2200)}; }

// Replaces only the first "{}" and does not scan the inserted value, so a subject whose own name
// contains "{}" is shown as typed. "Delete {}?" with "Chemistry" gives "Delete Chemistry?"; a
// pattern without the marker comes back unchanged.
std::string withFieldValue(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("{}"); at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

// When disabled, the button keeps its label and place but gets an empty tap handler and the
// secondary text colour, so the header does not shift as Save becomes available.
Widget headerButton(BuildContext& context, const std::string& text, std::function<void()> onTap, bool bold, bool enabled) {
  const Color colour = enabled ? kLinkColor : newDesignSystemColor(context).secondaryTextColor;
  return Semantics{.label = text,
                   .child = CustomInkWell{.onTap = enabled ? std::move(onTap) : std::function<void()>{},
                                          .padding = EdgeInsets::symmetric(8, 8),
                                          .child = Text{.data = text,
                                                        .style = (bold ? poppinsSemiBold15(context) : poppinsRegular15(context))
                                                                     .merge({.color = colour})}}};
}

// An empty tag adds no second text, so the row's spacing leaves no gap after the title.
Widget subjectSectionTitle(BuildContext& context, const std::string& text, const std::string& tag = "") {
  std::vector<Widget> children{Text{.data = text, .style = poppinsSemiBold14(context)}};
  if (!tag.empty())
    children.push_back(Text{.data = tag,
                            .style = poppinsRegular12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})});
  return Row{.spacing = 8, .children = children};
}

}  // namespace

// The optional result does not tell a delete from a cancel: both complete with nothing. A caller
// that must notice a deletion has to learn of it some other way, such as from the app's list of
// subjects.
Task<std::optional<SubjectModel>> SubjectAddFormScreen::show(BuildContext& context, std::optional<SubjectModel> subjectModel,
                                                             std::string initialName,
                                                             std::optional<SubjectCreatedSource> source) {
  // The dependencies object goes in with the wrapper because the sheet's State asks the service
  // locator for its cubit as soon as it starts.
  Widget sheet = GoRouteWrapper{.routeName = "/subject-add-form-screen",
                                .dependencies = std::make_shared<SubjectAddFormScreenDependencies>(),
                                .child = SubjectAddFormScreen{.subjectModel = std::move(subjectModel),
                                                              .initialName = std::move(initialName),
                                                              .source = source}};
  return showCustomDraggableBottomSheet<SubjectModel>(
      context, std::move(sheet),
      {.initialChildSize = 0.9, .minChildSize = 0.5, .maxChildSize = 0.95, .borderRadius = 26,
       .barrierColor = Color{0x610E1319}});
}

void SubjectAddFormView::initState() {
  auto sheet = subjectAddFormScreenCubit();
  // The source is set at once, while the subject or name waits for the first frame. It is passed
  // on even when it is nullopt.
  sheet->setSource(widget().source);
  // Subject and name are copied here so that the delayed callback owns its data and does not have
  // to read the widget later.
  const auto subject = widget().subjectModel;
  const std::string name = widget().initialName;
  // The sheet can be closed before this callback runs. The weak handle avoids keeping the State
  // alive for it, and because the captured shared pointer does keep the cubit alive, isClosed() is
  // needed to find out whether it may still be used.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this), sheet, subject, name] {
    auto state = self.lock();
    if (!state || !state->mounted() || sheet->isClosed()) return;
    // A default-constructed SubjectModel counts as no subject, so a caller passing an empty one
    // gets the form for a new subject. For a real subject the early return skips the starting
    // colour and the prefilled name; initialName is then ignored.
    if (subject && !(*subject == SubjectModel{})) {
      sheet->onUpdateItem(*subject);
      return;
    }
    // A new subject gets its starting colour whether or not a name came with it. The name is
    // handed over only if it is not empty.
    sheet->initialiseColourForNewSubject();
    if (!name.empty()) sheet->onPrefillName(name);
  });
}

// The wording is fixed at the moment of the tap; usage that arrives while the question is open
// does not change it. The title uses the name in updateData, not the text in the name field.
void SubjectAddFormView::confirmDelete(BuildContext& context) {
  auto sheet = subjectAddFormScreenCubit();
  const auto& s = sheet->state();
  // The counts are empty both when the usage has not been loaded and when it yields no text. Both
  // cases fall back to the general sentence about classes, tasks and exams.
  const std::string counts = s.usage ? subjectUsageCounts(*s.usage) : std::string();
  const std::string title = withFieldValue("Delete {}?", s.updateData.title);
  const std::string body = counts.empty() ? "Its classes, tasks and exams will be deleted too."
                                          : withFieldValue("Its {} will be deleted too.", counts);
  // Nothing is deleted here. The callback starts the deletion and holds its own reference to the
  // cubit; the sheet closes later, when the listener in build() sees deleteSuccess.
  showDeleteSubjectActionSheet(context, title, body, [sheet] { sheet->deleteSubject(); });
}

Widget SubjectAddFormView::build(BuildContext& context) {
  auto sheet = subjectAddFormScreenCubit();
  BuildContext* here = &context;
  return BlocConsumer<SubjectAddFormScreenCubit>{
      .bloc = sheet,
      .listenWhen = [](const SubjectAddFormScreenState& a, const SubjectAddFormScreenState& b) {
        // Typing and picking a colour or icon also emit states. Comparing the status alone keeps
        // those from repeating a toast or popping twice. It also means that a second failure is
        // announced only if the status left "failed" in between.
        return a.updateSubjectStateEnum != b.updateSubjectStateEnum;
      },
      .listener = [](BuildContext& ctx, const SubjectAddFormScreenState& s) {
        switch (s.updateSubjectStateEnum) {
          case UpdateSubjectStateEnum::createSuccess:
            // The toast comes before the pop because ctx belongs to the sheet that the pop
            // removes.
            showCustomToast(ctx, withFieldValue("Added {}", s.updateData.title), feedbackToast());
            Navigator::pop(ctx, s.updateData);
            break;
          case UpdateSubjectStateEnum::updateSuccess:
            showCustomToast(ctx, "Saved", feedbackToast());
            Navigator::pop(ctx, s.updateData);
            break;
          case UpdateSubjectStateEnum::deleteSuccess:
            showCustomToast(ctx, withFieldValue("Deleted {}", s.updateData.title), feedbackToast());
            // Popping without a value leaves the caller's optional empty.
            Navigator::pop(ctx);
            break;
          case UpdateSubjectStateEnum::failed:
            // The sheet stays open after a failure, so what the student entered is still there for
            // another try.
            showCustomToast(ctx, s.errorMessage);
            break;
          default:
            break;
        }
      },
      .builder = [this, sheet, here](BuildContext& ctx, const SubjectAddFormScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const bool edit = sheet->isUpdate();
        // Worked out once per build and shared by the preview tile and the selected icon's chip,
        // so both follow a newly picked colour straight away.
        const Color chosen = subjectColour(ctx, s.selectedColor.hexCode);
        // The loader takes the place of the button, so there is no Save to tap a second time while
        // the update runs. Otherwise canSave() decides whether the button reacts.
        Widget save = s.updateSubjectStateEnum == UpdateSubjectStateEnum::updateInProgress
                          ? Widget(SizedBox{.width = 48, .height = 24, .child = CustomLoader{}})
                          : headerButton(ctx, "Save", [sheet] { sheet->onSavePressed(); }, true, s.canSave());
        std::vector<Widget> children{
            Row{.children = {headerButton(ctx, "Cancel", [here] { Navigator::pop(*here); }, false, true),
                             Expanded{.child = Text{.data = edit ? "Edit subject" : "New subject",
                                                    .style = poppinsSemiBold16(ctx),
                                                    .textAlign = TextAlign::center}},
                             save}}};
        // The text controller belongs to the cubit, so the typed text survives rebuilds of this
        // widget. onChanged reports each edit as well, which lets the cubit update the state that
        // the duplicate warning and Save are drawn from.
        children.push_back(Row{
            .spacing = 12,
            .children = {Container{.alignment = Alignment::center(),
                                   .decoration = BoxDecoration{.color = chosen.withOpacity(0.18),
                                                               .borderRadius = BorderRadius::circular(14)},
                                   .width = 52,
                                   .height = 52,
                                   .child = Text{.data = s.selectedIcon.empty() ? kNoSubjectIcon : s.selectedIcon,
                                                 .style = poppinsRegular20(ctx)}},
                         Expanded{.child = Semantics{
                                      .label = "Subject name",
                                      .child = TextField{.controller = &sheet->nameController,
                                                         .decoration = InputDecoration{.hintText = "Subject name"},
                                                         .textInputAction = TextInputAction::done,
                                                         .textCapitalization = TextCapitalization::words,
                                                         .style = poppinsMedium16(ctx).merge({.color = colors.inputTextColor}),
                                                         .onChanged = [sheet](const std::string& t) { sheet->onNameChanged(t); }}}}}});
        // This is only the message. Whether a duplicate name prevents saving is decided by
        // canSave(), not here.
        if (!s.duplicateSubjectName.empty())
          children.push_back(Text{.data = withFieldValue("You already have a subject called {}.", s.duplicateSubjectName),
                                  .style = poppinsRegular12(ctx).merge({.color = kDangerColor})});

        children.push_back(subjectSectionTitle(ctx, "Colour"));
        std::vector<std::string> swatches(kSubjectPalette.begin(), kSubjectPalette.end());
        // A subject may carry a colour from outside the palette. Without an extra swatch nothing
        // would appear selected for it. The list is rebuilt from the current selection each time,
        // so that swatch goes away once a palette colour is picked.
        if (!s.selectedColor.hexCode.empty() && !isPaletteColour(s.selectedColor.hexCode))
          swatches.push_back(s.selectedColor.hexCode);
        std::vector<Widget> colourChips;
        for (const std::string& hex : swatches) {
          // Letter case is ignored, so "#ff7a59" selects the swatch "#FF7A59". The sizes must be
          // compared first: this form of std::equal reads as many characters from the second
          // string as the first one has.
          const bool selected = hex.size() == s.selectedColor.hexCode.size() &&
                                std::equal(hex.begin(), hex.end(), s.selectedColor.hexCode.begin(),
                                           [](char a, char b) { return std::toupper(a) == std::toupper(b); });
          // The swatch is painted in the colour adjusted for the theme, but a tap sends the plain
          // hex, so the stored colour is the same in light and dark mode.
          colourChips.push_back(Semantics{
              .label = "Colour " + hex,
              .selected = selected,
              .child = CustomInkWell{.onTap = [sheet, hex] { sheet->onColorChangeListener(SubjectColor{.hexCode = hex}); },
                                     .width = 36,
                                     .height = 36,
                                     .alignment = Alignment::center(),
                                     .color = subjectColour(ctx, hex),
                                     .border = selected ? std::optional<Border>(Border::all(colors.textColor, 2)) : std::nullopt,
                                     .shape = BoxShape::circle,
                                     .child = selected ? Widget(Text{.data = "✓", .style = poppinsSemiBold16(ctx).merge({.color = Color{0xFFFFFFFF}})})
                                                       : Widget(SizedBox{})}});
        }
        children.push_back(Wrap{.spacing = 12, .runSpacing = 12, .children = colourChips});
        // A shared colour is allowed; the line is advice and changes nothing about Save.
        if (!s.colourUsedBy.empty())
          children.push_back(Text{
              .data = withFieldValue("Also used by {}. That's fine, but a different colour is easier to tell apart.", s.colourUsedBy),
              .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})});

        children.push_back(subjectSectionTitle(ctx, "Icon", "Optional"));
        std::vector<Widget> iconChips;
        for (const std::string& icon : kSubjectIcons) {
          // With no icon chosen no chip is marked, even though the preview tile shows
          // kNoSubjectIcon. An icon outside kSubjectIcons gets no chip of its own, unlike a colour
          // outside the palette.
          const bool selected = icon == s.selectedIcon;
          iconChips.push_back(Semantics{
              .label = "Icon " + icon,
              .selected = selected,
              .child = CustomInkWell{.onTap = [sheet, icon] { sheet->onIconChanged(icon); },
                                     .width = 44,
                                     .height = 44,
                                     .alignment = Alignment::center(),
                                     .color = selected ? chosen.withOpacity(0.25) : colors.cardColor,
                                     .borderColor = selected ? chosen : colors.outlineColor.withOpacity(0.3),
                                     .borderRadius = BorderRadius::circular(12),
                                     .child = Text{.data = icon, .style = poppinsRegular20(ctx)}}});
        }
        children.push_back(Wrap{.spacing = 10, .runSpacing = 10, .children = iconChips});

        // Three cases: usage not known gives the general sentence, known but empty says that
        // nothing uses the subject, and otherwise the counts are named, as in "Used by 2 classes
        // and 1 exam. Changes apply everywhere."
        if (edit) {
          std::string line = "Changes apply to every class, task and exam using this subject.";
          if (s.usage) {
            const std::string counts = subjectUsageCounts(*s.usage);
            line = counts.empty() ? "No classes, tasks or exams use this subject yet."
                                  : withFieldValue("Used by {}. Changes apply everywhere.", counts);
          }
          children.push_back(Text{.data = line, .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})});
          children.push_back(Semantics{
              .label = "Delete subject",
              .child = CustomInkWell{.onTap = [this, here] { confirmDelete(*here); },
                                     .padding = EdgeInsets::symmetric(16, 14),
                                     .alignment = Alignment::center(),
                                     .color = kDangerColor.withOpacity(0.1),
                                     .borderRadius = BorderRadius::circular(12),
                                     .child = Text{.data = "Delete subject",
                                                   .style = poppinsSemiBold15(ctx).merge({.color = kDangerColor})}}});
        }
        Widget body = SingleChildScrollView{.padding = EdgeInsets{20, 12, 20, 40},
                                            .child = Column{.mainAxisSize = MainAxisSize::min,
                                                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                            .spacing = 16,
                                                            .children = children}};
        // During a deletion the form stays in place under a dimming layer that fills the whole
        // sheet, header included.
        if (s.updateSubjectStateEnum != UpdateSubjectStateEnum::deleteInProgress) return body;
        return Stack{.children = {body, Positioned::fill(Container{.color = Color{0x66000000},
                                                                   .child = Center{.child = CustomLoader{}}})}};
      }};
}

}  // namespace plannora
