// The texts built from subject counts, the request bodies of the subject calls, and the term
// the subject list names.
#include "lib/features/manage_subject/subject_texts.h"

#include <gtest/gtest.h>

namespace plannora {
namespace subject_texts_test {
namespace {

// The range bounds default to unset, which is not the same as zero: an unset bound means that the
// weekly range is unknown.
SubjectUsageModel usage(int classes, int tasks, int exams, std::optional<int> min = {}, std::optional<int> max = {}) {
  return {.subjectId = "s", .classes = classes, .tasks = tasks, .exams = exams, .minClassesPerWeek = min, .maxClassesPerWeek = max};
}

TEST(SubjectClassesLabel, NamesTheWeeklyRange) {
  struct Row {
    const char* note;
    std::optional<SubjectUsageModel> usage;
    const char* label;
  };
  // Both bounds are needed before a range is named, so a lone minimum gives the same empty label
  // as no range at all. Equal bounds collapse to one number, with 1 in the singular.
  const Row rows[] = {
      {"usage unknown", std::nullopt, ""},
      {"no classes and no range", usage(0, 2, 0), "No classes yet"},
      {"classes but no range", usage(3, 0, 0), ""},
      {"only a minimum", usage(3, 0, 0, 2), ""},
      {"a range", usage(5, 0, 0, 2, 3), "2–3 classes a week"},
      {"one a week", usage(1, 0, 0, 1, 1), "1 class a week"},
      {"the same each week", usage(8, 0, 0, 4, 4), "4 classes a week"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(subjectClassesLabel(row.usage), row.label);
  }
}

TEST(SubjectUsageCounts, JoinsTheNonZeroCounts) {
  struct Row {
    SubjectUsageModel usage;
    const char* text;
  };
  // Zero counts drop out, each count picks its own singular or plural, and the last part is joined
  // by "and" with no comma before it.
  const Row rows[] = {
      {usage(0, 0, 0), ""},
      {usage(1, 0, 0), "1 class"},
      {usage(0, 3, 0), "3 tasks"},
      {usage(2, 0, 1), "2 classes and 1 exam"},
      {usage(1, 1, 2), "1 class, 1 task and 2 exams"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(subjectUsageCounts(row.usage), row.text);
  }
  EXPECT_EQ(subjectCountText(1), "1 subject");
  EXPECT_EQ(subjectCountText(12), "12 subjects");
}

TEST(SubjectParams, WriteTheirKeysAsTheServerReadsThem) {
  struct Row {
    const char* note;
    boost::json::object json;
    const char* expected;
  };
  // The bodies are compared as text, so key order counts as well. A create drops empty keys. An
  // update drops an empty name or colour but always sends the photo, and writes an empty icon as
  // null.
  const Row rows[] = {
      {"a create leaves out empty keys", AddSubjectParams{.name = "Chemistry", .color = "#FF7A59"}.toJson(),
       R"({"name":"Chemistry","color":"#FF7A59"})"},
      {"a create with every key",
       AddSubjectParams{.name = "Art", .color = "#EC5FA3", .photo = "http://img/a.png", .icon = "🎨"}.toJson(),
       R"({"name":"Art","color":"#EC5FA3","photo":"http://img/a.png","icon":"🎨"})"},
      {"an update clears an empty icon and always sends the photo",
       UpdateSubjectParams{.id = "s1", .name = "Art", .color = "#EC5FA3"}.toJson(),
       R"({"name":"Art","color":"#EC5FA3","photo":"","icon":null})"},
      {"an update with an icon", UpdateSubjectParams{.id = "s1", .photo = "p", .icon = "📖"}.toJson(),
       R"({"photo":"p","icon":"📖"})"},
      {"usage asks for every key", SubjectUsageParams{.subjectIds = {"a", "b"}, .classes = true, .classesPerWeek = true}.toJson(),
       R"({"subject_ids":["a","b"],"classes":true,"tasks":false,"exams":false,"classes_per_week":true})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(boost::json::serialize(row.json), row.expected);
  }
}

TEST(SubjectUsageModel, ReadsLeniently) {
  auto read = [](const char* text) { return SubjectUsageModel::fromJson(boost::json::parse(text)); };
  // A value of the wrong type, here the text "x" for tasks, reads as zero and does not spoil the
  // keys around it.
  EXPECT_EQ(read(R"({"subject_id":"s1","classes":3,"tasks":"x","classes_per_week":{"min":1,"max":2}})"),
            (SubjectUsageModel{.subjectId = "s1", .classes = 3, .minClassesPerWeek = 1, .maxClassesPerWeek = 2}));
  // A whole number written as 2.0 is accepted, and a range with only a maximum leaves the minimum
  // unset.
  EXPECT_EQ(read(R"({"exams":2.0,"classes_per_week":{"max":4}})"),
            (SubjectUsageModel{.exams = 2, .maxClassesPerWeek = 4}));
  // Valid JSON that is not an object gives a default model and no error.
  EXPECT_EQ(read("[]"), SubjectUsageModel{});
}

// Builds a year or a term, as both are the same type. The name fills id and title, so leaving it
// out gives the untitled year used below.
AcademicYearModel span(const char* start, const char* end, const char* name = "") {
  AcademicYearModel s;
  s.id = name;
  s.startDate = start;
  s.endDate = end;
  s.title = name;
  return s;
}

TEST(CurrentTermName, TakesTheTermCoveringNowAndNeverAnEmptyYearName) {
  AcademicYearModel last = span("2024-09-01T00:00:00.000", "2025-06-30T00:00:00.000");
  // The terms leave a gap from 21 December to 5 January that only the year itself covers.
  last.terms = {span("2024-09-01T00:00:00.000", "2024-12-20T00:00:00.000", "Fall"),
                span("2025-01-06T00:00:00.000", "2025-06-30T00:00:00.000", "Spring")};
  const std::vector<AcademicYearModel> years{last};
  struct Row {
    const char* note;
    DateTime now;
    std::string name;
  };
  // An end date counts as a whole day: 23:30 on 20 December is before midnight of the 21st, so
  // Fall still applies. On 28 December no term fits and the year's text is used; 1 August lies
  // past the year's last day, 30 June.
  const Row rows[] = {
      {"inside a term", DateTime::local(2025, 3, 10, 12), "Spring"},
      {"a term that ends today still covers it", DateTime::local(2024, 12, 20, 23, 30), "Fall"},
      {"between terms: the year, by its dates", DateTime::local(2024, 12, 28), last.displayValue()},
      {"outside every year", DateTime::local(2025, 8, 1), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    EXPECT_EQ(currentTermName(years, row.now), row.name);
  }
  // Keeps the row between terms meaningful: were the year's text empty, that row would pass even
  // if no year had been found.
  EXPECT_FALSE(last.displayValue().empty());
}

}  // namespace
}  // namespace subject_texts_test
}  // namespace plannora
