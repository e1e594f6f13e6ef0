#include "lib/features/home/services/home_page_api_params.h"

#include "lib/model/core/member_fields.h"
#include "lib/model/records/schedule_stream_readers.h"
#include "platform/core/json.h"
#include "platform/core/json_stream.h"

namespace plannora {

namespace {

enum AnswerKey : std::size_t { kSuccess, kPath, kStatusCode, kData };

const json::MemberTable<4>& answerKeys() {
  static const json::MemberTable table({"success", "path", "statusCode", "data"});
  return table;
}

// Fills the answer (a default one, but for a day already read into it from a stream, which
// `data` then says) from its members.
void answerInto(HomeScreenResponseModel& m, const std::array<json::Field, 4>& f, const json::StreamedPart& data) {
  m.success = json::optBool(f[kSuccess], false);
  m.path = json::optString(f[kPath], "");
  m.statusCode = static_cast<int>(json::optInt(f[kStatusCode]).value_or(0));
  if (const auto* day = f[kData].value; !data.taken() && day && day->is_object()) {
    m.data = PNRScheduleData::fromJson(*day);
  }
}

// The answer's object, filled in place; its "data" is read by a day reader as it streams by.
class AnswerReader final : public json::MembersReader<4> {
 public:
  AnswerReader(HomeScreenResponseModel& answer, json::StreamedPart& part)
      : json::MembersReader<4>(answerKeys(), 1ULL << kData), answer_(answer), part_(part) {}

  std::unique_ptr<StreamReader> open(int slot, bool isObject) override {
    if (slot != kData || !isObject) return nullptr;
    dropNested(slot);
    clearValue(slot);
    return std::make_unique<DayStreamReader>(answer_.data, day_);
  }
  void end() override {
    part_.settle([&] { answerInto(answer_, fields(), day_); });
  }

 protected:
  void dropNested(int slot) override {
    if (slot != kData) return;
    day_.drop();
    answer_.data = {};
  }

 private:
  HomeScreenResponseModel& answer_;
  json::StreamedPart& part_;
  json::StreamedPart day_;
};

// The document: an object is read as it streams by; anything else is kept for fromJson to refuse.
class DocumentReader final : public json::StreamReader {
 public:
  DocumentReader(HomeScreenResponseModel& answer, json::StreamedPart& part) : answer_(answer), part_(part) {}

  std::unique_ptr<StreamReader> open(int, bool isObject) override {
    return isObject ? std::make_unique<AnswerReader>(answer_, part_) : nullptr;
  }
  std::optional<boost::json::value>& place(int) override { return document_; }
  void filled(int) override {
    part_.settle([&] { answer_ = HomeScreenResponseModel::fromJson(*document_); });
    document_.reset();  // its storage is the read's
  }

 private:
  HomeScreenResponseModel& answer_;
  json::StreamedPart& part_;
  std::optional<boost::json::value> document_;
};

}  // namespace

boost::json::object HomePageApiParams::toJson() const {
  boost::json::object query;
  if (!entityType.empty()) query["entity_type"] = entityType;
  return query;
}

HomeScreenResponseModel HomeScreenResponseModel::fromJson(const boost::json::value& value) {
  HomeScreenResponseModel m;
  answerInto(m, answerKeys().read(json::asObject(value)), {});
  return m;
}

HomeScreenResponseModel HomeScreenResponseModel::fromText(std::string_view text) {
  HomeScreenResponseModel m;
  json::StreamedPart part;
  DocumentReader document(m, part);
  json::readStream(text, document);
  part.taken();
  return m;
}

}  // namespace plannora
