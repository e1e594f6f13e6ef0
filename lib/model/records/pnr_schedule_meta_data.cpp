#include "lib/model/records/pnr_schedule_meta_data.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

const PNRScheduleMetaData PNRScheduleMetaData::empty{};

PNRScheduleMetaData PNRScheduleMetaData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  PNRScheduleMetaData m;
  m.name = model::text(obj, "name");
  m.photo = model::text(obj, "photo");
  m.eventType = allScheduleTaskTypesFromString(model::text(obj, "eventType"));
  const std::string mode = model::text(obj, "mode");
  m.mode = findOption(modeTypeList(), [&](const auto& o) { return wireString(o.value) == mode; }, inPersonMode());
  m.room = model::textOrForm(obj, "room");
  m.module = model::textOrForm(obj, "module");
  m.teacher = model::text(obj, "teacher");
  m.onlineUrl = model::text(obj, "online_url");
  m.teacherEmail = model::text(obj, "teacher_email");
  m.seat = model::textOrForm(obj, "seat");
  m.type = allScheduleTaskTypesFromString(model::text(obj, "type"));
  m.resit = model::flag(obj, "resit");
  m.duration = model::int32(obj, "duration");
  m.title = model::text(obj, "title");
  m.details = model::text(obj, "details");
  m.building = model::textOrForm(obj, "building");
  m.description = model::text(obj, "description");
  m.score = model::text(obj, "score");
  const std::string scoreType = model::text(obj, "score_type");
  m.scoreType = findOption(scoreTypeList(), [&](const auto& o) { return wireString(o.value) == scoreType; },
                           noneScoreType());
  m.platformName = model::text(obj, "platform_name");
  m.note = model::text(obj, "note");
  return m;
}

boost::json::object PNRScheduleMetaData::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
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
      .put("note", note);
  return w.take();
}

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
