/*
 * Supplies what differs between the four detail pages: the widgets between the header and the
 * note, plus the services a page's cubit is made from. Each sections function runs again on every
 * cubit state, starts with the summary card and adds a further part only when there is something
 * to show. The activity page alone draws from the cubit's state; the others read just the record,
 * which stays the same between those rebuilds.
 */
#include "lib/features/parent/details/screens/entry_detail_pages.h"

#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/features/parent/details/entry_detail_routes.h"
#include "lib/features/parent/details/widgets/detail_list_cards.h"
#include "lib/features/parent/details/widgets/detail_progress_sections.h"
#include "lib/features/parent/details/widgets/detail_styles.h"
#include "lib/features/parent/details/widgets/detail_summary_cards.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Uses the same padding and text style as the "Your note" caption in the shared frame, so change
// the two together.
Widget caption(BuildContext& context, const std::string& text) {
  return Padding{.padding = {4, 6, 0, 0},
                 .child = Text{.data = text, .style = detail_style::text(context, 16, 800, parentPortalColors(context).ink)}};
}

}  // namespace

// Looked up when a page starts without a cubit of its own. A missing service becomes an empty
// pointer, so whoever uses one must test it first, as FollowUpSync does before each request.
EntryDetailDeps registeredEntryDetailDeps() {
  return {.updateParentMetadata = sl().getIfRegistered<UpdateParentMetadataUseCase>(),
          .setFollowUp = sl().getIfRegistered<SetFollowUpUsecase>(),
          .getFollowUpCount = sl().getIfRegistered<GetFollowUpCountUsecase>(),
          .parentMetadata = sl().getIfRegistered<ParentMetadataChangedNotifier>(),
          .followUpBadge = sl().getIfRegistered<FollowUpBadgeNotifier>()};
}

std::vector<Widget> ClassDetailsKind::sections(BuildContext& context, const Data& data, Cubit&, const ClassDetailsState&) {
  std::vector<Widget> out{ClassSummaryCard{.data = data}};
  if (!data.linkedItems.empty()) {
    // The tap comes long after this function has returned, so the callback keeps the context's
    // address and finds the router only then.
    BuildContext* page = &context;
    out.push_back(caption(context, "Linked to this class"));
    // A linked item carries no record of its own: its page shows the sample.
    out.push_back(LinkedItemsCard{.items = data.linkedItems, .onOpen = [page](const LinkedClassItem& item) {
                                    auto& router = GoRouter::of(*page);
                                    // The location is also read at the tap, so the new page opens
                                    // on the tab in use: from "/parent-portal-today-screen/x" an
                                    // exam item leads to
                                    // "/parent-portal-today-screen/parent-portal-exam-details-screen".
                                    const char* segment = item.type == LinkedItemType::exam ? kParentExamDetailsSegment : kParentTaskDetailsSegment;
                                    (void)router.push(detailRouteOnTabOf(router.location(), segment));
                                  }});
  }
  return out;
}

std::vector<Widget> ExamDetailsKind::sections(BuildContext&, const Data& data, Cubit&, const ExamDetailsState&) {
  std::vector<Widget> out{ExamSummaryCard{.data = data}};
  // Without revision tasks the section is left out altogether; unlike the task page, there is no
  // banner in its place.
  if (!data.revisionTasks.empty()) out.push_back(RevisionTasksSection{.data = data});
  return out;
}

std::vector<Widget> TaskDetailsKind::sections(BuildContext&, const Data& data, Cubit&, const TaskDetailsState&) {
  std::vector<Widget> out{TaskSummaryCard{.data = data}};
  if (!data.subtasks.empty()) out.push_back(TaskSubtasksSection{.data = data});
  else if (!data.emptySubtasksText.empty()) out.push_back(DashedInfoBanner{.text = data.emptySubtasksText});
  return out;
}

std::vector<Widget> XtraDetailsKind::sections(BuildContext& context, const Data& data, Cubit& cubit,
                                              const XtraDetailsState& state) {
  std::vector<Widget> out{XtraSummaryCard{.data = data}};
  // Returns before the caption is added, so "Logistics" never stands above nothing.
  if (state.logistics.empty() && data.emptyLogisticsText.empty()) return out;
  out.push_back(caption(context, "Logistics"));
  // The list comes from the state and not from the record, because ticks change in the cubit while
  // the record keeps its first values.
  if (state.logistics.empty()) {
    out.push_back(DashedInfoBanner{.text = data.emptyLogisticsText});
  } else {
    // The callback holds the cubit weakly, so a widget still around after the page has gone
    // doesn't keep it alive, and a late tap does nothing. shared_from_this needs the cubit to be
    // owned by a shared_ptr, as the page does it.
    std::weak_ptr<XtraDetailsCubit> weak = std::static_pointer_cast<XtraDetailsCubit>(cubit.shared_from_this());
    out.push_back(LogisticsCard{.items = state.logistics, .onToggle = [weak](std::size_t index) {
                                  if (auto c = weak.lock()) c->toggleLogistics(index);
                                }});
  }
  return out;
}

}  // namespace plannora
