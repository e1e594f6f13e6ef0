/*
 * Draws one glance timeline entry as a widget view for a given family. glanceWidgetView resolves
 * the colour scheme once, hands entry and scheme to a GlancePainter, decides whether the family
 * has anything to show, and wraps the chosen layout in the widget root with its background and tap
 * link. The painter's layouts share the header, and the small and large rows share the time label.
 * Counts and labels are drawn as the snapshot gives them, so overdue relabelling must be done
 * before the entry gets here.
 */
#include "widgets/lessonwidgets/glance_views.h"

#include "widgets/common/widget_time.h"
#include "widgets/common/widget_url.h"

namespace plannora::widgets {
namespace {

// Holds the entry by reference, so the entry must outlive the painter. glanceWidgetView keeps to
// this by using the painter only within its own call.
class GlancePainter {
 public:
  GlancePainter(const GlanceTimelineEntry& entry, ColorScheme scheme) : e_(entry), scheme_(scheme) {}

  // Picks the light or dark half of a palette pair. The badge is the one part that bypasses it, so
  // its blue and white stay the same in both schemes.
  Color c(const ColorPair& pair) const { return pair.in(scheme_); }

  View badge(double size) const {
    return overlay({roundedRect(5, diagonalGradient(Color::rgb(0x44, 0x9B, 0xF1), Color::rgb(0x1D, 0x6F, 0xCF)), size,
                                size),
                    image("WidgetGradCapMark", Color::rgb(255, 255, 255)).padding(4.5).frame(size, size)});
  }

  // The date is the entry's own, not the clock's, so an entry made for the next day shows that
  // day. For 10 March 2025, "EEE d" gives "Mon 10" and "EEEE d MMMM" gives "Monday 10 March".
  View header(std::string_view datePattern) const {
    return hstack(VAlign::center, 0,
                  {badge(19.5), gap(5.9, 0),
                   text({.text = "TODAY", .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::textSecondary()),
                         .kerning = 1.0}),
                   spacer(8),
                   text({.text = formatDate(e_.date, datePattern), .face = Face::medium, .size = 12,
                         .color = c(WidgetPalette::textSecondary()), .lineLimit = 1})})
        .offset(0, -1)
        .fullWidth();
  }

  // Shared by the small and large rows. The label may shrink to 0.6 of its size because both rows
  // give it a fixed width; the current item stands out by weight and colour together.
  TextRun timeLabel(const GlanceItem& item) const {
    return {.text = item.timeLabel, .face = item.isNow ? Face::bold : Face::medium, .size = 12,
            .color = c(item.isNow ? WidgetPalette::textPrimary() : WidgetPalette::textSecondary()), .lineLimit = 1, .minScale = 0.6};
  }

  // The parts sit side by side with no stack spacing, so the name starts at 41.4 + 4 + 4.3 + 8.3 =
  // 58. The fixed time width keeps the bars of all rows in one line, whatever the labels say.
  View row(const GlanceItem& item) const {
    return hstack(VAlign::center, 0,
                  {text(timeLabel(item)).frame(41.4, std::nullopt, HAlign::leading).offset(0, -1), gap(4, 0),
                   capsule(c(subjectColorPair(item.subjectColorHex)).css(), 4.3, 20.5), gap(8.3, 0),
                   text({.text = item.subjectName, .face = Face::semiBold, .size = 13, .color = c(WidgetPalette::textPrimary()),
                         .lineLimit = 1, .minScale = 0.85})
                       .offset(0, -1),
                   spacer()})
        .frame(std::nullopt, 29.2)
        .fullWidth();
  }

  // Counts below 1 are left out, and the dot appears only between two shown counts: 2 and 1 give
  // "2 more · 1 overdue", 0 and 1 give "1 overdue". With neither there would be no runs, which is
  // why small() checks the counts first.
  View footer(std::int64_t more, std::int64_t overdue) const {
    std::vector<TextRun> runs;
    const TextRun plain{.face = Face::medium, .size = 12, .color = c(WidgetPalette::textSecondary())};
    if (more >= 1) runs.push_back({.text = std::to_string(more) + " more", .face = plain.face, .size = 12,
                                   .color = plain.color});
    if (more >= 1 && overdue >= 1) runs.push_back({.text = " · ", .face = plain.face, .size = 12, .color = plain.color});
    if (overdue >= 1)
      runs.push_back({.text = std::to_string(overdue) + " overdue", .face = Face::semiBold, .size = 12,
                      .color = c(WidgetPalette::danger())});
    return richText(std::move(runs));
  }

