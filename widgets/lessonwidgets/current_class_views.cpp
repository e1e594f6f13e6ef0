/*
 * Draws one timeline entry as a small, medium or large widget. The entry's current class, or the
 * next one when none is running, becomes the headline; with neither, a card with a short message
 * is drawn. A painter bound to one entry and one colour scheme assembles the pieces, while free
 * functions choose the wording and tap targets from the phase and settings. The finished content
 * is wrapped in a root that holds the background and the link for the whole widget. Nothing here
 * reads a clock: times left are counted from the entry's own date.
 */
#include "widgets/lessonwidgets/current_class_views.h"

#include "widgets/common/widget_time.h"
#include "widgets/common/widget_url.h"

namespace plannora::widgets {
namespace {

// Goes through the entry's own pattern, so the clock times of one widget are written alike.
std::string clock(const CurrentClassEntry& entry, const DateTime& t) { return formatClockTime(t, entry.timePattern); }

// Skips empty parts, so no separator is left dangling: "B12", "" and "Ms Lee" give "B12 · Ms Lee",
// and all-empty input gives an empty string that callers test for.
std::string joinNonEmpty(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += " · ";
    out += p;
  }
  return out;
}

// Draws one entry in one colour scheme.
class Painter {
 public:
  // Keeps a reference to the entry, not a copy, so the entry must outlive the painter.
  Painter(const CurrentClassEntry& entry, ColorScheme scheme) : e_(entry), scheme_(scheme) {}

  Color c(const ColorPair& pair) const { return pair.in(scheme_); }

  View badge() const {
    return overlay({roundedRect(5, diagonalGradient(Color::rgb(0x44, 0x9B, 0xF1), Color::rgb(0x1D, 0x6F, 0xCF)), 18, 18),
                    image("WidgetGradCapMark", Color::rgb(255, 255, 255)).padding(4).frame(18, 18)});
  }

  // The label joins the phase word and an optional detail, as in "NOW · PERIOD 3", or "NOW · P3"
  // when compact. Small widgets use the compact form without a date, and only the large one asks
  // for the long date.
  View header(bool compact, bool showTrailingDate, bool fullDate) const {
    std::string label = kindWord(e_.phase);
    if (auto detail = headerDetailText(e_, compact)) label += " · " + *detail;
    std::vector<View> row{badge(), text({.text = label, .face = Face::semiBold, .size = 11,
                                         .color = c(WidgetPalette::textSecondary()), .kerning = 0.4, .lineLimit = 1}),
                          spacer()};
    // The date is the entry's own, so an entry prepared for after midnight shows the new day. 10
    // March 2025 reads "Mon 10 Mar", or "Monday 10 March" in full.
    if (showTrailingDate)
      row.push_back(text({.text = formatDate(e_.date, fullDate ? "EEEE d MMMM" : "EEE d MMM"), .face = Face::regular,
                          .size = 11, .color = c(WidgetPalette::textSecondary()), .lineLimit = 1}));
    return hstack(VAlign::center, 6, std::move(row)).fullWidth();
  }

  // Just the width of 4 is fixed. The height is left open and stretches to the row, so the bar
  // follows a subject name that wraps to two lines.
  View subjectBar(const CurrentClassItem& item) const {
    return roundedRect(2, c(subjectColorPair(item.subjectColorHex)).css(), 4, std::nullopt).css("align-self", "stretch");
  }

  View headline(const CurrentClassItem& item, bool showTeacherInline) const {
    std::vector<View> column{text({.text = item.subjectName, .face = Face::bold, .size = 19,
                                   .color = c(WidgetPalette::textPrimary()), .lineLimit = 2})};
    // The second line is left out when settings or missing data leave nothing to say, rather than
    // drawn empty.
    if (auto details = headlineDetails(e_, item, showTeacherInline); !details.empty())
      column.push_back(text({.text = details, .face = Face::regular, .size = 12, .color = c(WidgetPalette::textSecondary()),
                             .lineLimit = 1}));
    return hstack(VAlign::top, 10, {subjectBar(item), vstack(HAlign::leading, 3, std::move(column))});
  }

  // Callers add this only while a class is running.
  View progressRow(const CurrentClassItem& item) const {
    auto start = item.start(), end = item.end();
    // Needs a range of positive length. Unreadable times, or an end not after the start, fall
    // through to a plain bar of the same role, so the row does not vanish from the layout.
    if (start && end && *end > *start)
      return timerProgress(*start, *end, e_.date, /*countsDown=*/true, c(subjectColorPair(item.subjectColorHex)),
                           c(WidgetPalette::divider()));
    return capsule(c(WidgetPalette::divider()).css(), std::nullopt, 4).fullWidth();
  }

