/*
 * Keeps the calendar's appointments, dates and view, and builds the widget tree from them. A data
 * source publishes its appointments as shared lists that are replaced, not edited, and tells its
 * listeners; the state answers by rebuilding with the new list. View, display date and selection
 * are held both by the state and by an optional controller: controller changes arrive through a
 * listener, and the state writes its own back. The visible dates follow from view and display date
 * and are reported to the owner after the frame. Each build hands the memo the current look before
 * a view asks it for kept widgets.
 */
#include "platform/ui/calendar_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/date_format.h"
#include "platform/ui/binding.h"
#include "platform/ui/calendar_dates.h"
#include "platform/ui/calendar_parts.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/page_pointer_area.h"
#include "platform/ui/stack.h"

namespace plannora::ui {

// The list is const once published, so a view or tap handler holding an earlier one goes on
// reading unchanged data. A new pointer also tells `daySpans` that something changed.
void CalendarDataSource::setAppointments(std::vector<CalendarAppointment> appointments) {
  appointments_ = std::make_shared<const std::vector<CalendarAppointment>>(std::move(appointments));
  notifyListeners();
}

// Copies the whole list for each addition; for many appointments at once, `setAppointments` copies
// and notifies less.
void CalendarDataSource::add(CalendarAppointment appointment) {
  auto next = std::make_shared<std::vector<CalendarAppointment>>(*appointments_);
  next->push_back(std::move(appointment));
  appointments_ = std::move(next);
  notifyListeners();
}

// Removes the first match only. With no match it returns false and listeners hear nothing.
bool CalendarDataSource::remove(const CalendarAppointment& appointment) {
  auto it = std::ranges::find_if(*appointments_, [&](const CalendarAppointment& a) { return a.sameAs(appointment); });
  if (it == appointments_->end()) return false;
  auto next = std::make_shared<std::vector<CalendarAppointment>>(*appointments_);
  // `it` belongs to the old list, so its distance from the start is carried over to the copy.
  next->erase(next->begin() + (it - appointments_->begin()));
  appointments_ = std::move(next);
  notifyListeners();
  return true;
}

// The new appointment takes the old one's position, so the others keep their indices and
// `daySpans` can reuse their day numbers.
bool CalendarDataSource::replace(const CalendarAppointment& old, CalendarAppointment now) {
  auto it = std::ranges::find_if(*appointments_, [&](const CalendarAppointment& a) { return a.sameAs(old); });
  if (it == appointments_->end()) return false;
  auto next = std::make_shared<std::vector<CalendarAppointment>>(*appointments_);
  (*next)[static_cast<std::size_t>(it - appointments_->begin())] = std::move(now);
  appointments_ = std::move(next);
  notifyListeners();
  return true;
}

void CalendarController::setView(CalendarView view) {
  if (view_ == view) return;
  view_ = view;
  notifyListeners();
}

// Notifies even when the date is the same; the calendar's own listener compares the values and
// ignores such a call.
void CalendarController::setDisplayDate(DateTime date) {
  displayDate_ = date;
  notifyListeners();
}

void CalendarController::setSelectedDate(std::optional<DateTime> date) {
  selectedDate_ = date;
  notifyListeners();
}

// Steps by the length of the current view, from today if no date is set, and by single days if no
// view is set.
void CalendarController::forward() {
  setDisplayDate(calendar::movePeriod(view_.value_or(CalendarView::day), displayDate_.value_or(DateTime::now()), 1));
}

void CalendarController::backward() {
  setDisplayDate(calendar::movePeriod(view_.value_or(CalendarView::day), displayDate_.value_or(DateTime::now()), -1));
}

namespace calendar {

// Both caches are static and have no lock, so calls have to come from one thread. An empty pattern
// gives an empty string, which is how a label can be turned off.
std::string format(const std::string& pattern, const DateTime& value) {
  if (pattern.empty()) return {};
  // Formatters are costly to build and to run; the views format the same few dates (ruler
  // labels, day names) frame after frame.
  static std::map<std::string, DateFormat> formatters;
  static std::map<std::pair<std::string, std::int64_t>, std::string> done;
  auto key = std::pair{pattern, value.microsecondsSinceEpoch()};
  if (auto hit = done.find(key); hit != done.end()) return hit->second;
  auto it = formatters.find(pattern);
  if (it == formatters.end()) it = formatters.emplace(pattern, DateFormat(pattern)).first;
  // Bounds the cache, since each new instant adds an entry. Clearing has to come before the
  // insertion, whose result is read on the next line. The formatters stay, as there is just one
  // per pattern.
  if (done.size() > 4096) done.clear();
  return done.emplace(std::move(key), it->second.format(value)).first->second;
}

// Always two digits each, so 9:05 becomes "09:05"; the sixth character ends the string.
std::string clock(const DateTime& value) {
  char out[6] = {static_cast<char>('0' + value.hour() / 10), static_cast<char>('0' + value.hour() % 10), ':',
                 static_cast<char>('0' + value.minute() / 10), static_cast<char>('0' + value.minute() % 10), 0};
  return out;
}

}  // namespace calendar

// ---- what the views keep between frames

std::vector<CalendarAppointment> DayRef::from(std::size_t k) const {
  // Returns copies, which stay valid after the list is replaced; a `k` past the end gives an empty
  // result.
  std::vector<CalendarAppointment> out;
  for (std::size_t i = k; i < indices.size(); ++i) out.push_back(at(i));
  return out;
}

// Compares the appointments, not their indices: removing one from another day may shift 5 to 4
// here and the day is still the same. The size check also keeps `at(k)` in range.
bool DayRef::sameAs(const std::vector<CalendarAppointment>& list, const std::vector<std::size_t>& other) const {
  if (indices.size() != other.size()) return false;
  for (std::size_t k = 0; k < other.size(); ++k)
    if (!at(k).sameAs(list[other[k]])) return false;
  return true;
}

// Drops the kept widgets when anything they are all drawn from changes. The day spans stay,
// because they depend on the appointments' dates alone.
void CalendarMemo::setLook(Look now) {
  if (look == now) return;
  look = std::move(now);
  monthCells.clear();
  monthHeaders.clear();
  dayHeaders.clear();
  dayColumns.clear();
  ruler.clear();
}

// Returns the kept widget if its inputs match and, where `indices` is given, its appointments do
// too; otherwise null, and the caller builds anew. The pointer goes into the vector, so copy the
// widget before the next `keep`, which may resize it.
const Widget* CalendarMemo::reuse(std::vector<Piece>& pieces, std::size_t slot, const std::vector<std::int64_t>& inputs,
                                  const std::shared_ptr<const std::vector<CalendarAppointment>>& all,
                                  const std::vector<std::size_t>* indices) {
  if (slot >= pieces.size()) return nullptr;
  Piece& piece = pieces[slot];
  if (!piece.widget || piece.inputs != inputs) return nullptr;
  if (indices) {
    if (!piece.live || !piece.live->sameAs(*all, *indices)) return nullptr;
    // The appointments are equal but may sit elsewhere in a new list. Updating the shared `live`
    // object lets the kept widget's handlers find them there.
    piece.live->all = all;
    piece.live->indices = *indices;
  }
  return &piece.widget;
}

void CalendarMemo::keep(std::vector<Piece>& pieces, std::size_t slot, std::vector<std::int64_t> inputs, LiveDay live,
                        Widget widget) {
  // Slots skipped by growing hold no widget, and `reuse` treats them as a miss.
  if (pieces.size() <= slot) pieces.resize(slot + 1);
  pieces[slot] = {std::move(inputs), std::move(live), std::move(widget)};
}

const std::vector<std::pair<std::int64_t, std::int64_t>>& CalendarMemo::daySpans(
    const std::shared_ptr<const std::vector<CalendarAppointment>>& all) {
  // Comparing pointers is enough because lists are not edited in place, and `spansOf` holds the
  // old list so its address can't be taken by a new one.
  if (all == spansOf) return spans;
  std::vector<std::pair<std::int64_t, std::int64_t>> next;
  next.reserve(all->size());
  for (std::size_t i = 0; i < all->size(); ++i) {
    const CalendarAppointment& a = (*all)[i];
    // Most changes leave most appointments where they were: their day numbers stand.
    if (spansOf && i < spansOf->size()) {
      const CalendarAppointment& was = (*spansOf)[i];
      if (was.start == a.start && was.end == a.end && was.isAllDay == a.isAllDay) {
        next.push_back(spans[i]);
        continue;
      }
    }
    next.push_back(calendar::dayNumbers(a));
  }
  // Replaced only after the loop, which still reads the old spans.
  spans = std::move(next);
  spansOf = all;
  return spans;
}

// ---- state

CalendarState::CalendarState() : memo_(std::make_unique<CalendarMemo>()) {}
// Defined here because destroying the `unique_ptr` needs the complete `CalendarMemo` type.
CalendarState::~CalendarState() = default;

// What the controller already has wins over the widget's initial values. The grid's controller
// starts at the right offset, so the first frame needs no jump.
void CalendarState::initState() {
  const Calendar& w = widget();
  controller_ = w.controller;
  view_ = controller_ && controller_->view() ? *controller_->view() : w.view;
  if (controller_ && controller_->displayDate())
    displayDate_ = *controller_->displayDate();
  else
    displayDate_ = w.initialDisplayDate.value_or(DateTime::now());
  selectedDate_ = controller_ && controller_->selectedDate() ? controller_->selectedDate() : w.initialSelectedDate;
  grid_ = std::make_unique<ScrollController>(calendar::gridOffsetFor(displayDate_, w.timeSlotViewSettings));
  if (controller_) {
    // The fields are set directly, not through the setters, so filling in the controller does not
    // notify anyone.
    controller_->view_ = view_;
    controller_->displayDate_ = displayDate_;
    controller_->selectedDate_ = selectedDate_;
  }
  attach();
  refreshVisibleDates();
}

void CalendarState::attach() {
  const Calendar& w = widget();
  // A listener id of 0 means not yet listening, which is why `initState` can set `controller_`
  // first and still get its listener here. The old listener is removed before the pointer changes.
  if (controller_ != w.controller || !controllerListener_) {
    if (controller_ && controllerListener_) controller_->removeListener(controllerListener_);
    controller_ = w.controller;
    controllerListener_ = controller_ ? controller_->addListener([this] { syncFromController(); }) : 0;
  }
  if (source_ != w.dataSource || !sourceListener_) {
    if (source_ && sourceListener_) source_->removeListener(sourceListener_);
    source_ = w.dataSource;
    sourceListener_ = source_ ? source_->addListener([this] {
      if (mounted()) setState([] {});
    })
                              : 0;
  }
  // The widget's own list is used only without a data source, and is copied again on each update.
  own_ = source_ ? nullptr : std::make_shared<const std::vector<CalendarAppointment>>(w.appointments);
}

void CalendarState::didUpdateWidget(const Calendar& old) {
  attach();
  const Calendar& w = widget();
  bool viewChanged = false;
  // A controller that has a view overrules the widget's, so a changed `view` is then ignored.
  if (w.view != old.view && !(controller_ && controller_->view())) {
    view_ = w.view;
    viewChanged = true;
    if (view_ == CalendarView::day || view_ == CalendarView::week) scrollGridTo(displayDate_);
  }
  if (viewChanged || w.firstDayOfWeek != old.firstDayOfWeek) refreshVisibleDates();
}

// The listeners capture a bare `this`, so they must be removed before the state goes away.
void CalendarState::dispose() {
  edgeTimer_.cancel();
  if (controller_ && controllerListener_) controller_->removeListener(controllerListener_);
  if (source_ && sourceListener_) source_->removeListener(sourceListener_);
  controller_ = nullptr;
  source_ = nullptr;
}

// Takes over only what differs. That also ends the round trip from `setDisplay`, which writes the
// controller first and then notifies: this listener finds nothing changed and returns.
void CalendarState::syncFromController() {
  if (!mounted() || !controller_) return;
  bool changed = false;
  if (controller_->view() && *controller_->view() != view_) {
    view_ = *controller_->view();
    // A time grid shown anew opens at the display date's time.
    if (view_ == CalendarView::day || view_ == CalendarView::week) scrollGridTo(displayDate_);
    changed = true;
  }
  if (controller_->displayDate() && *controller_->displayDate() != displayDate_) {
    displayDate_ = *controller_->displayDate();
    scrollGridTo(displayDate_);
    changed = true;
  }
  if (controller_->selectedDate() != selectedDate_) {
    selectedDate_ = controller_->selectedDate();
    changed = true;
  }
  if (!changed) return;
  setState([&] { refreshVisibleDates(); });
}

void CalendarState::move(int periods) {
  if (!mounted()) return;
  // Turning the page leaves the grid at the hour it was scrolled to.
  setDisplay(calendar::movePeriod(view_, displayDate_, periods), false);
}

void CalendarState::setDisplay(DateTime date, bool scrollGrid) {
  setState([&] {
    displayDate_ = date;
    refreshVisibleDates();
  });
  if (scrollGrid) scrollGridTo(date);
  if (controller_) {
    // Set before notifying, so listeners read the new date along with the visible dates refreshed
    // above.
    controller_->displayDate_ = displayDate_;
    controller_->notifyListeners();
  }
}

void CalendarState::refreshVisibleDates() {
  visibleDates_ = calendar::visibleDates(view_, displayDate_, widget().firstDayOfWeek);
  if (controller_) {
    controller_->visibleDates_ = visibleDates_;
    controller_->view_ = view_;
  }
  // Several changes within one frame lead to a single report, carrying the last dates.
  if (visibleDates_ == reported_ || reportScheduled_) return;
  reportScheduled_ = true;
  // Reported after the frame, so that the owner may set its own state in the callback.
  auto self = weakHandle(this);
  WidgetsBinding::instance().addPostFrameCallback([self] {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    // Cleared before the owner's callback runs, so a date change made in there can schedule its
    // own report.
    s->reportScheduled_ = false;
    s->reportVisibleDates();
  });
  // Asks for a frame, as the callback would otherwise wait until something else caused one.
  WidgetsBinding::instance().scheduleFrame();
}

void CalendarState::reportVisibleDates() {
  // Checked again because the dates may have gone back to the reported ones since scheduling.
  if (visibleDates_ == reported_) return;
  reported_ = visibleDates_;
  if (widget().onViewChanged) widget().onViewChanged(ViewChangedDetails{.visibleDates = reported_});
}

void CalendarState::scrollGridTo(DateTime time) {
  double offset = calendar::gridOffsetFor(time, widget().timeSlotViewSettings);
  // The grid may not be in the tree until the new view is built, so the jump waits for the end of
  // the frame. After two calls in one frame, the first callback jumps to the later offset and the
  // second finds nothing pending.
  pendingGridOffset_ = offset;
  auto self = weakHandle(this);
  WidgetsBinding::instance().addPostFrameCallback([self] {
    auto s = self.lock();
    if (!s || !s->mounted() || !s->pendingGridOffset_) return;
    if (s->grid_->hasClients()) {
      // A late hour can lie beyond the end: an offset of 900 with 600 to scroll stops at 600.
      s->grid_->jumpTo(std::min(*s->pendingGridOffset_, s->grid_->position().maxScrollExtent()));
    }
    s->pendingGridOffset_.reset();
  });
  WidgetsBinding::instance().scheduleFrame();
}

double CalendarState::timeGridOffset() const {
  // The real offset if the grid is attached, else the one it is about to jump to, else its
  // starting one.
  if (grid_->hasClients()) return grid_->offset();
  return pendingGridOffset_.value_or(grid_->initialScrollOffset());
}

std::shared_ptr<const std::vector<CalendarAppointment>> CalendarState::appointments() const {
  if (source_) return source_->snapshot();
  return own_;
}

void CalendarState::tapCell(DateTime date, std::vector<CalendarAppointment> appointments, CalendarElement element) {
  // A tap on an appointment or a "+N" region leaves the selection alone, but still reaches
  // `onTap`.
  if (element == CalendarElement::calendarCell || element == CalendarElement::viewHeader) {
    setState([&] { selectedDate_ = date; });
    if (controller_) controller_->selectedDate_ = date;
  }
  if (widget().onTap) {
    widget().onTap(CalendarTapDetails{.date = date, .appointments = std::move(appointments), .targetElement = element});
  }
}

void CalendarState::horizontalSwipe(double distance, double velocity) {
  if (widget().viewNavigationMode != ViewNavigationMode::snap || drag_) return;
  // At a width of 400 a slow drag has to cover more than 80 to turn the page.
  double width = context().size().width;
  // A short flick or a drag past a fifth of the width turns the page; the finger moving left
  // shows the next period.
  bool turn = std::abs(distance) > width * 0.2 || std::abs(velocity) > 400;
  if (!turn) return;
  // The distance decides the direction unless the finger hardly moved: -100 with a velocity of 50
  // at the end still shows the next period.
  double sign = std::abs(distance) > 1 ? distance : velocity;
  move(sign < 0 ? 1 : -1);
}

// ---- build

Widget CalendarState::build(BuildContext&) {
  auto self = weakHandle(this);
  return LayoutBuilder{.builder = [self](BuildContext& context, const BoxConstraints& c) -> Widget {
    auto s = self.lock();
    if (!s) return Widget{};
    // Unbounded constraints, as inside a scroll view, would give an infinite size, so fixed
    // fallbacks are used.
    Size size{std::isfinite(c.maxWidth) ? c.maxWidth : 393, std::isfinite(c.maxHeight) ? c.maxHeight : 600};
    const Calendar& w = s->widget();
    CalendarPalette p = CalendarViews::palette(context, w);
    // One list serves the whole build, so indices computed from it stay valid throughout.
    const auto all = s->appointments();
    // Has to run before the view asks for kept pieces. A new setting that changes how a piece
    // looks must be added here or to that piece's inputs, or the old widget would go on showing.
    s->memo_->setLook({.view = s->view_,
                       .size = size,
                       .palette = p,
                       .timeSlots = w.timeSlotViewSettings,
                       .month = w.monthViewSettings,
                       .viewHeaderHeight = w.viewHeaderHeight,
                       .allowDragAndDrop = w.allowDragAndDrop});
    Widget body;
    switch (s->view_) {
      case CalendarView::month:
        body = CalendarViews::month(context, *s, all, p, size);
        break;
      case CalendarView::day:
      case CalendarView::week:
        body = CalendarViews::timeGrid(context, *s, all, p, size);
        break;
      case CalendarView::schedule:
        body = CalendarViews::schedule(context, *s, all, p, size);
        break;
    }
    std::vector<Widget> layers{body};
    // Added last so that it lies over the view.
    if (s->drag_) layers.push_back(CalendarViews::dragOverlay(context, *s, p, size));
    Widget content = Container{.color = p.background,
                               .width = size.width,
                               .height = size.height,
                               .child = Stack{.clipBehavior = Clip::hardEdge, .children = layers}};
    // The whole calendar follows a dragged appointment's pointer: the tile that started the drag
    // may leave the tree when the drag turns the page.
    GestureDetector root{
        .onPointerMove =
            [self](const PointerEvent& e) {
              if (auto s = self.lock(); s && s->mounted() && s->drag_) s->moveDrag(e.position);
            },
        .onPointerUp =
            [self](const PointerEvent& e) {
              if (auto s = self.lock(); s && s->mounted() && s->drag_) {
                // The finger may have moved since the last move event, so the drop uses the
                // position of the release.
                s->drag_->finger = e.position;
                s->endDrag();
              }
            },
        .onPointerCancel =
            [self](const PointerEvent&) {
              if (auto s = self.lock(); s && s->mounted() && s->drag_) s->cancelDrag();
            },
        .child = PagePointerArea{.child = content}};
    // Without the swipe handlers below, the schedule view and the `none` mode don't turn pages by
    // swiping.
    if (w.viewNavigationMode == ViewNavigationMode::none || s->view_ == CalendarView::schedule) return root;
    // How far the finger went since the swipe began.
    auto travelled = std::make_shared<double>(0);
    root.onHorizontalDragStart = [travelled](const DragStartDetails&) { *travelled = 0; };
    root.onHorizontalDragUpdate = [travelled](const DragUpdateDetails& d) { *travelled += d.primaryDelta; };
    root.onHorizontalDragEnd = [self, travelled](const DragEndDetails& d) {
      if (auto s = self.lock(); s && s->mounted()) s->horizontalSwipe(*travelled, d.primaryVelocity);
    };
    return root;
  }};
}

}  // namespace plannora::ui
