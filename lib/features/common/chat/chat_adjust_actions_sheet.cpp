/*
 * Shows a bottom sheet in which the user corrects the title, date and times of suggested actions
 * before they are used. Each action is unpacked into a ChatActionDraft, edited through text fields
 * and pickers, checked by problems(), and written back over a copy of its payload by applyTo().
 * Actions come in two forms, with full date-times or with bare clock times plus weekdays, and the
 * form of the original start time decides how the edited times are written. Save returns the whole
 * edited list in its original order; Cancel returns no list.
 */
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "lib/design/font_utils_ex.h"
#include "lib/features/common/chat/chat_colors.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

using namespace ui;

namespace {

// Converts to local time because the draft splits the moment into a date and a clock time, and
// both must be the user's own. For a user at UTC+2, 23:30 UTC becomes 01:30 on the next day, so
// the date moves as well. Absent or unparsable text gives no value.
std::optional<DateTime> localTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto parsed = DateTime::tryParse(*text);
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

// "9:00" or "09:00": a clock time without a day, as a weekly class's times are proposed.
std::optional<TimeOfDay> clockOnly(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string t = trimmedText(*text);
  const auto colon = t.find(':');
  // The first colon must follow one or two characters and leave exactly two after it: "9:00" has
  // it at 1 with size 4, "14:30" at 2 with size 5. A full date-time such as "2024-05-06T09:00" has
  // its first colon at 13 and is turned away here, which is how the two forms are told apart.
  if (colon == std::string::npos || colon == 0 || colon > 2 || t.size() != colon + 3) return std::nullopt;
  if (!std::all_of(t.begin(), t.end(), [](char ch) { return ch == ':' || (ch >= '0' && ch <= '9'); })) return std::nullopt;
  const int hour = std::stoi(t.substr(0, colon)), minute = std::stoi(t.substr(colon + 1));
  if (hour > 23 || minute > 59) return std::nullopt;
  return TimeOfDay{hour, minute};
}

// The order carries meaning: index + 1 is the weekday number. classDays() reads codes by it and
// applyTo() writes them by it, so Wednesday is 3 and sits at index 2.
constexpr const char* kDayCodes[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

// The weekdays (1 = Monday) a class proposal names in "days".
std::vector<int> classDays(const SuggestedAction& action) {
  // Keeps the order and any repeats of the payload. A missing or non-array "days" gives an empty
  // list, and entries that are not strings are skipped.
  std::vector<int> out;
  const auto* days = action.payload.if_contains("days");
  if (!days || !days->is_array()) return out;
  for (const auto& d : days->as_array()) {
    if (!d.is_string()) continue;
    // Three letters are enough to match, so "Wednesday" is cut to "Wed", raised to "WED" and found
    // at i = 2, giving 3. A code that matches no entry adds nothing.
    std::string code(std::string_view(d.as_string()).substr(0, 3));
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (int i = 0; i < 7; ++i)
      if (code == kDayCodes[i]) out.push_back(i + 1);
  }
  return out;
}

// DateFormat needs a whole date, so the time is set on an arbitrary fixed day that the pattern
// never prints. 14:05 becomes "2:05 PM".
std::string clockLabel(const TimeOfDay& t) {
  return DateFormat("h:mm a").format(DateTime::local(2000, 1, 1, t.hour, t.minute));
}

// The primary style fills the box with the accent colour; the other has a fully transparent fill
// and only a border, so it relies on the opaque hit test to take taps beside its label.
Widget button(BuildContext& context, const std::string& label, bool primary, std::function<void()> onTap) {
  const ChatColors c = ChatColors::of(context);
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{
                       .behavior = HitTestBehavior::opaque,
                       .onTap = std::move(onTap),
                       .child = Container{.decoration = BoxDecoration{.color = primary ? c.accent : Color{0x00000000},
                                                                      .border = Border::all(primary ? c.accent : c.cardBorder, 1),
                                                                      .borderRadius = BorderRadius::circular(12)},
                                          .height = 46,
                                          .child = Center{.child = Text{.data = label,
                                                                        .style = poppinsSemiBold14(context).merge(
                                                                            {.color = primary ? Colors::white : c.body})}}}}};
}

}  // namespace