  View small() const {
    const auto& s = e_.snapshot;
    std::vector<View> column{header("EEE d"), gap(0, 8.5)};
    // The cap of three is separate from moreCount, which is printed as stored. Whoever writes the
    // document must count with this cap in mind: five items go with a moreCount of 2. Changing the
    // cap here alone would make the footer wrong.
    for (std::size_t i = 0; i < s.items.size() && i < 3; ++i) column.push_back(row(s.items[i]));
    if (s.moreCount > 0 || s.overdueCount > 0) {
      column.push_back(gap(0, 2.9));
      column.push_back(footer(s.moreCount, s.overdueCount));
    }
    column.push_back(spacer(0));
    return vstack(HAlign::leading, 0, std::move(column));
  }

  // A flex basis of 0 with equal growth gives the columns equal shares of the width, whatever
  // their text length. The fixed heights of label and value keep the lines level across columns.
  View columnView(const GlanceColumn& col) const {
    return vstack(HAlign::leading, 0,
                  {text({.text = col.label, .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::textSecondary()),
                         .kerning = 1.0, .lineLimit = 1})
                       .frame(std::nullopt, 23.7),
                   text({.text = col.value, .face = Face::bold, .size = 15, .color = c(WidgetPalette::textPrimary()),
                         .lineLimit = 1})
                       .frame(std::nullopt, 25.1),
                   text({.text = col.sub, .face = col.subIsDanger ? Face::semiBold : Face::medium, .size = 12,
                         .color = c(col.subIsDanger ? WidgetPalette::danger() : WidgetPalette::textSecondary()), .lineLimit = 1}),
                   spacer()})
        .css("flex", "1 1 0")
        .attr("data-column", col.id);
  }

  View medium() const {
    std::vector<View> columns;
    const auto& cols = e_.snapshot.columns;
    for (std::size_t i = 0; i < cols.size() && i < 3; ++i) {
      // The divider goes in front of every column but the first, so three columns get two dividers
      // and a single column gets none.
      if (i > 0) columns.push_back(vstack(HAlign::leading, 0, {roundedRect(0, c(WidgetPalette::divider()).css(), 1, 43)})
                                       .padding(12.1, 13.2, 0, 13.2));
      columns.push_back(columnView(cols[i]));
    }
    return vstack(HAlign::leading, 0,
                  {header("EEEE d MMMM"), gap(0, 26.8), hstack(VAlign::top, 0, std::move(columns)).fullWidth(),
                   spacer()});
  }