  // No labels unless both times can be read, since a single one would leave the bar with a lone
  // end.
  std::optional<View> axisLabels(const CurrentClassItem& item) const {
    auto start = item.start(), end = item.end();
    if (!start || !end) return std::nullopt;
    // Both labels copy this style and differ only in their text.
    const TextRun style{.face = Face::semiBold, .size = 11, .color = c(WidgetPalette::textSecondary())};
    TextRun a = style, b = style;
    a.text = clock(e_, *start);
    b.text = clock(e_, *end);
    return hstack(VAlign::center, 0, {text(a), spacer(), text(b)}).fullWidth();
  }

  // Whole minutes from now to the end; the caller passes the entry's date as now, so an entry
  // dated 09:30 with a class ending at 10:00 reads "30 min left".
  View minutesLeftPill(const DateTime& end, const DateTime& now) const {
    return text({.text = std::to_string(wholeMinutesBetween(now, end)) + " min left", .face = Face::semiBold,
                 .size = 11, .color = c(WidgetPalette::textPrimary()), .lineLimit = 1})
        .padding(6, 10)
        .fill(c(WidgetPalette::chipBackground()).css())
        .css("border-radius", "999px");
  }

  // Passes on the absence of a line, so callers add no empty row to their column.
  std::optional<View> timeRemaining(V2TimeRemainingStyle style) const {
    auto line = timeRemainingText(e_, style);
    if (!line) return std::nullopt;
    return text({.text = *line, .face = Face::regular, .size = 12, .color = c(WidgetPalette::textSecondary()), .lineLimit = 1});
  }

  View handInRow(const std::string& title) const {
    return hstack(VAlign::center, 6,
                  {symbol("checkmark.circle.fill", 13, Face::semiBold, c(WidgetPalette::success())),
                   text({.text = "Hand in: " + title, .face = Face::bold, .size = 13, .color = c(WidgetPalette::success()),
                         .lineLimit = 1})});
  }

  View upNextColumn(const CurrentClassItem& next, bool showHandIn) const {
    std::vector<View> column{
        text({.text = "UP NEXT", .face = Face::semiBold, .size = 11, .color = c(WidgetPalette::textSecondary()), .kerning = 0.4}),
        text({.text = next.subjectName, .face = Face::bold, .size = 17, .color = c(WidgetPalette::textPrimary()), .lineLimit = 1})};
    // Room and start share one line, so without a readable start the room is not shown either.
    // With both it reads like "10:10 · B12".
    if (auto start = next.start()) {
      std::string line = clock(e_, *start);
      if (!next.room.empty()) line += " · " + next.room;
      column.push_back(text({.text = line, .face = Face::regular, .size = 12, .color = c(WidgetPalette::textSecondary()),
                             .lineLimit = 1}));
    }
    // Drawn only when the caller allows it and the class has something to hand in; the spacer
    // keeps it apart from the time line.
    if (showHandIn && next.handInTitle) {
      column.push_back(spacer(4));
      column.push_back(handInRow(*next.handInTitle));
    }
    // The same flex values as the now zone in the medium layout, so the two share the width
    // evenly.
    return vstack(HAlign::leading, 6, std::move(column)).css("flex", "1 1 0").css("align-self", "stretch");
  }

