/*
 * Reads and writes the subject summary of a calendar entry, and reads the details a parent
 * attached to one. The key table and the filler are separate functions, used both by the tree
 * reader here and by the streaming reader.
 */
#include "lib/model/records/schedule_subject.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/core/member_fields.h"
#include "lib/model/records/record_fields.h"

namespace plannora {

namespace record_fields {

const json::MemberTable<3>& subjectKeys() {
  // Positions matter: subjectInto takes name from f[0], color from f[1] and photo from f[2].
  // Reordering one side alone still compiles and swaps the texts.
  static const json::MemberTable table({"name", "color", "photo"});
  return table;
}

void subjectInto(ScheduleSubject& s, const SubjectFields& f) {
  s.name = model::text(f[0]);
  s.color = model::text(f[1]);
  s.photo = model::text(f[2]);
}

}  // namespace record_fields

ScheduleSubject ScheduleSubject::fromJson(const boost::json::value& value) {
  ScheduleSubject s;
  record_fields::subjectInto(s, record_fields::subjectKeys().read(json::asObject(value)));
  return s;
}

boost::json::object ScheduleSubject::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("name", name).put("color", color).put("photo", photo);
  return w.take();
}

ParentUserInfo ParentUserInfo::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "name"), model::text(obj, "email"), model::flag(obj, "follow_up"),
          model::text(obj, "note")};
}

}  // namespace plannora
