// The subject list and the subject sheet: names and colours another subject already has,
// the next free colour, saving and what it announces, the usage asked for the first 50
// subjects, and icons kept only on the phone moving to the server.
#include "lib/features/manage_subject/manage_subject_screen_cubit.h"
#include "lib/features/manage_subject/subject_add_form_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/design/subject_palette.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace subject_cubits_test {
namespace {

// One id fills both id and subjectId, so it is copied twice while the other strings are moved. The
// icon defaults to empty, which the icon tests below use for a subject with no icon on the server.
SubjectModel subject(std::string id, std::string name, std::string colour, std::string icon = "") {
  return {.id = id, .subjectId = id, .color = std::move(colour), .title = std::move(name), .icon = std::move(icon)};
}

// Keeps app events as flat strings in the order they arrive, so a test can compare names and
// parameters in one go. The other analytics calls are dropped and leave no trace in events.
class RecordedAnalytics final : public IAnalyticsService {
 public:
  std::vector<std::string> events;
  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object& parameters) override {
    // An event without parameters is stored as its bare name; otherwise the name, a space and the
    // JSON follow, as in subject_created {"source":"search"}. Boost.JSON writes keys in insertion
    // order, so the expected strings depend on the order in which the cubit adds them.
    events.push_back(parameters.empty() ? name : name + " " + boost::json::serialize(parameters));
  }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

// Stands in for a use case: it stores the parameters of each call and hands back a preset answer.
// The answer is read when the call runs, so a test may set it after the cubit is built but must do
// so before the action that triggers the call.
template <class R, class P>
class Recorded : public IUseCase<R, P> {
 public:
  std::vector<P> calls;
  Result<R> answer;
  // Without an argument the answer is a success holding a value-initialised R, not a failure. For
  // bool that value is false, which is why the sheet's remove fake is given true.
  explicit Recorded(Result<R> a = R{}) : answer(std::move(a)) {}
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    co_return answer;
  }
};

// Fixture for the sheet tests. Members are destroyed in reverse order, so the cubit pointer goes
// first and the tester last; keep the cubit below the objects it is given.
struct Sheet {
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  std::shared_ptr<RecordedAnalytics> analytics = std::make_shared<RecordedAnalytics>();
  std::shared_ptr<Recorded<AddSubjectResponseModel, AddSubjectParams>> add =
      std::make_shared<Recorded<AddSubjectResponseModel, AddSubjectParams>>();
  std::shared_ptr<Recorded<AddSubjectResponseModel, UpdateSubjectParams>> update =
      std::make_shared<Recorded<AddSubjectResponseModel, UpdateSubjectParams>>();
  std::shared_ptr<Recorded<bool, std::string>> remove = std::make_shared<Recorded<bool, std::string>>(true);
  std::shared_ptr<ScheduleUpdateNotifier> schedule = std::make_shared<ScheduleUpdateNotifier>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<SubjectAddFormScreenCubit> cubit;

  explicit Sheet(std::vector<SubjectModel> existing) {
    // The list is filled before the cubit exists, so the cubit never sees it empty. Usage and
    // calendarRefresh are left out of the Deps and stay at their defaults.
    subjects->setValue(std::move(existing));
    cubit = std::make_shared<SubjectAddFormScreenCubit>(SubjectAddFormScreenCubit::Deps{
        .add = add, .update = update, .remove = remove, .subjects = subjects, .refresh = refresh,
        .scheduleUpdate = schedule, .preferences = stores.preferences, .analytics = analytics,
        .defaultImageUrl = [] { return std::string("http://images/default_images/default.png"); }});
  }
  // Closes the cubit while the notifiers, stores and tester it works with are still alive.
  ~Sheet() { cubit->close(); }
};