  // A row of start time, colour bar and a column of one or two lines. The second line is the
  // hand-in if there is one to show, otherwise the room, otherwise nothing.
  View restOfTodayRow(const CurrentClassItem& item, bool showHandIn) const {
    auto start = item.start();
    std::vector<View> column{text({.text = item.subjectName, .face = Face::semiBold, .size = 12,
                                   .color = c(WidgetPalette::textPrimary()), .lineLimit = 1})};
    const Color secondary = c(WidgetPalette::textSecondary());
    // An overdue hand-in needs two text runs, because only its title takes the danger colour:
    // "Room M-7 · " stays grey before "exercises p.108 overdue". One that is not overdue fits a
    // single grey run, "Room E-3 · hand in Macbeth notes".
    if (showHandIn && item.handInTitle) {
      const std::string prefix = item.room.empty() ? "" : item.room + " · ";
      if (item.handInOverdue)
        column.push_back(richText({{.text = prefix, .face = Face::regular, .size = 11, .color = secondary},
                                   {.text = *item.handInTitle + " overdue", .face = Face::semiBold, .size = 11,
                                    .color = c(WidgetPalette::danger())}}));
      else
        column.push_back(richText(
            {{.text = prefix + "hand in " + *item.handInTitle, .face = Face::regular, .size = 11, .color = secondary}}));
    } else if (!item.room.empty()) {
      column.push_back(richText({{.text = item.room, .face = Face::regular, .size = 11, .color = secondary}}));
    }
    // The time cell keeps its width of 45 even when the start cannot be read, so the colour bars
    // of the rows stay in line.
    return hstack(VAlign::top, 0,
                  {text({.text = start ? clock(e_, *start) : "", .face = Face::semiBold, .size = 11, .color = secondary,
                         .lineLimit = 1})
                       .frame(45, std::nullopt, HAlign::leading),
                   subjectBar(item), vstack(HAlign::leading, 2, std::move(column)).padding(0, 0, 0, 8), spacer()})
        .frame(std::nullopt, 38)
        .fullWidth();
  }

  View divider() const { return roundedRect(0, c(WidgetPalette::divider()).css(), std::nullopt, 1).fullWidth(); }

  View emptyCard() const {
    std::vector<View> column{header(false, true, false)};
    // The message is empty when the settings ask for a minimal card, which leaves just the header.
    if (auto message = emptyPhaseMessage(e_); !message.empty())
      column.push_back(text({.text = message, .face = Face::regular, .size = 15, .color = c(WidgetPalette::textPrimary()),
                             .lineLimit = 2}));
    column.push_back(spacer());
    return vstack(HAlign::leading, 8, std::move(column));
  }

  // The teacher is not offered to the headline at this size. The progress bar appears only in
  // class, as a gap has no running class to measure.
  View small(const CurrentClassItem& item) const {
    std::vector<View> column{header(true, false, false), headline(item, false), spacer(4)};
    if (e_.phase == CurrentClassPhase::inClass) column.push_back(progressRow(item));
    if (auto line = timeRemaining(V2TimeRemainingStyle::compactWithNext)) column.push_back(std::move(*line));
    return vstack(HAlign::leading, 8, std::move(column));
  }

  // Two zones under a header. The left one has its own link, chosen in the settings, which is
  // separate from the link of the whole widget.
  View medium(const CurrentClassItem& item) const {
    std::vector<View> nowZone{headline(item, true), spacer(4)};
    if (e_.phase == CurrentClassPhase::inClass) nowZone.push_back(progressRow(item));
    if (auto line = timeRemaining(V2TimeRemainingStyle::endTimeSummary)) nowZone.push_back(std::move(*line));
    std::vector<View> row{link(widgetTapURL(e_.settings.nowZoneTapOpens, item),
                               vstack(HAlign::leading, 8, std::move(nowZone)).css("flex", "1 1 0"))
                              .css("flex", "1 1 0")
                              .css("align-self", "stretch")};
    // Shown only in class. During a gap the headline is already the next class, so this column
    // would repeat it.
    if (e_.settings.showUpNext && e_.phase == CurrentClassPhase::inClass && e_.next) {
      row.push_back(roundedRect(0, c(WidgetPalette::divider()).css(), 1, std::nullopt).css("align-self", "stretch"));
      row.push_back(upNextColumn(*e_.next, e_.settings.showHandInReminder));
    }
    return vstack(HAlign::leading, 8,
                  {header(false, true, false),
                   hstack(VAlign::top, 16, std::move(row)).fullWidth().css("flex", "1 1 0")});
  }

