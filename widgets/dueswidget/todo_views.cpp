#include "widgets/dueswidget/todo_views.h"

#include <algorithm>
#include <fmt/format.h>

#include "widgets/common/widget_time.h"
#include "widgets/common/widget_url.h"

namespace plannora::widgets {
namespace {

// Builds views from the bottom up: small pieces such as dot, checkbox and title are composed into
// rows, and rows into one layout for each size. Its methods are const and return fresh views, so
// their call order doesn't matter.
class TodoPainter {
 public:
  TodoPainter(const TodoTimelineEntry& entry, ColorScheme scheme) : e_(entry), scheme_(scheme) {}

  // Palette and subject colours pass through here, which keeps a widget in one scheme. The badge's
  // gradient and the white marks are fixed colours and look the same in light and dark.
  Color c(const ColorPair& pair) const { return pair.in(scheme_); }

  View badge(double size) const {
    return overlay({roundedRect(5, diagonalGradient(Color::rgb(0x44, 0x9B, 0xF1), Color::rgb(0x1D, 0x6F, 0xCF)), size,
                                size),
                    image("WidgetGradCapMark", Color::rgb(255, 255, 255)).padding(4.5).frame(size, size)});
  }

  View dot(const TodoItem& item) const { return circle(c(subjectColorPair(item.subjectColorHex)).css(), 8.5); }

  // Both states measure 22 across, so rows stay aligned whether a task is open or done. The
  // data-checked attribute records the state in the markup.
  View checkbox(bool completed) const {
    if (completed)
      return overlay({circle(c(WidgetPalette::accent()).css(), 22),
                      symbol("checkmark", 11, Face::systemBold, Color::rgb(255, 255, 255))})
          .attr("data-checked", "true");
    return ring(c(WidgetPalette::checkboxRing()), 1.2, 22).attr("data-checked", "false");
  }

  // Only an open task with completion switched on gets a button. Otherwise the same drawing is
  // returned without an intent, so a completed task can't be reopened from here.
  View checkboxControl(const TodoItem& item, bool completeFromWidget) const {
    if (!completeFromWidget || item.completed) return checkbox(item.completed);
    return intentButton(completeTaskIntent(item), checkbox(false)).frame(22, 22);
  }

  View title(const TodoItem& item) const {
    return text({.text = item.title, .face = Face::medium, .size = 13,
                 .color = c(item.completed ? WidgetPalette::textSecondary() : WidgetPalette::textPrimary()), .lineLimit = 1,
                 .strikethrough = item.completed});
  }

  // time and done share the default branch and look alike. The medium flag changes only the font
  // weight there; overdue and pill ignore it.
  View trailing(const TodoItem& item, bool medium) const {
    switch (item.trailingStyle) {
      case TodoTrailingStyle::overdue:
        return text({.text = item.trailingText, .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::danger()),
                     .lineLimit = 1});
      case TodoTrailingStyle::pill:
        // The line height equals the frame height of 26, which centres the single line vertically
        // in the pill. That is also the row height in section, so the pill fits a large row
        // exactly.
        return text({.text = item.trailingText, .face = Face::semiBold, .size = 12.5, .color = c(WidgetPalette::textSecondary()),
                     .lineLimit = 1})
            .padding(0, 9.5)
            .frame(std::nullopt, 26)
            .css("line-height", "26px")
            .fill(c(WidgetPalette::chipBackground()).css())
            .css("border-radius", "6px");
      default:
        return text({.text = item.trailingText, .face = medium ? Face::medium : Face::semiBold, .size = 12,
                     .color = c(WidgetPalette::textSecondary()), .lineLimit = 1});
    }
  }

  // The date comes from the entry and not from the clock, so an entry prepared for the next day
  // shows that day.
  View header() const {
    return hstack(VAlign::center, 0,
                  {badge(20), gap(9.5, 0),
                   text({.text = "TO-DO", .face = Face::semiBold, .size = 11.5, .color = c(WidgetPalette::textSecondary()),
                         .kerning = 0.6}),
                   spacer(8),
                   text({.text = formatDate(e_.date, "EEE d MMM"), .face = Face::semiBold, .size = 12,
                         .color = c(WidgetPalette::textSecondary())})})
        .fullWidth();
  }

  View empty() const {
    return vstack(HAlign::leading, 8,
                  {header(),
                   text({.text = "No due tasks.", .face = Face::regular, .size = 15, .color = c(WidgetPalette::textPrimary()),
                         .lineLimit = 2}),
                   spacer()});
  }

