/*
 * Readers and writers for iCal feeds, their events and the request parameters. Each reader takes
 * the value as an object and picks its fields by key; the envelopes build their records through
 * the record types' own readers. The writers go through json::ObjectWriter, whose key policy is
 * chosen per request.
 */
#include "lib/model/records/ical_data.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

ICalData ICalData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Filled by position: the order must follow the member declarations. All seven are strings, so a
  // swapped pair would still compile.
  return {model::text(obj, "entity_type"), model::text(obj, "title"),    model::text(obj, "description"),
          model::text(obj, "start_time"),  model::text(obj, "end_time"), model::text(obj, "location"),
          model::text(obj, "user_id")};
}

ICalDataResponseModel ICalDataResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ICalDataResponseModel r;
  r.success = model::flag(obj, "success");
  r.path = model::text(obj, "path");
  // The fallback is 0 here but 400 in ICalAddedModelResponse; both equal the member's initial
  // value.
  r.statusCode = model::int32(obj, "statusCode", 0);
  r.message = model::text(obj, "message");
  r.data = model::recordList<ICalData>(obj, "data");
  return r;
}

ICalUrlListModel ICalUrlListModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Key spelling is mixed: "user_id" but "createdAt" and "updatedAt".
  return {model::text(obj, "id"),  model::text(obj, "user_id"),   model::text(obj, "title"),
          model::text(obj, "url"), model::text(obj, "createdAt"), model::text(obj, "updatedAt")};
}

ICalUrlListModel ICalUrlListModel::copyWith(const Changes& c) const {
  ICalUrlListModel copy = *this;
  // An empty text is still a set value and clears the title; only an unset optional keeps it. The
  // id, owner and timestamps cannot be changed here.
  if (c.title) copy.title = *c.title;
  if (c.url) copy.url = *c.url;
  return copy;
}

ICalUrlListResponseModel ICalUrlListResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::flag(obj, "success"), model::recordList<ICalUrlListModel>(obj, "data")};
}

ICalAddedModelResponse ICalAddedModelResponse::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ICalAddedModelResponse r;
  r.success = model::flag(obj, "success");
  r.path = model::text(obj, "path");
  r.statusCode = model::int32(obj, "statusCode", 400);
  // Without a "data" object the feed record stays default-built, with all its texts empty.
  if (const auto* data = json::optObject(obj, "data")) r.data = ICalUrlListModel::fromJson(*data);
  return r;
}

// UpdateICalApiParams::toJson forwards here, so a key added to this body also appears in updates.
boost::json::object ICalApiParams::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("title", title).put("url", url);
  return w.take();
}

boost::json::object GetICalDataParams::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::OmitAbsent);
  w.put("start_date", startDate).put("end_date", endDate);
  if (!childIds.empty()) {
    boost::json::array ids;
    // Ids keep their order, and duplicates are kept: "a", "b" gives ["a","b"].
    for (const auto& id : childIds) ids.emplace_back(id);
    w.put("child_id", std::move(ids));
  }
  return w.take();
}

boost::json::object GlobalSearchAPIParams::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("search_text", searchText);
  return w.take();
}

}  // namespace plannora