  // From top to bottom: header, the linked headline block, the rest of the day and the exam note.
  // The column has no spacing of its own, so each distance is an explicit gap, and an optional
  // section brings its own gaps and leaves none behind when absent.
  View large(const CurrentClassItem& item) const {
    const auto& s = e_.settings;
    // Applies the same two settings as the smaller sizes, without a caller's choice about the
    // teacher.
    const std::string details = joinNonEmpty({s.showRoom ? item.room : "", s.showTeacher ? item.teacher : ""});
    std::vector<View> nameColumn{
        text({.text = item.subjectName, .face = Face::bold, .size = 20, .color = c(WidgetPalette::textPrimary()), .lineLimit = 1})};
    if (!details.empty())
      nameColumn.push_back(
          text({.text = details, .face = Face::regular, .size = 11, .color = c(WidgetPalette::textSecondary()), .lineLimit = 1}));
    std::vector<View> titleRow{vstack(HAlign::leading, 2, std::move(nameColumn)), spacer(4)};
    const bool inClass = e_.phase == CurrentClassPhase::inClass;
    // The pill needs a running class with a readable end; otherwise the name has the row to
    // itself.
    if (inClass)
      if (auto end = item.end()) titleRow.push_back(minutesLeftPill(*end, e_.date));
    std::vector<View> body{hstack(VAlign::top, 8, std::move(titleRow)).fullWidth()};
    if (inClass) {
      body.push_back(gap(0, 13));
      body.push_back(progressRow(item));
      body.push_back(gap(0, 4));
      // The bar above still draws when the times cannot be read, but the labels are then left out.
      if (auto labels = axisLabels(item)) body.push_back(std::move(*labels));
    }
    std::vector<View> column{
        header(false, true, true), gap(0, 11),
        link(widgetTapURL(s.nowZoneTapOpens, item),
             hstack(VAlign::top, 11, {subjectBar(item), vstack(HAlign::leading, 0, std::move(body)).css("flex", "1 1 0")}))
            .fullWidth(),
        gap(0, 12), divider()};
    // An empty list hides the title too, so no heading stands above nothing.
    if (s.showRestOfToday && !e_.restOfToday.empty()) {
      column.push_back(gap(0, 7));
      column.push_back(text({.text = "REST OF TODAY", .face = Face::semiBold, .size = 11,
                             .color = c(WidgetPalette::textSecondary()), .kerning = 0.4}));
      column.push_back(gap(0, 9));
      std::vector<View> rows;
      // At most three rows, taken from the front of the list, which the timeline builds in start
      // order, so the nearest classes are kept.
      for (std::size_t i = 0; i < e_.restOfToday.size() && i < 3; ++i)
        rows.push_back(restOfTodayRow(e_.restOfToday[i], s.showHandInReminder));
      column.push_back(vstack(HAlign::leading, 7, std::move(rows)).fullWidth());
    }
    if (e_.upcomingExamNote) {
      column.push_back(gap(0, 7));
      column.push_back(divider());
      column.push_back(gap(0, 8));
      column.push_back(text({.text = *e_.upcomingExamNote, .face = Face::regular, .size = 11,
                             .color = c(WidgetPalette::textSecondary()), .lineLimit = 1}));
    }
    // Takes up the remaining height and so holds the sections at the top when some are absent.
    column.push_back(spacer());
    return vstack(HAlign::leading, 0, std::move(column));
  }

 private:
  // Borrowed from the caller for the length of one drawing call.
  const CurrentClassEntry& e_;
  ColorScheme scheme_;
};

}  // namespace

std::string widgetTapURL(std::string_view target, const std::optional<CurrentClassItem>& item) {
  // A detail link needs an item with an id. Without one, or with another target value, the tap
  // opens today's schedule, so a widget with no class still leads somewhere.
  if (target == "class_detail" && item && !item->id.empty()) return webAppLink("current_class_detail", item->id);
  return webAppLink("current_class_today_schedule");
}

// The switch has no default, so a compiler can warn when a phase is added without a word. The
// return after it covers values outside the enumeration.
std::string kindWord(CurrentClassPhase phase) {
  switch (phase) {
    case CurrentClassPhase::inClass: return "NOW";
    case CurrentClassPhase::between:
    case CurrentClassPhase::before: return "NEXT";
    case CurrentClassPhase::free: return "FREE PERIOD";
    case CurrentClassPhase::none: return "TODAY";
    case CurrentClassPhase::holiday: return "HOLIDAY";
    case CurrentClassPhase::weekend: return "WEEKEND";
  }
  return "TODAY";
}

std::optional<std::string> headerDetailText(const CurrentClassEntry& entry, bool compact) {
  // Both sides are members of the entry, so this is a reference and copies nothing. In a gap there
  // is no current class, and the header describes the coming one.
  const auto& item = entry.current ? entry.current : entry.next;
  if (!item) return std::nullopt;
  if (entry.settings.headerLabel == "time_range") {
    // A range needs both ends; with one unreadable the header keeps just its phase word.
    auto start = item->start(), end = item->end();
    if (!start || !end) return std::nullopt;
    return clock(entry, *start) + "\u2013" + clock(entry, *end);
  }
  if (entry.settings.headerLabel == "subject_only") return std::nullopt;
  // Reached for "period_number" and also for a setting value that is not recognised, which makes
  // the period number the fallback.
  if (!entry.periodIndex) return std::nullopt;
  return (compact ? "P" : "PERIOD ") + std::to_string(*entry.periodIndex);
}