  // Reads only the snapshot: rows have no checkbox and the count is unconditional, so neither
  // showDueCount nor completeFromWidget affects this size.
  View small() const {
    const auto& s = e_.snapshot;
    std::vector<View> hero{text({.text = std::to_string(s.dueTodayCount), .face = Face::bold, .size = 39,
                                 .color = c(WidgetPalette::textPrimary())})};
    // The overdue label appears from one upwards; at zero the number stands alone.
    if (s.overdueCount >= 1)
      hero.push_back(text({.text = std::to_string(s.overdueCount) + " overdue", .face = Face::semiBold, .size = 12,
                           .color = c(WidgetPalette::danger()), .lineLimit = 1}));
    hero.push_back(spacer());
    std::vector<View> column{
        hstack(VAlign::center, 0,
               {badge(19.5), gap(6.5, 0),
                text({.text = "DUE TODAY", .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::textSecondary()),
                      .kerning = 1}),
                spacer()})
            .fullWidth(),
        gap(0, 1), hstack(VAlign::lastBaseline, 5.9, std::move(hero)).fullWidth(), gap(0, 4)};
    for (const auto& item : smallWidgetItems(s))
      column.push_back(hstack(VAlign::center, 0,
                              {dot(item), gap(9, 0),
                               text({.text = item.title, .face = Face::medium, .size = 13,
                                     .color = c(WidgetPalette::textPrimary()), .lineLimit = 1, .minScale = 0.85}),
                               spacer(),
                               // The title gives way first (it may shrink and end in its
                               // ellipsis): the label keeps up to 46 and shrinks to fit them.
                               text({.text = item.trailingText, .face = Face::medium, .size = 12,
                                     .color = c(WidgetPalette::textSecondary()), .lineLimit = 1, .minScale = 0.7})
                                   .maxWidth(46)
                                   .css("flex-shrink", "0")
                                   .css("text-align", "right")})
                           .frame(std::nullopt, 33.5)
                           .fullWidth());
    column.push_back(spacer());
    return vstack(HAlign::leading, 0, std::move(column));
  }