TEST(SubjectAddFormScreenCubit, ANameAnotherSubjectHasBlocksSavingButItsOwnNameDoesNot) {
  Sheet sheet({subject("s1", "English ", "#FF7A59"), subject("s2", "Chemistry", "#4A7BF7")});
  sheet.cubit->initialiseColourForNewSubject();
  // Names are compared trimmed and without regard to case: "english" matches the stored "English
  // ". The reported name is the stored one, trailing space included.
  sheet.cubit->onNameChanged("english");
  EXPECT_EQ(sheet.cubit->state().duplicateSubjectName, "English ");
  EXPECT_FALSE(sheet.cubit->state().canSave());
  sheet.cubit->onSavePressed();
  // A name of spaces only counts as empty. Both blocked presses log their reason and neither
  // reaches the add use case.
  sheet.cubit->onNameChanged("   ");
  sheet.cubit->onSavePressed();
  EXPECT_TRUE(sheet.add->calls.empty());
  EXPECT_EQ(sheet.analytics->events, (std::vector<std::string>{R"(subject_save_blocked {"reason":"duplicate"})",
                                                               R"(subject_save_blocked {"reason":"empty"})"}));

  Sheet edit({subject("s1", "English", "#FF7A59"), subject("s2", "Chemistry", "#4A7BF7")});
  // Loading s2 into the sheet makes this an edit, so s2 is left out of the duplicate check;
  // "CHEMISTRY" would otherwise match its own stored name.
  edit.cubit->onUpdateItem(edit.subjects->value()[1]);
  edit.cubit->onNameChanged("CHEMISTRY");
  EXPECT_EQ(edit.cubit->state().duplicateSubjectName, "") << "a subject is not its own duplicate";
  EXPECT_TRUE(edit.cubit->state().canSave());
}

TEST(SubjectAddFormScreenCubit, ColoursInUseAndTheNextFreeOne) {
  {
    // The first colour is stored in lower case on purpose: it must still count as taken when the
    // next free one is picked, which here is "#EC5FA3".
    Sheet sheet({subject("s1", "Art", "#ff7a59"), subject("s2", "Music", "#FF5A7A")});
    sheet.cubit->initialiseColourForNewSubject();
    EXPECT_EQ(sheet.cubit->state().selectedColor.hexCode, "#EC5FA3");
    EXPECT_EQ(sheet.cubit->state().colourUsedBy, "");
    // Choosing a taken colour by hand is accepted, and colourUsedBy then names the subject that
    // has it; the automatic choice above left that field empty.
    sheet.cubit->onColorChangeListener(SubjectColor{.hexCode = "#FF7A59"});
    EXPECT_EQ(sheet.cubit->state().colourUsedBy, "Art") << "colours compare ignoring case";
  }
  // The index wraps at 12, so S12 repeats entry 0 and no palette entry is left free. The choice
  // then falls back to the subject count: 13 mod 12 is 1, and the zero-based entry 1 is "#FF5A7A".
  std::vector<SubjectModel> thirteen;
  for (std::size_t i = 0; i < 13; ++i)
    thirteen.push_back(subject("s" + std::to_string(i), "S" + std::to_string(i), std::string(kSubjectPalette[i % 12])));
  Sheet full(thirteen);
  full.cubit->initialiseColourForNewSubject();
  EXPECT_EQ(full.cubit->state().selectedColor.hexCode, "#FF5A7A") << "13 subjects: palette entry 13 mod 12";
}

TEST(SubjectAddFormScreenCubit, ACreatePublishesTheSubjectAndRaisesTheRefreshes) {
  Sheet sheet({subject("s1", "Art", "#FF7A59")});
  // The reply brings an id the form never had, so finding "s9" in the state and in the list shows
  // that both take the server's subject and not the typed values.
  sheet.add->answer = AddSubjectResponseModel{.success = true, .data = subject("s9", "Chemistry", "#FF5A7A")};
  sheet.cubit->setSource(SubjectCreatedSource::search);
  sheet.cubit->initialiseColourForNewSubject();
  sheet.cubit->onPrefillName("  Chemistry ");
  sheet.cubit->onIconChanged("🧪");
  // A different icon replaces the earlier one, so only the book is sent. Choosing the same icon
  // twice would clear it, as the update test below shows.
  sheet.cubit->onIconChanged("📖");
  sheet.cubit->onSavePressed();
  // Saving is asynchronous, so the tester has to run the pending work before calls and state are
  // checked.
  sheet.tester.runAsync();
  // An ASSERT, because the next line indexes the vector and must not run when it is empty.
  ASSERT_EQ(sheet.add->calls.size(), 1u);
  EXPECT_EQ(sheet.add->calls[0], (AddSubjectParams{.name = "Chemistry", .color = "#FF5A7A",
                                                   .photo = "http://images/default_images/default.png", .icon = "📖"}));
  EXPECT_EQ(sheet.cubit->state().updateSubjectStateEnum, UpdateSubjectStateEnum::createSuccess);
  EXPECT_EQ(sheet.cubit->state().updateData.id, "s9");
  ASSERT_EQ(sheet.subjects->value().size(), 2u);
  EXPECT_EQ(sheet.subjects->value()[1].id, "s9");
  EXPECT_EQ(sheet.refresh->value(), RefreshModes::dashboard);
  EXPECT_EQ(sheet.cubit->nameController.text(), "");
  ASSERT_GE(sheet.analytics->events.size(), 2u);
  EXPECT_EQ(sheet.analytics->events[0], R"(subject_created {"source":"search"})");
  // Only the start of the event is compared, which leaves the parameters after the name unpinned.
  EXPECT_TRUE(sheet.analytics->events[1].starts_with(R"(subject_added {"subject_id":"","subject_name":"Chemistry")"));
}

