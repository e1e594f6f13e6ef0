/*
 * Shows the scanned classes for checking and lets each one be corrected, added or deleted. The
 * class store is the link between the two pages: the confirm page listens to it, and the editor
 * writes to it and pops, so no result is passed back. The editor is opened with a position in the
 * store and a copy of the class, and works on a draft that reaches the store only through save().
 * A position at or past the end of the store means a new class. In the editor's helpers a slot of
 * -1 stands for the draft's own days and times, and 0 or more for one of its slots.
 */
#include "lib/features/onboarding/screens/onboarding_review_screens.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/ui/container.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/field_label.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {

using namespace ui;

// --- Confirm ---

void OnboardingConfirmClassesScreenState::initState() {
  // Reported once per opening, after the first frame, and not on the rebuilds that follow each
  // edit. An empty store is reported too, with classes_found 0.
  afterFirstFrame<OnboardingConfirmClassesScreenState>(this, [](OnboardingConfirmClassesScreenState& self) {
    auto& tracker = OnboardingSessionTracker::instance();
    tracker.markStep();
    logOnboarding(self.context(), "scan_parse_succeeded",
                  {{"classes_found", static_cast<std::int64_t>(onboardingClassStore().classes().size())},
                   {"parse_ms", tracker.parseElapsedMs()},
                   {"is_partial", false}});
  });
}

namespace {

// position is the index in the store, not the place in the displayed list, because the editor
// saves and deletes by it. If the weekly order is 2, 0, 1, the first card carries 2 and its edit
// changes the third stored class.
Widget classCard(BuildContext& context, const MockClass& c, std::size_t position) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  std::vector<Widget> titleRow{Expanded{.child = Text{.data = c.name, .style = poppinsSemiBold16(context), .maxLines = 1}}};
  // The source is tested first, as a class may have none. The badge goes in after the expanded
  // name, which takes the free width and leaves the badge at the right edge.
  if (c.source && c.source->isRotational())
    titleRow.insert(titleRow.begin() + 1,
                    Container{.padding = EdgeInsets::symmetric(6, 2),
                              .decoration = BoxDecoration{.color = Color{0xFF7B5FC4}.withOpacity(0.15),
                                                          .borderRadius = BorderRadius::circular(6)},
                              .child = Text{.data = "ROTATES",
                                            .style = poppinsBold10(context).merge({.color = Color{0xFF7B5FC4}})}});
  std::vector<Widget> lines{Row{.spacing = 8, .children = titleRow}};
  const auto style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor});
  // A class with slots gets one line per occurrence, the others a single schedule line. The source
  // is dereferenced here without a test, so hasSlots() may be true only for a class that has one.
  if (c.hasSlots()) {
    for (const auto& line : c.source->rotationalOccurrenceLines()) lines.push_back(Text{.data = line, .style = style});
  } else {
    lines.push_back(Text{.data = c.schedule, .style = style});
  }
  // c refers to an element of the store, which can change or go away before the tap. The handler
  // therefore owns a copy, and a rebuild after a store change makes a fresh one.
  MockClass copy = c;
  return CustomInkWell{
      .onTap = [screen, position, copy] {
        // The push is not awaited because the editor gives nothing back; its changes arrive
        // through the store, which the confirm page listens to.
        auto page = GoRouter::of(*screen).push("/onboarding-class-editor-screen",
                                               ClassEditorArgs{.index = position, .mockClass = copy});
      },
      .padding = EdgeInsets::all(14),
      .color = colors.cardColor,
      .border = Border{.left = BorderSide{.color = c.colour, .width = 4}},
      .borderRadius = BorderRadius::circular(14),
      .child = Row{.spacing = 12,
                   .children = {Container{.alignment = Alignment::center(),
                                          .decoration = BoxDecoration{.color = c.colour.withOpacity(0.15),
                                                                      .borderRadius = BorderRadius::circular(12)},
                                          .width = 42,
                                          .height = 42,
                                          .child = Text{.data = c.emoji, .style = poppinsRegular20(context)}},
                                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                                         .spacing = 2,
                                                         .children = lines}},
                                Text{.data = "Edit", .style = poppinsSemiBold13(context).merge({.color = kOnboardingAccent})}}}};
}

