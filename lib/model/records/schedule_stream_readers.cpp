#include "lib/model/records/schedule_stream_readers.h"

namespace plannora {
namespace {

using namespace record_fields;

// An object whose record is read in place from its members alone once it ends.
template <std::size_t N, class T, void (*Into)(T&, const std::array<json::Field, N>&), const json::MemberTable<N>& (*Keys)()>
class FlatRecordReader final : public json::MembersReader<N> {
 public:
  FlatRecordReader(T& record, json::StreamedPart& part) : json::MembersReader<N>(Keys()), record_(record), part_(part) {}
  void end() override {
    part_.settle([&] { Into(record_, this->fields()); });
  }

 private:
  T& record_;
  json::StreamedPart& part_;
};

using SubjectReader = FlatRecordReader<3, ScheduleSubject, subjectInto, subjectKeys>;
using MetaDataReader = FlatRecordReader<22, PNRScheduleMetaData, metaDataInto, metaDataKeys>;

// One entry, filled in place; its parent definition, metadata and subject are read by nested
// readers when they are objects (anything else is kept for the entry's reader, which reads or
// refuses it). An entry nested too deeply reads nothing and fails as the tree reader fails.
class ItemReader final : public json::MembersReader<36> {
 public:
  ItemReader(ScheduleItem& item, int depth, json::StreamedPart& part)
      : json::MembersReader<36>(scheduleItemKeys(), slots().mask), item_(item), depth_(depth), part_(part) {
    try {
      checkScheduleItemDepth(depth);
    } catch (...) {
      tooDeep_ = std::current_exception();
    }
  }

  int slotOf(std::string_view key) override { return tooDeep_ ? -1 : MembersReader::slotOf(key); }

  std::unique_ptr<StreamReader> open(int slot, bool isObject) override {
    if (!isObject) return nullptr;
    const auto& s = slots();
    if (slot != s.userSchedule && slot != s.metaData && slot != s.subject) return nullptr;
    // The nested record is read over whatever an earlier value of the key left (the metadata
    // and subject readers set every field; the parent definition starts afresh).
    clearValue(slot);
    if (slot == s.userSchedule) {
      parts_.userSchedule.drop();
      auto parent = std::make_shared<ScheduleItem>();
      item_.userSchedule = parent;
      return std::make_unique<ItemReader>(*parent, depth_ + 1, parts_.userSchedule);
    }
    if (slot == s.metaData) {
      parts_.metaData.drop();
      return std::make_unique<MetaDataReader>(item_.metaData, parts_.metaData);
    }
    parts_.subject.drop();
    return std::make_unique<SubjectReader>(item_.subject, parts_.subject);
  }

  void end() override {
    if (tooDeep_) {
      part_.read = true;
      part_.error = tooDeep_;
      return;
    }
    part_.settle([&] { scheduleItemInto(item_, fields(), parts_, depth_); });
  }

 protected:
  void dropNested(int slot) override {
    const auto& s = slots();
    if (slot == s.userSchedule) {
      parts_.userSchedule.drop();
      item_.userSchedule.reset();
    } else if (slot == s.metaData) {
      parts_.metaData.drop();
      item_.metaData = {};
    } else if (slot == s.subject) {
      parts_.subject.drop();
      item_.subject = {};
    }
  }

 private:
  struct NestedSlots {
    int userSchedule, metaData, subject;
    std::uint64_t mask;
  };
  static const NestedSlots& slots() {
    static const NestedSlots s = [] {
      const auto& keys = scheduleItemKeys();
      NestedSlots n{keys.slotOf("userSchedule"), keys.slotOf("meta_data"), keys.slotOf("subject"), 0};
      n.mask = (1ULL << n.userSchedule) | (1ULL << n.metaData) | (1ULL << n.subject);
      return n;
    }();
    return s;
  }

  ScheduleItem& item_;
  int depth_;
  json::StreamedPart& part_;
  std::exception_ptr tooDeep_;
  ScheduleItemParts parts_;
};

// The day's list of entries, filled in place; after the first entry that does not read, the
// rest are skipped (the tree reader stops there too).
class ItemListReader final : public json::StreamReader {
 public:
  ItemListReader(std::vector<ScheduleItem>& items, json::StreamedPart& part) : items_(items), part_(part) {
    items_.clear();
    part_.read = true;
  }

  int nextElement() override { return part_.error ? -1 : 0; }
  std::unique_ptr<StreamReader> open(int, bool isObject) override {
    if (!isObject) return nullptr;
    entry_.drop();
    return std::make_unique<ItemReader>(items_.emplace_back(), 0, entry_);
  }
  void close(int, StreamReader&) override {
    if (entry_.error) part_.error = entry_.error;
  }
  // An element that is not an object: its reader refuses it as it refuses it in a tree.
  std::optional<boost::json::value>& place(int) override { return element_; }
  void filled(int) override {
    try {
      items_.push_back(ScheduleItem::fromJson(*element_));
    } catch (...) {
      part_.error = std::current_exception();
    }
  }

 private:
  std::vector<ScheduleItem>& items_;
  json::StreamedPart& part_;
  json::StreamedPart entry_;
  std::optional<boost::json::value> element_;
};

int schedulesSlot() {
  static const int slot = dayKeys().slotOf("schedules");
  return slot;
}

}  // namespace

DayStreamReader::DayStreamReader(PNRScheduleData& day, json::StreamedPart& part)
    : json::MembersReader<7>(dayKeys(), 1ULL << schedulesSlot()), day_(day), part_(part) {}

std::unique_ptr<json::StreamReader> DayStreamReader::open(int slot, bool isObject) {
  if (isObject || slot != schedulesSlot()) return nullptr;
  dropNested(slot);
  clearValue(slot);
  return std::make_unique<ItemListReader>(day_.schedule, schedules_);
}

void DayStreamReader::end() {
  part_.settle([&] { dayInto(day_, fields(), schedules_); });
}

void DayStreamReader::dropNested(int slot) {
  if (slot != schedulesSlot()) return;
  schedules_.drop();
  day_.schedule.clear();
}

}  // namespace plannora