TEST(SubjectAddFormScreenCubit, ARefusedCreateSaysWhyAndAnUpdateClearsTheIcon) {
  // With no existing subjects the local duplicate check cannot block the save, so the refusal has
  // to come from the reply: a value with success false, not a Failure.
  Sheet sheet({});
  sheet.add->answer = AddSubjectResponseModel{.success = false};
  sheet.cubit->onNameChanged("Art");
  sheet.cubit->onSavePressed();
  sheet.tester.runAsync();
  EXPECT_EQ(sheet.cubit->state().updateSubjectStateEnum, UpdateSubjectStateEnum::failed);
  EXPECT_EQ(sheet.cubit->state().errorMessage, "A subject with this name already exists");

  Sheet edit({subject("s1", "Art", "#FF7A59", "🎨")});
  edit.update->answer = AddSubjectResponseModel{.success = true, .data = subject("s1", "Art", "#FF7A59")};
  edit.cubit->onUpdateItem(edit.subjects->value()[0]);
  edit.cubit->onIconChanged("🎨");  // the selected icon again: cleared
  edit.cubit->onSavePressed();
  edit.tester.runAsync();
  ASSERT_EQ(edit.update->calls.size(), 1u);
  // Comparing the JSON shows that a cleared icon is sent as an explicit null and not left out.
  EXPECT_EQ(boost::json::serialize(edit.update->calls[0].toJson()),
            R"({"name":"Art","color":"#FF7A59","photo":"","icon":null})");
  EXPECT_EQ(edit.cubit->state().updateSubjectStateEnum, UpdateSubjectStateEnum::updateSuccess);
  EXPECT_EQ(edit.subjects->value()[0].icon, "");
}

TEST(SubjectAddFormScreenCubit, DeleteRemovesTheSubjectFromTheAppList) {
  Sheet sheet({subject("s1", "Art", "#FF7A59"), subject("s2", "Music", "#FF5A7A")});
  sheet.cubit->onUpdateItem(sheet.subjects->value()[0]);
  sheet.cubit->deleteSubject();
  sheet.tester.runAsync();
  EXPECT_EQ(sheet.remove->calls, std::vector<std::string>{"s1"});
  EXPECT_EQ(sheet.cubit->state().updateSubjectStateEnum, UpdateSubjectStateEnum::deleteSuccess);
  ASSERT_EQ(sheet.subjects->value().size(), 1u);
  EXPECT_EQ(sheet.subjects->value()[0].id, "s2");
}

// Fixture for the list tests. The cubit's initialiser reads the members above it, so it must stay
// declared last. The Deps leave out the subjects notifier, the academic years and analytics, so
// the cubit is exercised without them.
struct List {
  ui::WidgetTester tester;
  testing::DeviceStores stores;
  std::shared_ptr<Recorded<ManageSubjectResponseModel, NoParams>> getSubjects =
      std::make_shared<Recorded<ManageSubjectResponseModel, NoParams>>();
  std::shared_ptr<Recorded<std::vector<SubjectUsageModel>, SubjectUsageParams>> usage =
      std::make_shared<Recorded<std::vector<SubjectUsageModel>, SubjectUsageParams>>();
  std::shared_ptr<Recorded<AddSubjectResponseModel, UpdateSubjectParams>> update =
      std::make_shared<Recorded<AddSubjectResponseModel, UpdateSubjectParams>>();
  std::shared_ptr<ManageSubjectScreenCubit> cubit = std::make_shared<ManageSubjectScreenCubit>(
      ManageSubjectScreenCubit::Deps{.getSubjects = getSubjects, .usage = usage, .update = update,
                                     .preferences = stores.preferences});
  ~List() { cubit->close(); }
};

TEST(ManageSubjectScreenCubit, SortsByNameAndAsksUsageForTheFirstFifty) {
  List list;
  std::vector<SubjectModel> many;
  // Built from s50 down to s00, so the list is in order only if the cubit sorts it. The two-digit
  // padding makes text order equal number order, and 51 subjects are one more than the usage
  // request takes.
  for (int i = 50; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "s%02d", i);
    many.push_back(subject(std::string("id") + name, name, "#FF7A59"));
  }
  list.getSubjects->answer = ManageSubjectResponseModel{.success = true, .data = many};
  list.usage->answer = std::vector<SubjectUsageModel>{{.subjectId = "ids00", .classes = 2, .minClassesPerWeek = 1, .maxClassesPerWeek = 1}};
  list.cubit->onInit();
  list.tester.runAsync();
  const auto& s = list.cubit->state();
  EXPECT_FALSE(s.loading);
  ASSERT_EQ(s.subjectItem.size(), 51u);
  EXPECT_EQ(s.subjectItem.front().title, "s00");
  ASSERT_EQ(list.usage->calls.size(), 1u);
  const auto& asked = list.usage->calls[0];
  ASSERT_EQ(asked.subjectIds.size(), 50u);
  EXPECT_EQ(asked.subjectIds.back(), "ids49") << "the 51st subject is not asked for";
  EXPECT_TRUE(asked.classes && asked.classesPerWeek && !asked.tasks && !asked.exams);
  EXPECT_EQ(s.usage.at("ids00").classes, 2);

  // The search is trimmed and ignores case: "  S0 " becomes "s0" and matches s00 to s09, ten
  // titles.
  list.cubit->onSearchChanged("  S0 ");
  EXPECT_EQ(list.cubit->state().visibleSubjects().size(), 10u);
  list.cubit->onClearSearch();
  EXPECT_EQ(list.cubit->state().visibleSubjects().size(), 51u);
}