// What a scan that found no class offers: the photo again, or a class typed in by hand.
Widget nothingFoundCard(BuildContext& context, bool isOnboarding, std::size_t classCount) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  return Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 10,
          .children = {Text{.data = "No classes found in that photo", .style = poppinsSemiBold16(context)},
                       Text{.data = "Take the photo again, straight on and in good light, or add your classes by hand.",
                            .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})},
                       OnboardingPrimaryButton{
                           .onPressed =
                               [screen, isOnboarding] {
                                 // Replaces the confirm page, so going back from the camera does
                                 // not land on the empty list. The onboarding flag travels in the
                                 // query and keeps the retake in the same mode.
                                 auto page = GoRouter::of(*screen).pushReplacement(
                                     std::string("/onboarding-camera-screen?onboarding=") + (isOnboarding ? "true" : "false"));
                               },
                           .text = "Retake photo",
                           .outlined = true},
                       OnboardingPrimaryButton{
                           .onPressed =
                               [screen, classCount] {
                                 // The index is one past the last class, which save() takes as an
                                 // addition. The card is shown only for an empty store, so
                                 // classCount is 0 here, and 0 >= 0 leads to addClass.
                                 auto page = GoRouter::of(*screen).push(
                                     "/onboarding-class-editor-screen",
                                     ClassEditorArgs{.index = classCount, .mockClass = classAddedByHand(classCount)});
                               },
                           .text = "Add a class",
                           .outlined = true}}}};
}

}  // namespace

// Starts from an empty entry and the general entry conversion, then overwrites the times with a
// valid hour to begin from and blanks the schedule text. Nothing is added to the store until the
// editor saves.
MockClass classAddedByHand(std::size_t index) {
  MockClass added = mockClassFromEntry(ExtractedScheduleEntry{}, static_cast<int>(index));
  added.startTime = "9:00 AM";
  added.endTime = "10:00 AM";
  added.schedule = "";
  return added;
}

Widget OnboardingConfirmClassesScreenState::build(BuildContext&) {
  auto& store = onboardingClassStore();
  const bool isOnboarding = widget().isOnboarding;
  // Rebuilds on every store change, so the count, the order and the cards follow an edit as soon
  // as the editor has written it. The store is captured by reference and has to outlive the page.
  return ListenableBuilder{
      .listenable = &store,
      .builder = [&store, isOnboarding](BuildContext& ctx, const Widget&) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        const auto& classes = store.classes();
        std::vector<Widget> children{
            OnboardingStepHeader{.step = 2, .total = 4},
            Container{.padding = EdgeInsets::all(12),
                      .decoration = BoxDecoration{.color = Color{0xFF34A853}.withOpacity(0.14),
                                                  .borderRadius = BorderRadius::circular(12)},
                      .child = Text{.data = "Done! I scanned your timetable and found " + std::to_string(classes.size()) +
                                            " classes.",
                                    .style = poppinsMedium14(ctx).merge({.color = colors.textColor})}},
            onboardingTitle(ctx, "Here's your week", "Tap any class to fix it, or just confirm.")};
        if (classes.empty()) children.push_back(nothingFoundCard(ctx, isOnboarding, classes.size()));
        // weeklyOrder yields store indices, so sorting the cards leaves the store in its own order
        // and each card still knows its stored position.
        for (std::size_t i : weeklyOrder(classes)) children.push_back(classCard(ctx, classes[i], i));
        children.push_back(SizedBox{.height = 8});
        children.push_back(OnboardingPrimaryButton{
            .onPressed = [screen, &store] {
              // Both counts are read from the store at the tap. With no classes the button still
              // continues, and the reveal page then sends no request.
              logOnboarding(*screen, "classes_confirmed",
                            {{"count", static_cast<std::int64_t>(store.classes().size())},
                             {"edited_count", static_cast<std::int64_t>(store.editedIndices().size())}});
              auto page = GoRouter::of(*screen).push("/onboarding-reveal-screen");
            },
            .text = "Build my timetable"});
        return OnboardingV2Scaffold{
            .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = children}};
      }};
}

// --- Editor ---

void OnboardingClassEditorScreenState::initState() {
  // Without arguments the draft keeps its defaults, and save() and remove() return at once. The
  // name is handed to the text controller, which holds it while it is edited; draft_.name is
  // brought up to date only in save().
  if (widget().args) draft_ = draftFromClass(widget().args->mockClass);
  name_.setText(draft_.name);
}

