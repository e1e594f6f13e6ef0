/*
 * Builds a linked student from the backend's JSON and derives the labels shown for it. fromJson
 * accepts several spellings of some keys and two shapes of subject list. createdAt is stored as
 * raw text and parsed only when linkedLabel is called, so an unreadable date does not stop the
 * record from loading.
 */
#include "lib/model/parent/children.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/date_time_extensions.h"

namespace plannora {

const Children Children::empty{};

namespace {
// The order of the keys is their priority. Any value optString returns ends the search, even an
// empty one.
std::string firstText(const boost::json::object& obj, std::initializer_list<std::string_view> keys) {
  for (auto key : keys) {
    if (auto v = json::optString(obj, key)) return *v;
  }
  return {};
}
}  // namespace

Children Children::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  Children c;
  c.childId = model::text(obj, "child_id");
  c.childName = model::text(obj, "child_name");
  c.profilePicture = model::text(obj, "profile_picture");
  c.firstName = model::text(obj, "first_name");
  c.lastName = model::text(obj, "last_name");
  c.email = model::text(obj, "email");
  c.grade = model::text(obj, "grade");
  c.school = firstText(obj, {"school_name", "school"});
  const auto* subjects = obj.if_contains("subjects");
  const auto* list = subjects && subjects->is_array() ? &subjects->get_array() : nullptr;
  if (list) {
    for (const auto& element : *list) {
      if (element.is_string()) {
        c.subjectColors.emplace_back(element.get_string());
      } else if (element.is_object()) {
        if (const auto* color = element.get_object().if_contains("color"); color && color->is_string()) {
          c.subjectColors.emplace_back(color->get_string());
        }
      }
    }
  }
  const auto* count = obj.if_contains("subject_count");
  // The range is checked before narrowing to int. A count outside it is treated like a missing
  // one: -1 with three listed subjects gives 3.
  if (count && count->is_int64() && count->get_int64() >= 0 && count->get_int64() <= INT32_MAX) {
    c.subjectCount = static_cast<int>(count->get_int64());
  } else if (list) {
    // Counts every element, including those that gave no colour, so subjectCount can be larger
    // than subjectColors.size().
    c.subjectCount = static_cast<int>(std::min<std::size_t>(list->size(), INT32_MAX));
  }
  c.createdAt = firstText(obj, {"createdat", "createdAt", "created_at"});
  return c;
}

std::string Children::getChildName() const { return firstName.empty() ? childName : firstName + " " + lastName; }

std::string Children::linkedLabel() const {
  const auto linked = tryParse(createdAt);
  if (!linked) return {};
  if (DateTime::now().difference(*linked) < std::chrono::hours(1)) return "Linked just now";
  return "Linked " + DateFormatterUtil::customDateFormat(*linked, "MMM yyyy");
}

std::string Children::gradeAndSchoolLabel() const {
  if (grade.empty()) return school;
  if (school.empty()) return grade;
  return grade + " · " + school;
}

}  // namespace plannora
