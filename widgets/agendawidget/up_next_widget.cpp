#include "widgets/agendawidget/up_next_widget.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace plannora::widgets {
namespace {

// The extension's colour assets.
const Color& backgroundColor() { static const Color c = Color::rgb(0x2D, 0x6F, 0xD6); return c; }
const Color& labelColor() { static const Color c = Color::rgb(0xCF, 0xE3, 0xFF); return c; }

bool isBlank(UChar32 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

}  // namespace

UpNextTaskEntry upNextPlaceholderEntry(const DateTime& now) { return {.title = "", .time = "", .date = now}; }

UpNextTaskEntry loadUpNextEntry(const AppGroupReader& store, const DateTime& now) {
  UpNextTaskEntry entry{.title = store.string("_upnextTitle").value_or(""),
                        .time = store.string("_upnextTime").value_or(""),
                        .date = now};
  if (entry.title.empty()) entry.title = std::string(kNoUpcomingTask);
  return entry;
}

Timeline<UpNextTaskEntry> upNextTimeline(const AppGroupReader& store, const DateTime& now) {
  return {.entries = {loadUpNextEntry(store, now)}, .policy = ReloadPolicy::atEnd};
}

std::string titleCased(std::string_view text) {
  icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::UnicodeString result;
  const icu::Locale& root = icu::Locale::getRoot();
  int32_t i = 0;
  while (i < source.length()) {
    const UChar32 c = source.char32At(i);
    if (isBlank(c)) {
      result.append(c);
      i += U16_LENGTH(c);
      continue;
    }
    int32_t end = i;
    while (end < source.length() && !isBlank(source.char32At(end))) end += U16_LENGTH(source.char32At(end));
    icu::UnicodeString word(source, i, end - i);
    const int32_t firstLength = U16_LENGTH(word.char32At(0));
    icu::UnicodeString first(word, 0, firstLength), rest(word, firstLength);
    result.append(first.toUpper(root)).append(rest.toLower(root));
    i = end;
  }
  std::string out;
  result.toUTF8String(out);
  return out;
}

View upNextWidgetView(const UpNextTaskEntry& entry) {
  // The fallback is a sentence, written so by the app too; only a task's own title is recased.
  const std::string title = entry.title == kNoUpcomingTask ? entry.title : titleCased(entry.title);
  const Color white = Color::rgb(255, 255, 255);
  View content = vstack(HAlign::center, 0, {
      hstack(VAlign::center, 0, {text({.text = entry.label, .face = Face::system, .size = 20, .color = labelColor()}),
                                 spacer()}).fullWidth(),
      // The title keeps its size and ends in an ellipsis on its second line; the 60-high frame
      // is a box of its own around it, so the lines past the second are not drawn in it.
      hstack(VAlign::center, 0, {vstack(HAlign::leading, 0,
                                        {text({.text = title, .face = Face::systemBold, .size = 25,
                                               .color = white, .lineLimit = 2})
                                             .attr("data-min-scale", "1")})
                                     .frame(std::nullopt, 60, HAlign::leading)
                                     .css("justify-content", "center")
                                     .css("flex", "1 1 auto")
                                     .css("min-width", "0"),
                                 spacer()}).fullWidth(),
      // One line: a time such as "Tomorrow 9.00 AM" that does not fit the small widget shrinks
      // to fit it, as the phone scales a widget's text down, rather than wrap under itself.
      hstack(VAlign::center, 0, {text({.text = entry.time, .face = Face::systemBold, .size = 15, .color = white,
                                       .lineLimit = 1})
                                     .css("min-width", "0"),
                                 spacer()}).fullWidth(),
  });
  const std::string background = "linear-gradient(180deg," + lighten(backgroundColor(), 0.12).css() + "," +
                                 backgroundColor().css() + ")";
  return widgetRoot({.kind = std::string(kUpNextWidgetKind), .family = WidgetFamily::small,
                     .scheme = ColorScheme::light, .background = background, .url = ""},
                    std::move(content).css("justify-content", "center").padding(16));
}

}  // namespace plannora::widgets