TEST(ManageSubjectScreenCubit, PhoneOnlyIconsShowAndMoveToTheServerOnce) {
  List list;
  (void)list.stores.prefs->setString("__subject_icons__", R"({"s1":"🎨","s2":"📖","gone":"🧪"})");
  // Three cases meet here: s1 has an icon only on the phone, s2 has one in both places and keeps
  // the server's, and "gone" belongs to no listed subject. The map still ends up empty.
  list.getSubjects->answer = ManageSubjectResponseModel{
      .success = true, .data = {subject("s1", "Art", "#FF7A59"), subject("s2", "Music", "#FF5A7A", "🎵")}};
  list.cubit->onInit();
  list.tester.runAsync();
  EXPECT_EQ(list.cubit->state().subjectItem[0].icon, "🎨") << "shown from the phone's map";
  // The update fake keeps its default answer, a value and not a failure, and that is enough for
  // the phone's icons to be dropped.
  ASSERT_EQ(list.update->calls.size(), 1u) << "only the subject whose server icon is empty";
  EXPECT_EQ(list.update->calls[0], (UpdateSubjectParams{.id = "s1", .name = "Art", .color = "#FF7A59", .icon = "🎨"}));
  EXPECT_TRUE(list.stores.preferences->getSubjectIcons().empty());
}

TEST(ManageSubjectScreenCubit, AFailedIconUploadKeepsTheIconForTheNextLoad) {
  List list;
  (void)list.stores.prefs->setString("__subject_icons__", R"({"s1":"🎨"})");
  // The upload ends in a Failure, so the stored map has to survive; clearing it here would lose
  // the only copy of the icon.
  list.update->answer = std::unexpected(Failure(ServerFailure("offline")));
  list.getSubjects->answer = ManageSubjectResponseModel{.success = true, .data = {subject("s1", "Art", "#FF7A59")}};
  list.cubit->onInit();
  list.tester.runAsync();
  EXPECT_EQ(list.stores.preferences->getSubjectIcons(), (std::map<std::string, std::string>{{"s1", "🎨"}}));
}

}  // namespace
}  // namespace subject_cubits_test
}  // namespace plannora