  // Lists tasks of today only. Both settings apply here: showDueCount controls the "done" tally in
  // the head and completeFromWidget the buttons in the rows.
  View medium() const {
    const auto& s = e_.snapshot;
    const auto& settings = e_.settings;
    std::vector<View> head{badge(19.5), gap(5.9, 0),
                           text({.text = "TO-DO", .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::textSecondary()),
                                 .kerning = 1}),
                           spacer(8)};
    if (settings.showDueCount)
      head.push_back(text({.text = fmt::format("{} of {} done", s.doneCount, s.totalCount), .face = Face::medium,
                           .size = 12, .color = c(WidgetPalette::textSecondary())}));
    std::vector<View> column{hstack(VAlign::center, 0, std::move(head)).fullWidth(), gap(0, 7.5)};
    for (const auto& item : mediumWidgetItems(s))
      column.push_back(hstack(VAlign::center, 0,
                              {checkboxControl(item, settings.completeFromWidget), gap(9, 0), dot(item), gap(9, 0),
                               title(item), spacer(), trailing(item, true)})
                           .frame(std::nullopt, 32.5)
                           .fullWidth());
    // This number comes ready-made from the snapshot, so tasks cut off by the three-row limit are
    // not added to it here.
    if (s.moreThisWeekCount >= 1)
      column.push_back(text({.text = "+" + std::to_string(s.moreThisWeekCount) + " more this week",
                             .face = Face::medium, .size = 12, .color = c(WidgetPalette::textSecondary()), .lineLimit = 1}));
    column.push_back(spacer());
    return vstack(HAlign::leading, 0, std::move(column));
  }

  View progressBar(double progress) const {
    // Stored progress can be any number, so it is limited to 0..1 before use: 1.4 gives a full
    // bar, and 0.333 gives data-value 0.333 with a fill 33.30% wide.
    const double p = std::clamp(progress, 0.0, 1.0);
    View track = capsule(c(WidgetPalette::divider()).css(), std::nullopt, 4)
                     .fullWidth()
                     .attr("data-value", fmt::format("{:.3f}", p))
                     .css("overflow", "hidden")
                     .css("display", "flex");
    // Gives the bar the role that findAll and the timer bars use. The fill is a child capsule
    // sized in percent of the track, and the track's hidden overflow clips it to the rounded ends.
    track.role = "progress";
    track.children.push_back(capsule(c(WidgetPalette::accent()).css(), std::nullopt, 4).css("width", fmt::format("{:.2f}%", p * 100)));
    return track;
  }

  // The head takes 9.5 + 11.5 * 1.5 + 8 = 34.75 points and each row 26. largeWidgetRows counts on
  // these as kSectionHead and kRow, so a change of spacing or font size here must be made there
  // too.
  View section(const std::string& label, const std::vector<TodoItem>& items) const {
    std::vector<View> column{gap(0, 9.5),
                             text({.text = label, .face = Face::semiBold, .size = 11.5, .color = c(WidgetPalette::textSecondary()),
                                   .kerning = 1.25}),
                             gap(0, 8)};
    for (const auto& item : items)
      column.push_back(hstack(VAlign::center, 0,
                              {checkboxControl(item, e_.settings.completeFromWidget), gap(8.5, 0), dot(item),
                               gap(8.5, 0), title(item), spacer(), trailing(item, false)})
                           .frame(std::nullopt, 26)
                           .fullWidth());
    return vstack(HAlign::leading, 0, std::move(column)).fullWidth();
  }

  // The min keeps the end iterator inside the list when count is larger than its size.
  static std::vector<TodoItem> firstOf(const std::vector<TodoItem>& items, std::size_t count) {
    return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(count, items.size()))};
  }

  // Takes 10 + 12 * 1.5 = 28 points, the kMoreLine of largeWidgetRows.
  View moreLine(std::string line) const {
    return vstack(HAlign::leading, 0,
                  {gap(0, 10), text({.text = std::move(line), .face = Face::medium, .size = 12,
                                     .color = c(WidgetPalette::textSecondary()), .lineLimit = 1})});
  }

  // Stacks header, optional due line with bar, divider and up to two task sections. The row counts
  // are settled by largeWidgetRows before a section is built, because the view itself has no means
  // of dropping rows that overflow.
  View large() const {
    const auto& s = e_.snapshot;
    std::vector<View> column{header(), gap(0, 3)};
    if (e_.settings.showDueCount) {
      std::vector<TextRun> runs{{.text = "due today", .face = Face::medium, .size = 13, .color = c(WidgetPalette::textSecondary())}};
      if (s.overdueCount >= 1) {
        runs.push_back({.text = " · ", .face = Face::medium, .size = 13, .color = c(WidgetPalette::textSecondary()),
                        .kerning = 0.55});
        runs.push_back({.text = std::to_string(s.overdueCount) + " overdue", .face = Face::semiBold, .size = 13,
                        .color = c(WidgetPalette::danger())});
      }
      column.push_back(hstack(VAlign::lastBaseline, 9.5,
                              {text({.text = std::to_string(s.dueTodayCount), .face = Face::bold, .size = 32.5,
                                     .color = c(WidgetPalette::textPrimary())}),
                               richText(std::move(runs)), spacer()})
                           .fullWidth());
      column.push_back(gap(0, 1.5));
      column.push_back(progressBar(s.progress));
    }
    column.push_back(gap(0, 11));
    column.push_back(roundedRect(0, c(WidgetPalette::divider()).css(), std::nullopt, 1).fullWidth());
    // Must get the same flag that decided above whether the due line and bar were drawn, as they
    // use up 54.25 points of the height.
    const LargeRows rows = largeWidgetRows(s, e_.settings.showDueCount);
    if (rows.today > 0) column.push_back(section("TODAY", firstOf(s.today, rows.today)));
    // The second section brings its own gap and divider, 9.5 + 1 points that the budget charges
    // only when tomorrow has tasks.
    if (rows.tomorrow > 0) {
      column.push_back(gap(0, 9.5));
      column.push_back(roundedRect(0, c(WidgetPalette::divider()).css(), std::nullopt, 1).fullWidth());
      column.push_back(section("TOMORROW", firstOf(s.tomorrow, rows.tomorrow)));
    }
    // The two lines count different things and may both appear: leftOut is what didn't fit from
    // the two lists, the later one a number from the snapshot.
    if (rows.leftOut >= 1) column.push_back(moreLine("+" + std::to_string(rows.leftOut) + " more"));
    if (s.laterThisWeekCount >= 1)
      column.push_back(moreLine("+" + std::to_string(s.laterThisWeekCount) + " later this week"));
    column.push_back(spacer());
    return vstack(HAlign::leading, 0, std::move(column));
  }

 private:
  // A reference, not a copy: the entry must outlive the painter.
  const TodoTimelineEntry& e_;
  ColorScheme scheme_;
};

}  // namespace

// smallItems wins whenever it has anything, with today as the fallback. The lists are never mixed:
// one small item beside five tasks today gives one row, not two.
std::vector<TodoItem> smallWidgetItems(const TodoSnapshot& s) {
  const auto& source = s.smallItems.empty() ? s.today : s.smallItems;
  return {source.begin(), source.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, source.size()))};
}

