#pragma once
// The parts every parent-portal entry payload (child day, calendar range, dashboard, follow-ups)
// carries in the same form: a subtask of an entry, the entry's "parent_metadata" object, and
// the entry kind compared upper-cased. The payload records keep their own names for the
// subtask record (ScheduleApiSubtask, NeedsYouSubtask, FollowUpsApiSubtask) as aliases of
// ParentEntrySubtask.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <string_view>

#include <boost/json.hpp>

namespace plannora {

struct ParentEntrySubtask {
  std::string id;
  std::string title;
  bool completed = false;
  static ParentEntrySubtask fromJson(const boost::json::value& json);
  bool operator==(const ParentEntrySubtask&) const = default;
};

// The parent's own marks on an entry: follow-up flag, note, and who set them.
struct ParentMetadata {
  bool followUp = false;
  std::string note;
  std::string name;
  std::string email;

  // Reads a "parent_metadata" object; the kinds are checked.
  static ParentMetadata fromObject(const boost::json::object& parentMetadata);
  // The entry's "parent_metadata" (an empty object when missing or null).
  static ParentMetadata ofEntry(const boost::json::object& entry);

  // Sets a record's followUp, note, parentName and parentEmail.
  template <class Record>
  void copyTo(Record& record) const {
    record.followUp = followUp;
    record.note = note;
    record.parentName = name;
    record.parentEmail = email;
  }
};

// The entity type upper-cased (ASCII), the form the kind rules compare.
std::string entryKind(std::string_view entityType);

}  // namespace plannora
