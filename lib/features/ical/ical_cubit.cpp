/*
 * Loads, adds, edits and deletes calendar feeds, and holds the form text and view mode that the
 * screen draws. State changes go through update(), which emits a changed copy. A request has two
 * halves: a public method checks its guards, marks the state as loading (except on a refresh) and
 * launches a coroutine; the coroutine awaits the use case and emits either the outcome or failed
 * with a message. For changes the loading mark doubles as the lock against a second tap, so it is
 * set before the launch.
 */
#include "lib/features/ical/ical_cubit.h"

#include <algorithm>

#include "lib/model/rules/string_extension.h"

namespace plannora {

// The empty case comes first to get its own message; "timetable" is not empty, fails isValidUrl
// and gets the hint about a full address.
std::string validateIcalUrl(const std::string& url) {
  if (url.empty()) return "Url is required";
  if (!isValidUrl(url)) return "Enter a full address, like https://school.example/calendar.ics";
  return "";
}

// The change works on a copy, and the current state stays untouched until emit. An argument may
// therefore refer into the current state while the change runs, as a feed taken from urlList does
// in onEditClick.
void IcalCubit::update(const std::function<void(IcalState&)>& change) {
  IcalState next = state();
  change(next);
  emit(std::move(next));
}

bool IcalCubit::formIsValid() {
  ui::FormState* form = formKey.currentState();
  if (form) return form->validate();
  // Without a form on screen the same checks apply to the state.
  return !state().title.empty() && validateIcalUrl(state().url).empty();
}

void IcalCubit::getICalUrls(bool isRefresh) {
  if (isClosed() || !deps_.getUrls) return;
  // Marks a later failure as that of a load, for which the screen shows no toast.
  lastRequestWasAChange_ = false;
  // A refresh keeps stateEnums as it is, so rows already on screen do not give way to
  // placeholders.
  if (!isRefresh) update([](IcalState& s) { s.stateEnums = ICalStateEnums::inProgress; });
  launch("ical: load", load(isRefresh));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> IcalCubit::load(bool) {
  auto request = deps_.getUrls->call(NoParams{});
  const Result<ICalUrlListResponseModel> feeds = co_await std::move(request);
  if (!feeds) {
    const std::string message = feeds.error().message();
    update([&](IcalState& s) {
      // urlList is left alone, so feeds from an earlier load survive a failed refresh.
      s.stateEnums = ICalStateEnums::failed;
      s.errorMessage = message;
    });
    co_return;
  }
  const auto list = feeds->data;
  update([&](IcalState& s) {
    s.stateEnums = ICalStateEnums::success;
    s.urlList = list;
  });
}

void IcalCubit::submitIcal() {
  if (isClosed() || state().stateEnums == ICalStateEnums::icalAddtionLoading || !formIsValid() || !deps_.add) return;
  update([](IcalState& s) { s.stateEnums = ICalStateEnums::icalAddtionLoading; });
  lastRequestWasAChange_ = true;
  // The parameters are copied into the coroutine: typing while the request runs changes the form,
  // not what is sent.
  launch("ical: add", add({.title = state().title, .url = state().url}));
}

Task<void> IcalCubit::add(ICalApiParams params) {
  auto request = deps_.add->call(params);
  const Result<ICalAddedModelResponse> added = co_await std::move(request);
  // Two failures are told apart: an error keeps the title and address in the state, while an
  // answer with success == false clears them further down.
  if (!added) {
    const std::string message = added.error().message();
    update([&](IcalState& s) {
      s.stateEnums = ICalStateEnums::failed;
      s.errorMessage = message;
    });
    co_return;
  }
  const ICalAddedModelResponse answer = *added;
  update([&](IcalState& s) {
    if (answer.success) {
      s.urlList.push_back(answer.data);
      s.stateEnums = ICalStateEnums::icalAdded;
    } else {
      s.stateEnums = ICalStateEnums::failed;
      s.errorMessage = "Failed to add iCal";
    }
    s.title.clear();
    s.url.clear();
  });
}

void IcalCubit::editIcal() {
  if (isClosed() || state().stateEnums == ICalStateEnums::icalAddtionLoading || !formIsValid() || !deps_.update) return;
  update([](IcalState& s) { s.stateEnums = ICalStateEnums::icalAddtionLoading; });
  lastRequestWasAChange_ = true;
  launch("ical: update", save({.id = state().iCalId, .params = {.title = state().title, .url = state().url}}));
}

Task<void> IcalCubit::save(UpdateICalApiParams params) {
  auto request = deps_.update->call(params);
  const Result<bool> saved = co_await std::move(request);
  if (!saved) {
    const std::string message = saved.error().message();
    update([&](IcalState& s) {
      s.stateEnums = ICalStateEnums::failed;
      s.errorMessage = message;
    });
    co_return;
  }
  update([&](IcalState& s) {
    // The row is matched by the id that was sent, so it keeps its place. When no row has that id
    // the list stays the same and the save still counts as done.
    for (auto& feed : s.urlList)
      if (feed.id == params.id) feed = feed.copyWith({.title = params.params.title, .url = params.params.url});
    s.stateEnums = ICalStateEnums::icalAdded;
    // iCalId is kept on purpose of the sheet, which reads it to tell an edit from an add;
    // resetBottomSheet clears it.
    s.isEditing = false;
    s.title.clear();
    s.url.clear();
  });
}

void IcalCubit::onDelete() {
  if (isClosed() || !deps_.remove || state().stateEnums == ICalStateEnums::deleteLoading ||
      state().stateEnums == ICalStateEnums::icalAddtionLoading)
    return;
  update([](IcalState& s) { s.stateEnums = ICalStateEnums::deleteLoading; });
  lastRequestWasAChange_ = true;
  launch("ical: delete", remove(state().iCalId));
}

Task<void> IcalCubit::remove(std::string id) {
  auto request = deps_.remove->call(id);
  const Result<bool> deleted = co_await std::move(request);
  if (!deleted) {
    const std::string message = deleted.error().message();
    update([&](IcalState& s) {
      s.stateEnums = ICalStateEnums::failed;
      s.errorMessage = message;
    });
    co_return;
  }
  update([&](IcalState& s) {
    std::erase_if(s.urlList, [&](const ICalUrlListModel& f) { return f.id == id; });
    s.stateEnums = ICalStateEnums::icalDeleted;
    s.isEditing = false;
    s.title.clear();
    s.url.clear();
  });
}

void IcalCubit::onTitleChange(const std::string& text) { update([&](IcalState& s) { s.title = text; }); }
void IcalCubit::onUrlChange(const std::string& text) { update([&](IcalState& s) { s.url = text; }); }
void IcalCubit::onICalendarTypeChanged(const ICalendarTypeModel& provider) {
  update([&](IcalState& s) { s.selectedICalTypeModel = provider; });
}
void IcalCubit::updateICalViewState(AddIcalViewEnums mode) { update([&](IcalState& s) { s.addIcalViewEnums = mode; }); }
void IcalCubit::setStateToAddICal() {
  update([](IcalState& s) {
    s.addIcalViewEnums = AddIcalViewEnums::setup;
    // An edit made from the list leaves icalAdded behind. Without this reset the setup view would
    // open on the "connected" page.
    s.stateEnums = ICalStateEnums::none;
  });
}
void IcalCubit::onEditClick(const ICalUrlListModel& feed) {
  update([&](IcalState& s) {
    s.iCalId = feed.id;
    s.title = feed.title;
    s.url = feed.url;
    s.isEditing = true;
  });
}
void IcalCubit::resetBottomSheet() {
  // The sheet's completion callback holds the cubit and can run after the route has closed it.
  if (isClosed()) return;
  update([](IcalState& s) {
    s.iCalId.clear();
    s.title.clear();
    s.url.clear();
    s.isEditing = false;
  });
}

}  // namespace plannora
