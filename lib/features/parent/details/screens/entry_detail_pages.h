#pragma once
// The four entry detail pages and what each shows between its header and "Your note":
//   ClassDetailsPage  summary; "Linked to this class" and the linked items (a tap opens the
//                     exam or task page, which shows its sample record)
//   ExamDetailsPage   summary; the revision tasks when there are any
//   TaskDetailsPage   summary; the subtasks, else the empty-subtasks banner when it has a text
//   XtraDetailsPage   summary; "Logistics" with the checklist, else its empty banner (neither
//                     when both are empty)
// The class, exam and task pages label the follow-up tag "Check in tonight"; the activity page
// shows the record's own label. Only the exam and task pages can show "SEEN".
//
// Threading: UI loop only.
#include <vector>

#include "lib/features/parent/details/screens/entry_detail_page.h"

namespace plannora {

inline constexpr const char* kCheckInTonight = "Check in tonight";

struct ClassDetailsKind {
  using Data = ClassDetailsData;
  using Cubit = ClassDetailsCubit;
  static bool seen(const Data&) { return false; }
  static std::string tagLabel(const Data&) { return kCheckInTonight; }
  static std::vector<ui::Widget> sections(ui::BuildContext& context, const Data& data, Cubit& cubit,
                                          const ClassDetailsState& state);
};

struct ExamDetailsKind {
  using Data = ExamDetailsData;
  using Cubit = ExamDetailsCubit;
  static bool seen(const Data& data) { return data.seen; }
  static std::string tagLabel(const Data&) { return kCheckInTonight; }
  static std::vector<ui::Widget> sections(ui::BuildContext& context, const Data& data, Cubit& cubit,
                                          const ExamDetailsState& state);
};

struct TaskDetailsKind {
  using Data = TaskDetailsData;
  using Cubit = TaskDetailsCubit;
  static bool seen(const Data& data) { return data.seen; }
  static std::string tagLabel(const Data&) { return kCheckInTonight; }
  static std::vector<ui::Widget> sections(ui::BuildContext& context, const Data& data, Cubit& cubit,
                                          const TaskDetailsState& state);
};

struct XtraDetailsKind {
  using Data = XtraDetailsData;
  using Cubit = XtraDetailsCubit;
  static bool seen(const Data&) { return false; }
  static std::string tagLabel(const Data& data) { return data.followUp.tagLabel; }
  static std::vector<ui::Widget> sections(ui::BuildContext& context, const Data& data, Cubit& cubit,
                                          const XtraDetailsState& state);
};

using ClassDetailsPage = EntryDetailPage<ClassDetailsKind>;
using ExamDetailsPage = EntryDetailPage<ExamDetailsKind>;
using TaskDetailsPage = EntryDetailPage<TaskDetailsKind>;
using XtraDetailsPage = EntryDetailPage<XtraDetailsKind>;

}  // namespace plannora
