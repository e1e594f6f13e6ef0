/*
 * Reads, writes and copies the details attached to a schedule entry. Reading has two steps: the
 * key table collects the 22 members of the object, then metaDataInto converts each one by its own
 * rule, matching mode and score type against the option lists. Writing names its keys separately,
 * so a new field has to be added to the enum, the table, the reader and the writer.
 */
#include "lib/model/records/pnr_schedule_meta_data.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/core/member_fields.h"
#include "lib/model/records/record_fields.h"

namespace plannora {

const PNRScheduleMetaData PNRScheduleMetaData::empty{};

namespace {

// The keys the reader asks for, read in one pass over the object (see json::MemberTable).
namespace meta_data_key {
// Positions in the key table below, which must list its names in the same order: kSeat is 9, and
// "seat" is the tenth name. A name inserted in only one of them would shift every later field to
// the wrong key.
enum MetaKey : std::size_t {
  kName, kPhoto, kEventType, kMode, kRoom, kModule, kTeacher, kOnlineUrl, kTeacherEmail, kSeat, kType, kResit,
  kDuration, kTitle, kDetails, kBuilding, kDescription, kScore, kScoreType, kPlatformName, kNote, kLocation,
};
}  // namespace meta_data_key

}  // namespace

namespace record_fields {

const json::MemberTable<22>& metaDataKeys() {
  // The number of names must equal the 22 in the return type, or this does not compile.
  static const json::MemberTable table({"name", "photo", "eventType", "mode", "room", "module", "teacher",
                                        "online_url", "teacher_email", "seat", "type", "resit", "duration", "title",
                                        "details", "building", "description", "score", "score_type",
                                        "platform_name", "note", "location"});
  return table;
}

// Assigns a field for every key in the table, so whatever the record held before is replaced.
void metaDataInto(PNRScheduleMetaData& m, const MetaDataFields& f) {
  using namespace meta_data_key;
  m.name = model::text(f[kName]);
  m.photo = model::text(f[kPhoto]);
  m.eventType = allScheduleTaskTypesFromString(model::text(f[kEventType]));
  const std::string mode = model::text(f[kMode]);
  // The wire string must match exactly. Anything else becomes "In Person", so the mode is never
  // the none option after a read.
  m.mode = findOption(modeTypeList(), [&](const auto& o) { return wireString(o.value) == mode; }, inPersonMode());
  // Room, module, seat and building go through textOrForm, the other texts through text; keep the
  // right one when moving lines.
  m.room = model::textOrForm(f[kRoom]);
  m.module = model::textOrForm(f[kModule]);
  m.teacher = model::text(f[kTeacher]);
  m.onlineUrl = model::text(f[kOnlineUrl]);
  m.teacherEmail = model::text(f[kTeacherEmail]);
  m.seat = model::textOrForm(f[kSeat]);
  m.type = allScheduleTaskTypesFromString(model::text(f[kType]));
  m.resit = model::flag(f[kResit]);
  m.duration = model::int32(f[kDuration]);
  m.title = model::text(f[kTitle]);
  m.details = model::text(f[kDetails]);
  m.building = model::textOrForm(f[kBuilding]);
  m.description = model::text(f[kDescription]);
  m.score = model::text(f[kScore]);
  const std::string scoreType = model::text(f[kScoreType]);
  // Unlike the mode, an unmatched score type falls back to the none option, with an empty label,
  // and not to a listed one.
  m.scoreType = findOption(scoreTypeList(), [&](const auto& o) { return wireString(o.value) == scoreType; },
                           noneScoreType());
  m.platformName = model::text(f[kPlatformName]);
  m.note = model::text(f[kNote]);
  m.location = model::text(f[kLocation]);
}

}  // namespace record_fields

PNRScheduleMetaData PNRScheduleMetaData::fromJson(const boost::json::value& value) {
  PNRScheduleMetaData m;
  record_fields::metaDataInto(m, record_fields::metaDataKeys().read(json::asObject(value)));
  return m;
}

boost::json::object PNRScheduleMetaData::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  // Only the value of mode and score type is written, as its identifier name; the label is left
  // out. The two event types are written by identifier name too.
  w.put("name", name)
      .put("photo", photo)
      .put("eventType", std::string(identifierName(eventType)))
      .put("mode", std::string(identifierName(mode.value)))
      .put("room", room)
      .put("module", module)
      .put("teacher", teacher)
      .put("online_url", onlineUrl)
      .put("teacher_email", teacherEmail)
      .put("seat", seat)
      .put("title", title)
      .put("details", details)
      .put("building", building)
      .put("description", description)
      .put("type", std::string(identifierName(type)))
      .put("resit", resit)
      .put("duration", duration)
      .put("score", score)
      .put("score_type", std::string(identifierName(scoreType.value)))
      .put("platform_name", platformName)
      .put("note", note)
      .put("location", location);
  return w.take();
}

// Only these seven fields can be replaced. Mode, room, times of any kind and the rest carry over
// from this record, which itself stays unchanged.
PNRScheduleMetaData PNRScheduleMetaData::copyWith(const Changes& c) const {
  PNRScheduleMetaData copy = *this;
  if (c.description) copy.description = *c.description;
  if (c.details) copy.details = *c.details;
  if (c.name) copy.name = *c.name;
  if (c.photo) copy.photo = *c.photo;
  if (c.score) copy.score = *c.score;
  if (c.scoreType) copy.scoreType = *c.scoreType;
  if (c.title) copy.title = *c.title;
  return copy;
}

}  // namespace plannora
