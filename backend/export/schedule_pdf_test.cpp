// The schedule's PDF read back the way a reader sees it: poppler's pdftotext for its words,
// pdfinfo for its pages, pdftoppm for a picture of its first page (kept in the build folder).
#include "backend/export/schedule_export.h"

#include <gtest/gtest.h>
#include <vips/vips8>

#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace plannora {
namespace schedule_pdf_test {
namespace {

namespace fs = std::filesystem;

fs::path outputDir() {
  const char* build = std::getenv("PLANNORA_BUILD_DIR");
  fs::path dir = fs::path(build ? build : ::testing::TempDir()) / "schedule_pdf";
  fs::create_directories(dir);
  return dir;
}

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  pclose(pipe);
  return out;
}

// The PDF saved as <name>.pdf in the output folder; answers its path.
fs::path save(const std::string& pdf, const std::string& name) {
  const fs::path path = outputDir() / (name + ".pdf");
  std::ofstream(path, std::ios::binary) << pdf;
  return path;
}

// Text in reading order of the content (lines of one block stay together), blanks and line
// breaks folded into single spaces: a title wrapped over two lines reads as typed.
std::string textOf(const fs::path& pdf, int page = 0) {
  const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  const std::string raw = run("pdftotext -raw -enc UTF-8" + pages + " '" + pdf.string() + "' -");
  std::string folded;
  for (char c : raw) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    if (!blank) folded += c;
    else if (!folded.empty() && folded.back() != ' ') folded += ' ';
  }
  return folded;
}

