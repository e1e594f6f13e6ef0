#pragma once
// Streaming reader of a dashboard day (json_stream.h): the day, its entries, their parent
// definitions, metadata and subjects read in place as the answer's text streams by, into the
// same records PNRScheduleData::fromJson reads from a tree, field for field and error for
// error. The rest of an entry (its lists, the parent's note, a value of an odd kind) is kept as
// a small tree for the entry's own reader.
//
// Lifetime: a reader belongs to the read that feeds it; the day and the part it fills outlive it.
// Threading: the read's thread.
//
//   std::unique_ptr<json::StreamReader> open(int slot, bool isObject) override {  // a parent's
//     return std::make_unique<DayStreamReader>(answer_.data, dayPart_);
//   }
#include <memory>

#include "lib/model/records/record_fields.h"
#include "platform/core/json_stream.h"

namespace plannora {

class DayStreamReader final : public json::MembersReader<7> {
 public:
  // Fills day (a default day) and notes in part how the read came out.
  DayStreamReader(PNRScheduleData& day, json::StreamedPart& part);

  std::unique_ptr<StreamReader> open(int slot, bool isObject) override;
  void end() override;

 protected:
  void dropNested(int slot) override;

 private:
  PNRScheduleData& day_;
  json::StreamedPart& part_;
  json::StreamedPart schedules_;
};

}  // namespace plannora