void OnboardingClassEditorScreenState::save() {
  if (!widget().args) return;
  draft_.name = name_.text();
  // A returned message means the draft was refused: it is shown, the editor stays open with
  // everything typed so far, and the store is untouched.
  if (auto message = validateDraft(draft_, DateTime::now())) {
    showCustomToast(context(), *message);
    return;
  }
  const auto& args = *widget().args;
  auto& store = onboardingClassStore();
  // The draft is laid over the class as it was when the editor opened, so what the form does not
  // cover comes from that copy.
  MockClass saved = applyDraft(args.mockClass, draft_, DateTime::now());
  // The position decides between adding and updating. With three classes stored, index 2 updates
  // the last one, while index 3 adds a fourth.
  if (args.index >= store.classes().size()) {
    // Added by hand: the subject the reveal creates for it takes the name typed here.
    if (saved.source) saved.source->subject = boost::json::object{{"name", saved.name}};
    store.addClass(std::move(saved));
  } else {
    store.updateClass(args.index, std::move(saved));
  }
  logOnboarding(context(), "class_edited", {{"class_name", name_.text()}});
  GoRouter::of(context()).pop();
}

// Deletes at once, without a question and without validating the draft. The event is the same as
// for an edit and is told apart by the " (deleted)" suffix; its name is the text now in the field,
// even if that was never saved.
void OnboardingClassEditorScreenState::remove() {
  if (!widget().args) return;
  onboardingClassStore().deleteClass(widget().args->index);
  logOnboarding(context(), "class_edited", {{"class_name", name_.text() + " (deleted)"}});
  GoRouter::of(context()).pop();
}

// Picks the text to change from the slot and the start flag: slot -1 with start true is
// draft_.start, and slot 1 with start false is draft_.slots[1].end. A slot of 0 or more has to be
// a valid index. The chosen text is held by reference while the dialog is open, so slots must not
// be resized or replaced in the meantime; in this editor the draft is assigned only in initState.
Task<void> OnboardingClassEditorScreenState::pickTime(int slot, bool start) {
  std::string& text = slot < 0 ? (start ? draft_.start : draft_.end)
                               : (start ? draft_.slots[static_cast<std::size_t>(slot)].start
                                        : draft_.slots[static_cast<std::size_t>(slot)].end);
  const ClockTime current = clockOrNow(text, DateTime::now());
  // Runs in this state's task scope: the dialog's answer never reaches a closed editor.
  // The options are named before the co_await (g++ 12 frees temporaries inside it twice).
  TimePickerOptions options{.initialTime = {current.hour, current.minute}, .alwaysUse24HourFormat = false};
  auto picking = showTimePicker(context(), std::move(options));
  auto picked = co_await std::move(picking);
  // Closing the dialog without a choice leaves the old time as it was.
  if (!picked) co_return;
  setState([&] { text = formatClockText(picked->hour, picked->minute); });
}

// Draws seven toggles, for days 1 to 7. The days argument only decides the colours; a tap looks up
// the set again through the state, since the reference is meant for this build and not for a later
// callback.
Widget OnboardingClassEditorScreenState::dayToggles(BuildContext& context, const std::set<int>& days, int slot) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  std::vector<Widget> toggles;
  for (int d = 1; d <= 7; ++d) {
    const bool on = days.contains(d);
    toggles.push_back(Expanded{.child = CustomInkWell{
                                   .onTap = [self, d, slot] {
                                     auto s = self.lock();
                                     if (!s || !s->mounted()) return;
                                     s->setState([&] {
                                       // Same rule as in pickTime: a negative slot means the
                                       // draft's own days, otherwise the days of that slot.
                                       auto& set = slot < 0 ? s->draft_.days : s->draft_.slots[static_cast<std::size_t>(slot)].days;
                                       // erase returns how many elements it removed, so 0 means
                                       // the day was off and has to be inserted. From {1, 3},
                                       // tapping 3 gives {1}, and tapping 5 after that gives {1,
                                       // 5}. The last day can be switched off as well; the draft
                                       // is checked only in save().
                                       if (!set.erase(d)) set.insert(d);
                                     });
                                   },
                                   .height = 38,
                                   .alignment = Alignment::center(),
                                   .color = on ? kOnboardingAccent : colors.fieldBackgroundColor,
                                   .borderRadius = BorderRadius::circular(10),
                                   .child = Text{.data = shortDayName(d),
                                                 .style = poppinsMedium12(context).merge(
                                                     {.color = on ? Colors::white : colors.textColor})}}});
  }
  return Row{.spacing = 4, .children = toggles};
}