ChatActionDraft ChatActionDraft::of(const SuggestedAction& action) {
  ChatActionDraft draft{.title = action.title()};
  if (const auto start = localTime(action.startTime())) {
    draft.date = start->dateOnly();
    draft.start = TimeOfDay{start->hour(), start->minute()};
  }
  // Only the clock time of the end is kept, since the draft has a single date and takes it from
  // the start. An end without a start therefore leaves the date empty.
  if (const auto end = localTime(action.endTime())) draft.end = TimeOfDay{end->hour(), end->minute()};
  // A weekly class comes with clock times and weekdays: its times as they are, on the next day
  // (today included) that is its first weekday, so that a change of time alone can be saved.
  if (!draft.start) {
    if (const auto start = clockOnly(action.startTime())) {
      draft.start = start;
      // An end already read as a full date-time wins over the clock reading.
      if (!draft.end) draft.end = clockOnly(action.endTime());
      if (const std::vector<int> days = classDays(action); !days.empty()) {
        const DateTime today = DateTime::now().toLocal().dateOnly();
        // Adding 7 before the modulo keeps the offset within 0 to 6. With today a Wednesday (3)
        // and a Monday class (1), (1 - 3 + 7) % 7 = 5 days ahead; a Wednesday class gives 0, which
        // is today. Without any weekday the date stays empty and the user has to pick one.
        draft.date = today.addDays((days.front() - today.weekday() + 7) % 7);
      }
    }
  }
  return draft;
}

// An empty result means the draft can be saved. save() looks only at that, while build() words its
// own messages under the fields, so a new rule here also needs a message there or Save would
// refuse without saying why. A title of blanks counts as missing.
std::vector<std::string> ChatActionDraft::problems() const {
  std::vector<std::string> out;
  if (trimmedText(title).empty()) out.push_back("Title is required");
  if (!date) out.push_back("Date is required");
  if (!start) out.push_back("Start time is required");
  if (!end) out.push_back("End time is required");
  return out;
}

// The original action, not the draft, settles the format of both times: if its start is a bare
// clock time, start and end are both written as clock times. In that form the date is not stored
// itself and can only show up through "days". A class with several weekdays keeps its list as
// proposed.
SuggestedAction ChatActionDraft::applyTo(const SuggestedAction& action) const {
  // Works on a copy, so keys the sheet does not edit are carried over and the caller's action
  // stays unchanged.
  boost::json::object payload = action.payload;
  payload["title"] = title;
  // Times proposed as clock times stay clock times: a weekly class's times are "HH:MM" wherever
  // the class is read (the onboarding review reads nothing else).
  if (clockOnly(action.startTime())) {
    // Pads to two digits, so 9:05 becomes "09:05". These five characters and the terminator fill
    // the buffer exactly, which holds as long as hours and minutes have at most two digits.
    auto clock = [](const TimeOfDay& t) {
      char text[6];
      std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
      return std::string(text);
    };
    if (start) payload["start_time"] = clock(*start);
    if (end) payload["end_time"] = clock(*end);
  } else {
    // A date-time needs both halves. If either is missing, the payload keeps the value it had.
    if (date && start)
      payload["start_time"] = DateTime::local(date->year(), date->month(), date->day(), start->hour, start->minute).toIso8601String();
    if (date && end)
      payload["end_time"] = DateTime::local(date->year(), date->month(), date->day(), end->hour, end->minute).toIso8601String();
  }
  // A class on one weekday moves with its date: a class set to a Wednesday is a Wednesday class.
  if (date && action.type == "create_class" && classDays(action).size() == 1)
    payload["days"] = boost::json::array{boost::json::value(kDayCodes[date->weekday() - 1])};
  return action.copyWith(std::move(payload));
}