  // Layers are placed by offset within a row 51.9 high: the time label is 45.4 wide, the bar runs
  // from 49.8 to 54.1, and title and second line both start at 62.9. A change to one of these
  // numbers usually needs the others to follow.
  View largeRow(const GlanceItem& item) const {
    std::vector<View> title{text({.text = item.subjectName, .face = Face::semiBold, .size = 13,
                                  .color = c(WidgetPalette::textPrimary()), .lineLimit = 1})};
    if (!item.pillText.empty()) {
      title.push_back(gap(7.8, 0));
      title.push_back(text({.text = item.pillText, .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::textSecondary()),
                            .lineLimit = 1})
                          .padding(0, 7)
                          .frame(std::nullopt, 20.5)
                          .css("line-height", "20.5px")
                          .fill(c(WidgetPalette::chipBackground()).css())
                          .css("border-radius", "6px"));
    }
    title.push_back(spacer());
    std::vector<View> layers{capsule(c(subjectColorPair(item.subjectColorHex)).css(), 4.3, 41.1).offset(49.8, 0),
                             text(timeLabel(item)).frame(45.4, std::nullopt, HAlign::leading).offset(0, 1.5),
                             hstack(VAlign::center, 0, std::move(title)).offset(62.9, 0.3).css("right", "0")};
    if (!item.subText.empty() || !item.subDangerText.empty()) {
      // The two texts are joined with nothing between them, so subText must bring its own
      // separator: "B12 · " and "Essay overdue" read "B12 · Essay overdue". When only the danger
      // text is set, the first run is simply empty.
      std::vector<TextRun> runs{{.text = item.subText, .face = Face::medium, .size = 12, .color = c(WidgetPalette::textSecondary())}};
      if (!item.subDangerText.empty())
        runs.push_back({.text = item.subDangerText, .face = Face::semiBold, .size = 12, .color = c(WidgetPalette::danger())});
      layers.push_back(richText(std::move(runs)).offset(62.9, 22.3).css("right", "0"));
    }
    return zstack(std::move(layers)).frame(std::nullopt, 51.9).fullWidth();
  }

  View large() const {
    const auto& s = e_.snapshot;
    // largeItems replaces items as a whole; the two are never mixed. With the fallback to items,
    // moreCount still isn't shown here, since the line below the rows depends on largeMoreCount
    // alone.
    const auto& rows = s.largeItems.empty() ? s.items : s.largeItems;
    std::vector<View> column{header("EEEE d MMMM"), gap(0, 12.9)};
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i) column.push_back(largeRow(rows[i]));
    // An absent count and a count of 0 both mean no line.
    const bool moreLine = s.largeMoreCount && *s.largeMoreCount >= 1;
    if (moreLine)
      column.push_back(text({.text = "+" + std::to_string(*s.largeMoreCount) + " more", .face = Face::medium,
                             .size = 12, .color = c(WidgetPalette::textSecondary()), .lineLimit = 1})
                           .padding(0, 0, 0, 62.9)
                           .frame(std::nullopt, 22.8)
                           .css("display", "flex")
                           .css("align-items", "flex-end"));
    if (!s.footerNote.empty()) {
      // Takes the height of the missing "more" line, so the divider and note keep the same
      // distance from the last row either way.
      if (!moreLine) column.push_back(gap(0, 22.8));
      column.push_back(roundedRect(0, c(WidgetPalette::divider()).css(), std::nullopt, 1).fullWidth());
      column.push_back(gap(0, 13.7));
      column.push_back(text({.text = s.footerNote, .face = Face::medium, .size = 12, .color = c(WidgetPalette::textSecondary()),
                             .lineLimit = 1}));
    }
    column.push_back(spacer());
    return vstack(HAlign::leading, 0, std::move(column));
  }

  // Used for every family, with the short date even on the wide ones.
  View empty() const {
    return vstack(HAlign::leading, 8,
                  {header("EEE d"),
                   text({.text = "Nothing left today.", .face = Face::regular, .size = 13, .color = c(WidgetPalette::textPrimary()),
                         .lineLimit = 2}),
                   spacer()});
  }

 private:
  const GlanceTimelineEntry& e_;
  ColorScheme scheme_;
};

}  // namespace

std::string glanceTapURL() { return webAppLink("current_class_today_schedule"); }

View glanceWidgetView(const GlanceTimelineEntry& entry, WidgetFamily family) {
  const ColorScheme scheme = resolveWidgetColorScheme(entry.settings);
  const GlancePainter painter(entry, scheme);
  const auto& s = entry.snapshot;
  // Each family is judged by what it draws: medium by columns, large by either item list, small by
  // items. Counts and the footer note don't qualify, so a small widget with no items but 3 overdue
  // tasks shows the empty card.
  const bool hasContent = family == WidgetFamily::medium ? !s.columns.empty()
                          : family == WidgetFamily::large ? !(s.largeItems.empty() && s.items.empty())
                                                          : !s.items.empty();
  View content = !hasContent                       ? painter.empty()
                 : family == WidgetFamily::medium ? painter.medium()
                 : family == WidgetFamily::large  ? painter.large()
                                                  : painter.small();
  return widgetRoot({.kind = std::string(kGlanceWidgetKind), .family = family, .scheme = scheme,
                     .background = WidgetPalette::cardBackground().in(scheme).css(), .url = glanceTapURL()},
                    std::move(content).padding(17.3));
}

}  // namespace plannora::widgets