int pagesOf(const fs::path& pdf) {
  const std::string info = run("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// N of the first "+N more" in the text, 0 without one.
int moreCount(const std::string& text) {
  const auto at = text.find(" more");
  if (at == std::string::npos) return 0;
  const auto plus = text.rfind('+', at);
  return plus == std::string::npos ? 0 : std::atoi(text.c_str() + plus + 1);
}

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

ExportEntry entry(ExportEntry::Kind kind, std::string title, LocalDateTime start, LocalDateTime end,
                  std::string colour = "", std::string room = "") {
  ExportEntry e;
  e.kind = kind;
  e.title = std::move(title);
  e.start = start;
  e.end = end;
  e.colour = std::move(colour);
  e.room = std::move(room);
  return e;
}

ExportEntry task(std::string title, LocalDateTime due, bool hasTime, bool completed = false) {
  ExportEntry e = entry(ExportEntry::Kind::Task, std::move(title), due, due, "#1E88E5");
  e.hasTime = hasTime;
  e.completed = completed;
  return e;
}

LocalDateTime at(int d, int hh, int mm = 0, int month = 3) { return LocalDateTime::of(2025, month, d, hh, mm); }

// A week like the demo student's (10-16 March 2025), with titles in several scripts.
ScheduleExport demoWeek(ExportLayout layout) {
  ScheduleExport s{.layout = layout, .from = at(10, 0), .to = LocalDateTime::of(2025, 3, 16, 23, 59, 59),
                   .firstWeekday = 1, .studentName = "Demo Student"};
  struct Subject {
    const char* name;
    const char* colour;
    const char* room;
  };
  const Subject maths{"Mathematics", "#1E88E5", "B12"}, english{"English", "#E53935", "A3"},
      biology{"Biology", "#43A047", "Lab 2"}, history{"History", "#FB8C00", "C7"}, art{"Art", "#8E24AA", "Studio"};
  auto lesson = [&](const Subject& subject, int day, int h, int m, int eh, int em) {
    s.entries.push_back(entry(ExportEntry::Kind::Class, subject.name, at(day, h, m), at(day, eh, em), subject.colour, subject.room));
  };
  lesson(maths, 10, 9, 0, 10, 0), lesson(biology, 10, 13, 0, 14, 0), lesson(english, 11, 10, 15, 11, 15);
  lesson(maths, 12, 9, 0, 10, 0), lesson(english, 13, 10, 15, 11, 15), lesson(art, 13, 13, 0, 14, 0);
  lesson(history, 11, 13, 0, 14, 0);
  s.entries.push_back(entry(ExportEntry::Kind::Exam, "Biology mid-term", at(13, 9), at(13, 10, 30), "#43A047", "Hall"));
  s.entries.push_back(entry(ExportEntry::Kind::Activity, "Кружок робототехники", at(12, 15, 30), at(12, 17), "#00897B", "Makerspace"));
  s.entries.push_back(entry(ExportEntry::Kind::Class, "数学 演習", at(11, 9), at(11, 9, 50), "#5E35B1", "教室 3"));
  s.entries.push_back(entry(ExportEntry::Kind::Holiday, "Teacher training day", at(14, 0), LocalDateTime::of(2025, 3, 14, 23, 59, 59)));
  s.entries.push_back(task("Résumé 日本語 ✓ Ελληνικά", at(12, 17), true));
  s.entries.push_back(task("Finish the algebra worksheet", at(10, 17), true, true));
  s.entries.push_back(task("Read chapter 4 of the novel", at(11, 0), false));
  s.entries.push_back(task("Write up the enzyme lab report", at(12, 9), true));
  return s;
}

std::vector<std::string> titlesOf(const ScheduleExport& s) {
  std::vector<std::string> out;
  for (const ExportEntry& e : s.entries) out.push_back(e.title);
  return out;
}

TEST(SchedulePdf, AWeekIsOneTimetablePageWithEveryTitleAsTyped) {
  const ScheduleExport week = demoWeek(ExportLayout::Weekly);
  const std::string pdf = renderSchedulePdf(week);
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  const fs::path path = save(pdf, "week");
  EXPECT_EQ(pagesOf(path), 1);
  EXPECT_EQ(pageCount(week), 1);
  const std::string text = textOf(path);
  for (const std::string& title : titlesOf(week)) EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
  for (const char* part : {"10 – 16 March 2025", "Demo Student", "Page 1 of 1", "Monday", "Sunday", "09:00–10:00",
                           "09:00–10:30 · Exam", "B12", "教室 3", "Tasks due", "17:00 Finish the algebra worksheet"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  // The first page as a picture, to look at: it must not be blank.
  const fs::path picture = outputDir() / "week";
  run("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '" + path.string() + "' '" + picture.string() + "'");
  ASSERT_TRUE(fs::exists(picture.string() + ".png"));
  ASSERT_EQ(VIPS_INIT("schedule-pdf-test"), 0);
  vips::VImage image = vips::VImage::new_from_file((picture.string() + ".png").c_str());
  EXPECT_GT(image.width(), image.height());  // landscape
  EXPECT_GT(image.deviate(), 20.0);          // ink and colour on it, not an empty sheet
}

TEST(SchedulePdf, WeeksStartOnTheChosenDay) {
  ScheduleExport week = demoWeek(ExportLayout::Weekly);
  week.firstWeekday = 7;  // Sunday: the week of 10 March runs 9-15 and 16 March starts another
  const fs::path path = save(renderSchedulePdf(week), "week-from-sunday");
  EXPECT_EQ(pagesOf(path), 2);
  EXPECT_NE(textOf(path, 1).find("9 – 15 March 2025"), std::string::npos);
  EXPECT_NE(textOf(path, 2).find("16 – 22 March 2025"), std::string::npos);
}

TEST(SchedulePdf, AMonthIsItsGridThenEachWeekInDetail) {
  ScheduleExport month = demoWeek(ExportLayout::Monthly);
  month.from = at(1, 0);
  month.to = LocalDateTime::of(2025, 3, 31, 23, 59, 59);
  // An overfull day: twelve half-hour sessions on Tuesday 18 March.
  for (int i = 0; i < 12; ++i) {
    char title[32];
    std::snprintf(title, sizeof title, "Revision %02d", i + 1);
    month.entries.push_back(entry(ExportEntry::Kind::Class, title, at(18, 8 + i / 2, i % 2 * 30), at(18, 8 + i / 2, i % 2 * 30 + 29),
                                  "#6D4C41"));
  }
  const fs::path path = save(renderSchedulePdf(month), "month");
  // March 2025 from Monday: six weeks, 24 February to 6 April.
  EXPECT_EQ(pagesOf(path), 7);
  EXPECT_EQ(pageCount(month), 7);

  const std::string grid = textOf(path, 1);
  EXPECT_NE(grid.find("March 2025"), std::string::npos);
  EXPECT_NE(grid.find("Page 1 of 7"), std::string::npos);
  const int more = moreCount(grid);
  int shown = 0;
  for (int i = 1; i <= 12; ++i) shown += occurrences(grid, (i < 10 ? "Revision 0" : "Revision ") + std::to_string(i));
  EXPECT_GE(more, 2) << grid;
  EXPECT_EQ(shown + more, 12) << grid;

  // The week of the overfull day shows all twelve.
  const std::string detail = textOf(path, 5);
  EXPECT_NE(detail.find("17 – 23 March 2025"), std::string::npos);
  EXPECT_NE(detail.find("week 4 of 6"), std::string::npos);
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(occurrences(detail, (i < 10 ? "Revision 0" : "Revision ") + std::to_string(i)), 1) << i;
  // The demo week sits in week 3, every title as typed.
  const std::string demo = textOf(path, 4);
  for (const std::string& title : titlesOf(demoWeek(ExportLayout::Weekly)))
    EXPECT_NE(demo.find(title), std::string::npos) << title;
}

TEST(SchedulePdf, AnEmptyPeriodIsOneFriendlyPage) {
  struct Case {
    const char* note;
    ExportLayout layout;
    const char* message;
  };
  const Case cases[] = {
      {"week", ExportLayout::Weekly, "Nothing planned for this week"},
      {"month", ExportLayout::Monthly, "Nothing planned for this period"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScheduleExport empty{.layout = c.layout, .from = at(10, 0), .to = LocalDateTime::of(2025, 3, 16, 23, 59, 59),
                         .studentName = "Demo Student"};
    // An entry just outside the period does not count.
    empty.entries.push_back(entry(ExportEntry::Kind::Class, "Mathematics", at(17, 9), at(17, 10)));
    const fs::path path = save(renderSchedulePdf(empty), std::string("empty-") + c.note);
    EXPECT_EQ(pagesOf(path), 1);
    const std::string text = textOf(path);
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_NE(text.find("Demo Student"), std::string::npos);
    EXPECT_EQ(text.find("Mathematics"), std::string::npos);
  }
}

TEST(SchedulePdf, ADaylightSavingWeekShowsTheTimetablesHours) {
  // Clocks go forward in the night of 30 March 2025 in Europe: entries keep their wall times.
  ScheduleExport week{.layout = ExportLayout::Weekly, .from = at(24, 0), .to = LocalDateTime::of(2025, 3, 30, 23, 59, 59)};
  for (int d = 24; d <= 30; ++d) week.entries.push_back(entry(ExportEntry::Kind::Class, "Mathematics", at(d, 9), at(d, 10), "#1E88E5"));
  week.entries.push_back(entry(ExportEntry::Kind::Activity, "Night walk", at(30, 1, 30), at(30, 3, 30)));
  const fs::path path = save(renderSchedulePdf(week), "week-dst");
  const std::string text = textOf(path);
  EXPECT_EQ(occurrences(text, "09:00–10:00"), 7) << text;
  EXPECT_NE(text.find("01:30–03:30 · Activity"), std::string::npos) << text;
  EXPECT_NE(text.find("01:00"), std::string::npos);  // the hours widen to the early entry
}

TEST(SchedulePdf, EntriesComeFromTheScheduleItems) {
  const auto item = boost::json::parse(R"j({"entity_type":"EXAM","start_time":"2025-03-12T09:00:00.000",
      "end_time":"2025-03-12T11:00:00.000","completed":false,"task_has_time":false,
      "meta_data":{"title":"Chemistry (final)","room":"Hall"},"subject":{"name":"Chemistry","color":"#FF00897B"}})j");
  const ExportEntry e = exportEntryOf(item.as_object());
  EXPECT_EQ(e.kind, ExportEntry::Kind::Exam);
  EXPECT_EQ(e.title, "Chemistry (final)");
  EXPECT_EQ(e.room, "Hall");
  EXPECT_EQ(e.colour, "#FF00897B");
  EXPECT_EQ(e.start, at(12, 9));
  EXPECT_EQ(e.end, at(12, 11));
  EXPECT_TRUE(e.hasTime);

  // A class is known by its subject; a task without an hour has none; an end before the start is the start.
  const auto lesson = exportEntryOf(boost::json::parse(R"j({"entity_type":"CLASS","start_time":"2025-03-12T09:00:00.000",
      "end_time":"2025-03-12T08:00:00.000","meta_data":{},"subject":{"name":"History","color":""}})j").as_object());
  EXPECT_EQ(lesson.title, "History");
  EXPECT_EQ(lesson.end, lesson.start);
  const auto due = exportEntryOf(boost::json::parse(R"j({"entity_type":"TASK","start_time":"2025-03-12T00:00:00.000",
      "end_time":"2025-03-12T00:00:00.000","task_has_time":false,"completed":true,"meta_data":{}})j").as_object());
  EXPECT_EQ(due.title, "Task");
  EXPECT_FALSE(due.hasTime);
  EXPECT_TRUE(due.completed);
  EXPECT_TRUE(showsOn(due, at(12, 0).date));
  EXPECT_FALSE(showsOn(due, at(11, 0).date));
}

TEST(SchedulePdf, TextThatIsNotUtf8OrHasMarkupStillPrints) {
  ScheduleExport week = demoWeek(ExportLayout::Weekly);
  week.entries.push_back(entry(ExportEntry::Kind::Class, "A <b>&amp; \x01 \xff", at(15, 9), at(15, 10)));
  const fs::path path = save(renderSchedulePdf(week), "week-odd-text");
  EXPECT_NE(textOf(path).find("A <b>&amp;"), std::string::npos);
}

}  // namespace
}  // namespace schedule_pdf_test
}  // namespace plannora
