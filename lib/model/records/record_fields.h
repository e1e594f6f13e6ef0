#pragma once
// The members each record of a dashboard day reads, and the record read from those members:
// shared by the records' tree readers (fromJson) and their streaming readers
// (schedule_stream_readers.h), so both read every field alike. The Into readers fill a record
// that is default but for the nested records the streaming reader has read into it already;
// each such part says so (with the error its reader met, thrown where the tree reader would
// have thrown it); a part not read is read from its member.
//
// Threading: the tables are immutable statics; the readers are free functions.
#include <array>

#include "lib/model/records/pnr_schedule_data.h"
#include "platform/core/json_members.h"
#include "platform/core/json_stream.h"

namespace plannora::record_fields {

using SubjectFields = std::array<json::Field, 3>;
const json::MemberTable<3>& subjectKeys();
void subjectInto(ScheduleSubject& subject, const SubjectFields& f);

using MetaDataFields = std::array<json::Field, 22>;
const json::MemberTable<22>& metaDataKeys();
void metaDataInto(PNRScheduleMetaData& metaData, const MetaDataFields& f);

using ScheduleItemFields = std::array<json::Field, 36>;
const json::MemberTable<36>& scheduleItemKeys();
struct ScheduleItemParts {
  json::StreamedPart userSchedule, metaData, subject;
};
// Throws JsonTypeError for an entry nested this deep in parent definitions.
void checkScheduleItemDepth(int depth);
void scheduleItemInto(ScheduleItem& item, const ScheduleItemFields& f, const ScheduleItemParts& parts, int depth);

using DayFields = std::array<json::Field, 7>;
const json::MemberTable<7>& dayKeys();
// schedules: the day's entries.
void dayInto(PNRScheduleData& day, const DayFields& f, const json::StreamedPart& schedules);

}  // namespace plannora::record_fields