// The teacher needs both the layout's consent and the setting; the room depends on the setting
// alone. The medium size passes true and the small size false.
std::string headlineDetails(const CurrentClassEntry& entry, const CurrentClassItem& item, bool showTeacherInline) {
  const auto& s = entry.settings;
  return joinNonEmpty({s.showRoom ? item.room : "", showTeacherInline && s.showTeacher ? item.teacher : ""});
}

std::string emptyPhaseMessage(const CurrentClassEntry& entry) {
  switch (entry.phase) {
    case CurrentClassPhase::weekend: return "No school today · weekend";
    case CurrentClassPhase::holiday: return "No school today · holiday";
    case CurrentClassPhase::none:
      // An empty text means that the card shows no message, not that something failed.
      if (entry.settings.whenNoClass == "keep_minimal") return "";
      // Needs the next day's first class with a readable start, giving for example "Tomorrow ·
      // 08:30 Maths". If either is missing, the line below is used, as it is for
      // "show_next_class".
      if (entry.settings.whenNoClass == "show_next_day" && entry.nextDayFirst)
        if (auto start = entry.nextDayFirst->start())
          return "Tomorrow · " + clock(entry, *start) + " " + entry.nextDayFirst->subjectName;
      return "You're done for today";
    // Covers the class and gap phases when the entry holds neither a current nor a next class to
    // draw.
    default: return "No upcoming classes";
  }
}

std::optional<std::string> timeRemainingText(const CurrentClassEntry& entry, V2TimeRemainingStyle style) {
  switch (entry.phase) {
    case CurrentClassPhase::between:
    case CurrentClassPhase::free:
    case CurrentClassPhase::before:
      // The gap phases share one wording, such as "starts 10:10", whatever the style. Without a
      // next class or a readable start there is no line.
      if (entry.next)
        if (auto start = entry.next->start()) return "starts " + clock(entry, *start);
      return std::nullopt;
    case CurrentClassPhase::inClass: {
      auto end = entry.current ? entry.current->end() : std::nullopt;
      if (!end) return std::nullopt;
      // For an entry dated 09:30 and a class ending at 10:00 this is 30. The summary style then
      // reads "30 min left · ends 10:00", and the compact style "30 min · then Maths".
      const std::string minutes = std::to_string(wholeMinutesBetween(entry.date, *end));
      if (style == V2TimeRemainingStyle::endTimeSummary) return minutes + " min left · ends " + clock(entry, *end);
      if (entry.next && entry.settings.showUpNext) return minutes + " min · then " + entry.next->subjectName;
      // The compact style ends here when no class follows or the up-next setting is off.
      return "ends " + clock(entry, *end);
    }
    default: return std::nullopt;
  }
}

View currentClassWidgetView(const CurrentClassEntry& entry, WidgetFamily family, ColorScheme scheme) {
  const Painter painter(entry, scheme);
  // The same choice as in the header text, so headline, label and tap target speak of one class.
  const auto& item = entry.current ? entry.current : entry.next;
  // The test for an item comes first because the three layouts dereference it. A family other than
  // small or medium gets the large layout.
  View content = !item                             ? painter.emptyCard()
                 : family == WidgetFamily::small  ? painter.small(*item)
                 : family == WidgetFamily::medium ? painter.medium(*item)
                                                  : painter.large(*item);
  // Only the small size takes its whole-widget target from the settings. The others open today's
  // schedule here, since their now zone carries its own link. An absent item is fine, as the link
  // then falls back to the schedule.
  const std::string url =
      widgetTapURL(family == WidgetFamily::small ? entry.settings.smallWidgetTapOpens : "today_schedule", item);
  // The plain card colour is the lower end of the gradient, and a slightly lighter shade of it the
  // upper end, so both follow the scheme.
  const Color background = WidgetPalette::cardBackground().in(scheme);
  return widgetRoot({.kind = std::string(kCurrentClassWidgetKind), .family = family, .scheme = scheme,
                     .background = "linear-gradient(180deg," + lighten(background, 0.04).css() + "," +
                                   background.css() + ")",
                     .url = url},
                    std::move(content).padding(16));
}

}  // namespace plannora::widgets