// Shares out the rows of the large view. If everything fits, all is shown; if not, room for a
// "more" line is set aside, today is served first and tomorrow gets the rest. Example with the due
// line on, 3 tasks today, 5 tomorrow and none later: 180.75 points hold 6 rows, fewer than 8, so
// today gets 3, tomorrow 2, and 3 are left out.
LargeRows largeWidgetRows(const TodoSnapshot& s, bool showDueCount) {
  // Heights in points as the large view stacks them; a text line takes 1.5 times its size
  // (Poppins' line height).
  constexpr double kContent = 382 - 2 * 16;
  constexpr double kRow = 26, kSectionHead = 9.5 + 11.5 * 1.5 + 8, kMoreLine = 10 + 12 * 1.5;
  // Subtracts the header (20), the gaps of 3 and 11 and the divider (1) from 350, leaving 315, or
  // 260.75 once the due line and bar are taken off.
  double left = kContent - 20 - 3 - 11 - 1;
  if (showDueCount) left -= 32.5 * 1.5 + 1.5 + 4;
  if (s.laterThisWeekCount >= 1) left -= kMoreLine;
  const std::size_t total = s.today.size() + s.tomorrow.size();
  // Rounds down, so a row that would be cut off isn't counted: 74.75 / 26 gives 2. The check for
  // zero or less comes first because converting a negative double to an unsigned type is
  // undefined.
  auto rowsIn = [&](double height) { return height <= 0 ? std::size_t{0} : static_cast<std::size_t>(height / kRow); };
  LargeRows rows;
  // First as if everything fitted; when it does not, a line says how many were left out.
  const double withBoth = left - (s.today.empty() ? 0 : kSectionHead) - (s.tomorrow.empty() ? 0 : 9.5 + 1 + kSectionHead);
  if (rowsIn(withBoth) >= total) return {s.today.size(), s.tomorrow.size(), 0};
  left -= kMoreLine;
  if (!s.today.empty()) {
    rows.today = std::min(s.today.size(), rowsIn(left - kSectionHead));
    left -= kSectionHead + static_cast<double>(rows.today) * kRow;
  }
  // Tomorrow starts only when today is shown in full, so the tasks left out are the last ones in
  // reading order. An empty today passes this test as well, 0 being equal to 0.
  if (!s.tomorrow.empty() && rows.today == s.today.size())
    rows.tomorrow = std::min(s.tomorrow.size(), rowsIn(left - 9.5 - 1 - kSectionHead));
  // Neither count exceeds its list's size, so this unsigned subtraction can't wrap.
  rows.leftOut = total - rows.today - rows.tomorrow;
  return rows;
}

std::vector<TodoItem> mediumWidgetItems(const TodoSnapshot& s) {
  return {s.today.begin(), s.today.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, s.today.size()))};
}

BackgroundIntent completeTaskIntent(const TodoItem& item) {
  // An id with characters no URL may hold leaves the intent without a URL.
  const bool valid = std::ranges::none_of(item.id, [](char ch) {
    // char may be signed, and then bytes from 0x80 up would be negative and compare as small
    // values. The cast makes both range checks work on 0 to 255.
    const auto u = static_cast<unsigned char>(ch);
    // Turns away spaces, control characters, non-ASCII bytes and the listed punctuation: "id 7"
    // fails on its space, "t1" passes.
    return u <= 0x20 || u >= 0x7F || std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos;
  });
  // The app group is passed in either case; a rejected id costs only the URL.
  return BackgroundIntent(valid ? std::optional(std::string(kCompleteTaskUrl) + item.id) : std::nullopt,
                          std::string(kAppGroupId));
}

// Resolves the scheme once, so the card's background and the content drawn on it agree. The empty
// layout takes precedence over the family and depends on the today and tomorrow lists alone,
// whatever the counts or smallItems say. A family other than small or medium is drawn as large.
View todoWidgetView(const TodoTimelineEntry& entry, WidgetFamily family) {
  const ColorScheme scheme = resolveTodoColorScheme(entry.settings);
  const TodoPainter painter(entry, scheme);
  const bool empty = entry.snapshot.today.empty() && entry.snapshot.tomorrow.empty();
  View content = empty                            ? painter.empty()
                 : family == WidgetFamily::small  ? painter.small()
                 : family == WidgetFamily::medium ? painter.medium()
                                                  : painter.large();
  // The large padding of 16 on each side is the 2 * 16 that largeWidgetRows takes from the
  // widget's height.
  return widgetRoot({.kind = std::string(kTodoWidgetKind), .family = family, .scheme = scheme,
                     .background = WidgetPalette::cardBackground().in(scheme).css(),
                     .url = webAppLink("due_task_see_all")},
                    std::move(content).padding(family == WidgetFamily::large ? 16 : 17.3));
}

}  // namespace plannora::widgets