Task<std::optional<std::vector<SuggestedAction>>> showChatAdjustActionsSheet(BuildContext& context,
                                                                             std::vector<SuggestedAction> actions) {
  // The result type named here has to match the vector that save() hands to Navigator::pop.
  return showCustomBottomSheet<std::vector<SuggestedAction>>(context, ChatAdjustActionsSheet{.actions = std::move(actions)},
                                                             {.isScrollControlled = true});
}

void ChatAdjustActionsSheetState::initState() {
  // drafts_, titles_ and the widget's actions run in parallel: index i means the same suggestion
  // in all three. Adding, removing or reordering in one alone would apply edits to the wrong
  // action.
  for (const auto& action : widget().actions) {
    drafts_.push_back(ChatActionDraft::of(action));
    // Controllers are held by pointer so their addresses stay put when the vector grows; build()
    // passes those raw addresses to the text fields.
    titles_.push_back(std::make_unique<TextEditingController>(drafts_.back().title));
  }
}

// All or nothing: one incomplete suggestion keeps the sheet open and no edits are returned.
void ChatAdjustActionsSheetState::save() {
  bool valid = true;
  for (std::size_t i = 0; i < drafts_.size(); ++i) {
    // Typed titles live in the controllers until this point, so they must be copied into the
    // drafts before problems() checks them and applyTo() writes them.
    drafts_[i].title = titles_[i]->text();
    valid = valid && drafts_[i].problems().empty();
  }
  if (!valid) {
    // Nothing in these methods resets the flag, so after the first refused save each rebuild shows
    // messages for the fields still empty.
    setState([this] { showErrors_ = true; });
    return;
  }
  std::vector<SuggestedAction> edited;
  for (std::size_t i = 0; i < drafts_.size(); ++i) edited.push_back(drafts_[i].applyTo(widget().actions[i]));
  Navigator::pop(context(), edited);
}

// Launched by this state's scope, which cancels it on dispose: `this` is alive on every resume.
Task<void> ChatAdjustActionsSheetState::pickDate(std::size_t index) {
  // The picker offers 365 days back and 1095 days ahead of today, and opens on today when the
  // draft has no date.
  const DateTime today = DateTime::now().toLocal().dateOnly();
  const DateTime initial = drafts_[index].date.value_or(today);
  auto picking = showDatePicker(context(), DatePickerOptions{.initialDate = initial,
                                                             .firstDate = today.addDays(-365),
                                                             .lastDate = today.addDays(365 * 3)});
  std::optional<DateTime> day = co_await std::move(picking);
  // Closing the picker without a choice leaves the draft as it was.
  if (!day) co_return;
  setState([&] { drafts_[index].date = day->dateOnly(); });
}

Task<void> ChatAdjustActionsSheetState::pickTime(std::size_t index, bool start) {
  // The flag selects the start or the end here and again when the result is stored; the two
  // choices must agree. With no time set yet the picker opens at 9:00.
  const std::optional<TimeOfDay> current = start ? drafts_[index].start : drafts_[index].end;
  auto picking = showTimePicker(context(), TimePickerOptions{.initialTime = current.value_or(TimeOfDay{9, 0})});
  std::optional<TimeOfDay> time = co_await std::move(picking);
  if (!time) co_return;
  setState([&] { (start ? drafts_[index].start : drafts_[index].end) = *time; });
}