Widget OnboardingClassEditorScreenState::timeRow(BuildContext& context, const std::string& start, const std::string& end,
                                                 int slot) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  // The helper captures by reference, which is fine because it is called only before timeRow
  // returns. The tap handler inside it outlives the call and so takes the handle, the slot and the
  // flag by value.
  auto field = [&](const char* label, const std::string& value, bool isStart) -> Widget {
    return Expanded{.child = Column{
                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                        .spacing = 6,
                        .children = {Text{.data = label, .style = poppinsMedium12(context).merge({.color = colors.secondaryTextColor})},
                                     CustomInkWell{.onTap = [self, slot, isStart] {
                                                     // Launched as a task of the state, not of the row,
                                                     // because the row is rebuilt while the person is
                                                     // still choosing a time.
                                                     if (auto s = self.lock(); s && s->mounted())
                                                       s->launch("pick a time", s->pickTime(slot, isStart));
                                                   },
                                                   .height = 46,
                                                   .padding = EdgeInsets::symmetric(12, 0),
                                                   .alignment = Alignment::centerLeft(),
                                                   .color = colors.fieldBackgroundColor,
                                                   .borderRadius = BorderRadius::circular(12),
                                                   .child = Text{.data = value.empty() ? "--:--" : value,
                                                                 .style = poppinsMedium15(context)}}}}};
  };
  return Row{.spacing = 12, .children = {field("Start", start, true), field("End", end, false)}};
}

Widget OnboardingClassEditorScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  const auto labelStyle = poppinsMedium12(context).merge({.color = colors.secondaryTextColor});
  std::vector<Widget> children{
      OnboardingStepHeader{.step = 2, .total = 4},
      onboardingTitle(context, "Edit class", "Fix anything Plannora AI didn't get quite right."),
      Text{.data = "Class name", .style = labelStyle},
      FieldLabel{.label = "Class name",
                 .child = TextField{.controller = &name_,
                                    .decoration = InputDecoration{.filled = true, .fillColor = colors.fieldBackgroundColor},
                                    .style = poppinsMedium15(context)}}};
  // A draft in slot form gets one card per slot, each with its own days and times; any other draft
  // gets a single set. The index of the card is passed on, so a change in the second card ends up
  // in slots[1].
  if (draft_.slotForm()) {
    for (std::size_t i = 0; i < draft_.slots.size(); ++i) {
      const auto& slot = draft_.slots[i];
      std::string title = "OCCURRENCE " + std::to_string(i + 1);
      // The week is optional and appears only when the slot has one. The second slot with week "B"
      // is titled "OCCURRENCE 2 — WEEK B"; without a week it is just "OCCURRENCE 2".
      if (slot.week) title += " — WEEK " + *slot.week;
      children.push_back(Container{
          .padding = EdgeInsets::all(12),
          .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
          .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                          .spacing = 10,
                          .children = {Text{.data = title, .style = poppinsBold12(context).merge({.color = kOnboardingAccent})},
                                       Text{.data = "Days", .style = labelStyle},
                                       dayToggles(context, slot.days, static_cast<int>(i)),
                                       timeRow(context, slot.start, slot.end, static_cast<int>(i))}}});
    }
  } else {
    children.push_back(Text{.data = "Days", .style = labelStyle});
    // The -1 sends taps to the draft's own days, and in the next call to its own start and end; a
    // 0 would index into slots, which this form does not use.
    children.push_back(dayToggles(context, draft_.days, -1));
    children.push_back(timeRow(context, draft_.start, draft_.end, -1));
  }
  children.push_back(SizedBox{.height = 8});
  children.push_back(OnboardingPrimaryButton{.onPressed = [self] {
                                               if (auto s = self.lock(); s && s->mounted()) s->save();
                                             },
                                             .text = "Save changes"});
  // Unlike saving, this works with an invalid draft too, so a class with a wrong time can be
  // removed without being corrected first.
  children.push_back(CustomInkWell{.onTap = [self] {
                                     if (auto s = self.lock(); s && s->mounted()) s->remove();
                                   },
                                   .padding = EdgeInsets::all(10),
                                   .alignment = Alignment::center(),
                                   .child = Text{.data = "Delete this class",
                                                 .style = poppinsSemiBold14(context).merge({.color = Color{0xFFE5484D}})}});
  return OnboardingV2Scaffold{
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = children}};
}

}  // namespace plannora