Widget ChatAdjustActionsSheetState::build(BuildContext& context) {
  const ChatColors c = ChatColors::of(context);
  // Tap callbacks hold this weak handle instead of `this`, so they do not keep the state alive,
  // and a tap that arrives after it has gone or been unmounted does nothing.
  auto self = weakHandle(this);
  std::vector<Widget> rows{Text{.data = "Adjust suggestions", .style = poppinsBold16(context).merge({.color = c.title})}};
  // An empty value is the sign for "not set": it shows the label as muted placeholder text and,
  // once errors are on, adds the message below. Callers must therefore pass "" for a missing date
  // or time.
  auto field = [&](const std::string& label, const std::string& value, const std::string& error, std::function<void()> onTap) {
    std::vector<Widget> column{Semantics{
        .label = label,
        .value = value,
        .role = SemanticsRole::button,
        .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = std::move(onTap),
                                 .child = Container{.padding = EdgeInsets::symmetric(12, 12),
                                                    .decoration = BoxDecoration{.border = Border::all(c.cardBorder, 1),
                                                                                .borderRadius = BorderRadius::circular(10)},
                                                    .child = Text{.data = value.empty() ? label : value,
                                                                  .style = poppinsRegular14(context).merge(
                                                                      {.color = value.empty() ? c.muted : c.body})}}}}};
    if (showErrors_ && value.empty())
      column.push_back(Text{.data = error, .style = poppinsRegular11(context).merge({.color = c.danger})});
    // Columns inside the sheet's column size to their content (a full-height one would push
    // the rows after it out of the page's card).
    return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 4,
                  .children = std::move(column)};
  };
  for (std::size_t i = 0; i < drafts_.size(); ++i) {
    const ChatActionDraft& d = drafts_[i];
    // Reads the controller and not the draft, whose title is only refreshed by save(). The message
    // thus follows the current text at each rebuild.
    const bool titleMissing = showErrors_ && trimmedText(titles_[i]->text()).empty();
    // Makes the tap handler for one field: 0 picks the date, 1 the start time, 2 the end time. The
    // index is captured by value because the handler runs long after this loop has ended.
    auto launchPick = [self, i](int which) {
      return [self, i, which] {
        auto s = self.lock();
        if (!s || !s->mounted()) return;
        if (which == 0) s->launch("chat: pick date", s->pickDate(i));
        else s->launch("chat: pick time", s->pickTime(i, which == 1));
      };
    };
    rows.push_back(Container{
        .padding = EdgeInsets::all(12),
        .decoration = BoxDecoration{.color = c.card, .border = Border::all(c.cardBorder, 1), .borderRadius = BorderRadius::circular(14)},
        .child = Column{
            .mainAxisSize = MainAxisSize::min,
            .crossAxisAlignment = CrossAxisAlignment::stretch,
            .spacing = 10,
            .children = {Text{.data = "Suggestion " + std::to_string(i + 1), .style = poppinsSemiBold13(context).merge({.color = c.muted})},
                         TextField{.controller = titles_[i].get(),
                                   .decoration = InputDecoration{.hintText = "Title",
                                                                 .labelText = "Title",
                                                                 .errorText = titleMissing ? std::optional<std::string>("Title is required")
                                                                                           : std::nullopt},
                                   .textCapitalization = TextCapitalization::sentences,
                                   .style = poppinsRegular14(context).merge({.color = c.body})},
                         field("Date", d.date ? DateFormat("E, d MMM y").format(*d.date) : "", "Date is required", launchPick(0)),
                         Row{.crossAxisAlignment = CrossAxisAlignment::start,
                             .spacing = 10,
                             .children = {Expanded{.child = field("Start time", d.start ? clockLabel(*d.start) : "",
                                                                  "Start time is required", launchPick(1))},
                                          Expanded{.child = field("End time", d.end ? clockLabel(*d.end) : "",
                                                                  "End time is required", launchPick(2))}}}}}});
  }
  BuildContext* sheet = &context;
  // Cancel pops without a value, so whatever was changed in the drafts is dropped.
  rows.push_back(Row{.spacing = 10,
                     .children = {Expanded{.child = button(context, "Cancel", false, [sheet] { Navigator::pop(*sheet); })},
                                  Expanded{.child = button(context, "Save", true, [self] {
                                             if (auto s = self.lock(); s && s->mounted()) s->save();
                                           })}}});
  return SafeArea{.top = false,
                  .child = SingleChildScrollView{
                      .child = Padding{.padding = EdgeInsets{20, 20, 20, 20},
                                       .child = Column{.mainAxisSize = MainAxisSize::min,
                                                       .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                       .spacing = 14,
                                                       .children = std::move(rows)}}}};
}

}  // namespace plannora
