// Feeds malformed and wrongly typed JSON to every reader of the model: mutations of valid
// samples (kinds swapped, keys dropped, nulls, huge numbers, odd dates, long texts, deep
// nesting), with a fixed seed and a bounded number of rounds. Every read must either succeed
// or throw JsonTypeError, which the data sources turn into a failure; no other exception,
// crash or hang.
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/records/json_mutator_testing.h"
#include "lib/model/parent/parent_dashboard.h"
#include "lib/model/parent/parent_follow_ups.h"
#include "lib/model/parent/parent_join_code.h"
#include "lib/model/parent/parent_request_params.h"
#include "lib/model/parent/parent_schedule.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/model/records/activities_model.h"
#include "lib/model/records/app_tutorial_model.h"
#include "lib/model/records/auth_response_model.h"
#include "lib/model/records/data_filter_item.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/ical_data.h"
#include "lib/model/records/pnr_schedule_data.h"
#include "lib/model/records/pomodoro_timer.h"
#include "lib/model/records/route_arguments.h"
#include "lib/model/records/subject_model.h"
#include "lib/model/records/upload_schedule_api_response.h"
#include "lib/model/records/user_model.h"
#include "lib/model/rules/activity_model_extension.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/core/json.h"

namespace plannora {
namespace reader_robustness_test {
namespace {

// Applies to each table entry separately: 35 readers at 1500 rounds make 52,500 mutated inputs in
// one run, so raising it lengthens the test 35-fold.
constexpr int kRoundsPerReader = 1500;

// One row of the table: a valid sample to mutate and the code that must survive the mutations.
struct Reader {
  const char* name;
  // Borrowed, not copied, so any string behind it must outlive the table. The samples assembled at
  // run time are therefore locals declared before it.
  const char* sample;
  // Returns nothing because only the way it ends matters: a normal return counts as accepted, a
  // JsonTypeError as refused, and any other standard exception as a failure.
  std::function<void(const boost::json::value&)> read;
};

// Suits types where reading alone is the check. Rows that also write the record back or compute
// labels from it use their own lambda instead.
template <class T>
std::function<void(const boost::json::value&)> readerOf() {
  return [](const boost::json::value& v) { (void)T::fromJson(v); };
}

// Fills many fields at once so that mutations have many places to land. It deliberately mixes
// kinds: room is the number 12 although the record keeps text, percentage and month_day are
// numbers as text, and one end_time is null. The unmutated sample must read without throwing, so
// the reader has to accept all of these. The line breaks inside the raw string fall between JSON
// tokens and count as whitespace.
const char* kScheduleItem = R"({"id":"1","schedule_id":"s","start_time":"2025-03-10T09:00:00","end_time":"2025-03-10T10:00:00",
  "percentage":"45","entity_type":"TASK","type":"WEEKLY_V2","day_type":"DAY_OF_WEEK","rotation_type":"FIXED",
  "days":["MON","A"],"userSubTasks":[{"id":"st","start_time":"2025-03-10T09:00:00","type":"OWNED"}],
  "userSchedule":{"is_reoccuring":true,"start_time":"2025-01-06T09:00:00","end_time":"2025-01-06T10:00:00","due_date":"2025-04-01"},
  "rotational_data":[{"type":"WEEKA","days":["MON"],"start_time":"2025-03-10T09:00:00","end_time":null}],
  "completed":false,"due_date":"2025-03-11","task_has_time":true,"meta_data":{"name":"n","room":12,"type":"essay",
  "mode":"online","score_type":"percent","duration":30},"subject":{"name":"Maths","color":"#112233","photo":""},
  "dueTasks":2,"month_day":"12","lettered_day":"A","lettered_week":"WEEKA","is_reoccuring":true,"rrule":"FREQ=WEEKLY",
  "parent_metadata":{"name":"Pat","follow_up":true,"note":"x"}})";

// Builds the table of readers, proves that each sample reads unmutated, then feeds each reader its
// mutated copies and sorts the outcomes. To cover a new reader, add a row with a valid sample; the
// loop below needs no change.
TEST(ReaderRobustness, MalformedInputGivesJsonTypeErrorOrAValue) {
  // Holds the time at noon on 30 March 2025 in London, the day British clocks go forward, so that
  // the overdue check below gets the same DateTime::now() on each run.
  FixedNow now("Europe/London", 2025, 3, 30, 12);
  // Embeds the full entry inside a day, so mutations can also hit an entry through the reader of
  // the record that contains it.
  const std::string day = std::string(R"({"schedules":[)") + kScheduleItem + R"(],"ical":[{"title":"t"}],"classCount":1,"isHoliday":false})";
  // The second entry has only an id and an entity type, so a page mixing a full and a sparse entry
  // must read before any mutation.
  const std::string activities =
      std::string(R"({"success":true,"message":"Success","data":[)") + kScheduleItem + R"(,{"id":"2","entity_type":"EXAM"}]})";
  // Rows hold pointers into day and activities through c_str(), so neither string may be changed
  // or destroyed while this table is in use.
  const std::vector<Reader> readers{
      {"ScheduleItem", kScheduleItem,
       [](const boost::json::value& v) {
         // The reader may accept odd values, such as missing times, and the calls after it then
         // work on that same item. An unexpected exception from one of them fails the round just
         // as one from the reader would.
         auto item = ScheduleItem::fromJson(v);
         // The derived values must cope with whatever the reader accepted.
         (void)time(item);
         (void)durationAndType(item);
         (void)isOverdueAt(item, DateTime::now());
         (void)groupSchedules(std::vector<ScheduleItem>{item});
         (void)groupOverdueSchedules(std::vector<ScheduleItem>{item});
         (void)taskScheduleGroupedItems(std::vector<ScheduleItem>{item});
         (void)holidayScheduleGroupedItems(std::vector<ScheduleItem>{item});
         (void)groupPastSchedules(std::vector<ScheduleItem>{item});
       }},
      {"PNRScheduleData", day.c_str(), readerOf<PNRScheduleData>()},
      {"PNRScheduleMetaData", R"({"name":"n","eventType":"academic","mode":"inPerson","duration":5,"resit":true})",
       [](const boost::json::value& v) { (void)PNRScheduleMetaData::fromJson(v).toJson(); }},
      {"SubtaskItemModel", R"({"id":"1","completed":true,"notification_time":"2025-03-10T09:00:00","type":"SHARED"})",
       [](const boost::json::value& v) { (void)SubtaskItemModel::fromJson(v).toJson(); }},
      {"RotationalDate", R"({"type":"DAY_OF_WEEK","days":["MON"],"start_time":"2025-03-10T09:00:00"})",
       [](const boost::json::value& v) { (void)RotationalDate::fromJson(v).toJson(); }},
      {"ICalDataResponseModel", R"({"success":true,"statusCode":200,"data":[{"title":"t","start_time":"x"}]})",
       readerOf<ICalDataResponseModel>()},
      {"ICalAddedModelResponse", R"({"success":true,"data":{"id":"1","url":"u"}})", readerOf<ICalAddedModelResponse>()},
      {"ICalUrlListResponseModel", R"({"success":true,"data":[{"id":"1"}]})", readerOf<ICalUrlListResponseModel>()},
      {"ProfileResponseModel",
       R"({"success":true,"message":"m","data":{"user":{"id":"u","role":"PARENT"},"aggregate":{"streak":1},"subject_practice_states":{"id":1}}})",
       readerOf<ProfileResponseModel>()},
      {"UpdateProfileResponseModel", R"({"success":true,"data":{"id":"u","login_flow":false}})",
       [](const boost::json::value& v) { (void)UpdateProfileResponseModel::fromJson(v).data.toJson(); }},
      {"RefreshTokenResponseModel", R"({"success":true,"statusCode":200,"data":{"accessToken":"a","refreshToken":"r"}})",
       readerOf<RefreshTokenResponseModel>()},
      {"LogoutResponseModel", R"({"success":true,"path":"/p","statusCode":200,"data":"ok"})", readerOf<LogoutResponseModel>()},
      {"ResendEmailResponseModel", R"({"success":true,"data":{"email_verified":true}})", readerOf<ResendEmailResponseModel>()},
      {"SettingsScreenResponseModel",
       R"({"success":true,"data":{"default_time":"2025-01-01T09:00:00","first_day":"MON","duration":60,"days":["MON"],
           "country":"France","date_format":"MMM d, y","time_format":"jm","dark_mode":"ON","no_of_weeks":2}})",
       [](const boost::json::value& v) { (void)SettingsScreenResponseModel::fromJson(v).toJson(); }},
      {"AcademicYearListingResponseModel",
       R"({"success":true,"data":[{"id":"y","start_date":"2024-09-01","end_date":"2025-06-30","academicTerm":[{"id":"t"}],"days":["MON"],"no_of_weeks":2}]})",
       [](const boost::json::value& v) {
         // Computes the label of each year that was read, so dates the reader let through are also
         // put through the label code.
         for (const auto& y : AcademicYearListingResponseModel::fromJson(v).data) (void)y.displayValue();
       }},
      {"AcademicYearResponseModel", R"({"success":true,"data":{"id":"y","name":"2024/25"}})", readerOf<AcademicYearResponseModel>()},
      {"ManageSubjectResponseModel", R"({"success":true,"data":[{"id":"1","name":"Art","color":"#FF0000"}]})",
       readerOf<ManageSubjectResponseModel>()},
      {"DataFilters", R"({"filters":[{"filter_enum":"exam","state":false,"color":"#FF0000"}]})", readerOf<DataFilters>()},
      {"OnboardingSlides", R"({"slides":[{"image":"i","title":"t","subtitle":"s"}]})", readerOf<OnboardingSlides>()},
      {"AppTutorialLastActionModel", R"({"app_tutorial_step":"completed"})", readerOf<AppTutorialLastActionModel>()},
      {"PomodoroTimer", R"({"key":"25","value":"25 Minutes"})", readerOf<PomodoroTimer>()},
      {"SubjectColor", R"({"colorName":"Red","hexCode":"#FF0000"})", readerOf<SubjectColor>()},
      {"ParentChildrenData",
       R"({"success":true,"data":[{"child_id":"c","subjects":["#fff",{"color":"#000"}],"subject_count":2,"createdAt":"2025-03-01T00:00:00Z"}]})",
       [](const boost::json::value& v) {
         // As with academic years, the label is computed for each child read, which extends the
         // check beyond parsing to what is derived from the record.
         for (const auto& c : ParentChildrenData::fromJson(v).data) (void)c.linkedLabel();
       }},
      {"VerifyChildOTPResponse", R"({"success":true,"data":{"child_id":"c"}})", readerOf<VerifyChildOTPResponse>()},
      {"ParentInvitation", R"({"id":"i","expires_at":"2025-04-01T00:00:00Z","created_at":"2025-03-01T00:00:00Z"})",
       readerOf<ParentInvitation>()},
      {"ParentJoinCode",
       R"({"id":"j","code":"C","expires_at":"2025-04-01T00:10:00Z","server_time":"2025-04-01T00:00:00Z","refresh_buffer_seconds":30})",
       [](const boost::json::value& v) { (void)ParentJoinCode::fromJson(v).toJson(); }},
      {"ParentJoinCodeStatus",
       R"({"id":"j","stage":"SCANNED","scan":{"student":{"first_name":"E"}},"connection":{"student":{"id":"c"},"connected_at":"x"}})",
       readerOf<ParentJoinCodeStatus>()},
      {"ParentDashboard",
       R"({"success":true,"data":{"children":[{"child_id":"c","name":"E","status":{"label":"l"},"today_items":[{"id":"t","entity_type":"TASK","due_at":"2025-03-30T13:00:00","meta_data":{"title":"T","duration":5}}],
           "alert":{"id":"a","entity_type":"EXAM","meta_data":{}},"summary":{"overdue":1,"upcoming_items":["x",1]}}],"timeline":[{"id":"e"}]}})",
       readerOf<ParentDashboard>()},
      {"ParentFollowUps",
       R"({"success":true,"data":{"summary":{"due_tonight":1},"filters":[{"key":"all","count":1}],"children":[{"child_id":"c","groups":[{"key":"k","tasks":[{"id":"t","meta_data":{"room":"1"},"parent_metadata":{"follow_up":true}}]}]}]}})",
       readerOf<ParentFollowUps>()},
      {"ParentSchedule",
       R"({"success":true,"data":{"date":"2025-03-30","strip_range":{"start_date":"a"},"week_strip":[{"date":"d"}],"ongoing":[{"id":"o","meta_data":{"title":"t"},"subject":{"name":"n"}}],"school_day":[{"child_id":"c"}]}})",
       readerOf<ParentSchedule>()},
      {"UserCalendar", R"({"data":[{"id":"e","user_id":"u","duration_minutes":30,"userSubTasks":[{"id":"s"}]}]})",
       readerOf<UserCalendar>()},
      {"ActivitiesModel", activities.c_str(),
       [](const boost::json::value& v) {
         // Keeps the page in a variable because both grouping functions must cope with the same
         // accepted input.
         auto page = ActivitiesModel::fromJson(v);
         (void)groupSchedules(page);
         (void)searchScreenGroupedItems(page);
       }},
      {"AuthResponseModel",
       R"({"success":true,"message":"m","data":{"accessToken":"a","refreshToken":"r","expiresIn":"900","email_verified":true,
           "user":{"id":"u","email":"e@x.io","role":"PARENT","login_flow":false}}})",
       readerOf<AuthResponseModel>()},
      {"UploadScheduleApiResponse", R"({"success":true,"message":"m","data":[{"name":"Maths","days":["Monday"]}]})",
       readerOf<UploadScheduleApiResponse>()},
      {"NeedsYouItem.fromAlertJson",
       R"({"id":"a","entity_type":"TASK","due_at":"2025-03-31T09:00:00","meta_data":{"module":" M ","duration":10},"parent_metadata":{"note":"n"}})",
       [](const boost::json::value& v) { (void)NeedsYouItem::fromAlertJson(v, "c", "n"); }},
  };

  // Created once, outside the loops, so a single seeded sequence runs through all readers. Adding,
  // removing or moving a row, or changing the number of rounds, can therefore change the inputs
  // that later readers get. A round number from a failure is only repeatable with the same table.
  testing::Mutator mutator(20250330);
  int accepted = 0, refused = 0;
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.name);
    // Parsed once per reader; each round mutates this untouched original, so changes do not pile
    // up from round to round.
    const auto sample = json::decode(reader.sample);
    // A sample that does not read would make its mutations nearly worthless, as they would be
    // refused for the sample's own mistake. ASSERT ends the whole test here, so later readers are
    // not tried until the sample is put right.
    ASSERT_NO_THROW(reader.read(sample)) << "the valid sample must read";
    for (int round = 0; round < kRoundsPerReader; ++round) {
      // Kept outside the try block so that an exception from the mutator itself is not counted as
      // a refusal by the reader.
      const auto input = mutator.mutate(sample);
      // Handlers are tried in order, so the one for JsonTypeError has to stay ahead of the general
      // one, which would otherwise claim it if the type derives from std::exception.
      try {
        reader.read(input);
        // Reached only if the read and all derived calls in the row's lambda returned.
        ++accepted;
      } catch (const JsonTypeError&) {
        ++refused;
      } catch (const std::exception& e) {
        // Does not stop the loop, so one run can report several bad inputs. The message carries
        // the input itself, cut to 2000 characters to keep the log readable, so that a case can be
        // tried alone.
        ADD_FAILURE() << "round " << round << ": " << typeid(e).name() << ": " << e.what() << "\n"
                      << json::encode(input).substr(0, 2000);
      }
    }
  }
  // Both outcomes occur, so the mutations reach the readers' checks.
  EXPECT_GT(accepted, 0);
  // Both counts are totals over the whole table, not per reader: a reader that accepts everything
  // still passes as long as another one refuses something.
  EXPECT_GT(refused, 0);
}

// Covers the top level separately, with fixed values, because here a refusal is required, while
// the mutation test allows either outcome.
TEST(ReaderRobustness, NonObjectsAreRefused) {
  // One value for each JSON kind that is not an object: null, integer, text, array, boolean and
  // fractional number. The empty array matters because it is a container like an object, yet must
  // not pass as an empty record.
  const boost::json::value values[] = {nullptr, 1, "text", boost::json::array{}, true, 2.5};
  for (const auto& v : values) {
    SCOPED_TRACE(json::encode(v));
    // Each check passes only for JsonTypeError; returning a default record or throwing something
    // else fails it. EXPECT carries on after a failure, so all seven readers are tried with each
    // of the six values.
    EXPECT_THROW(ScheduleItem::fromJson(v), JsonTypeError);
    EXPECT_THROW(GlobalSettingsData::fromJson(v), JsonTypeError);
    EXPECT_THROW(ParentDashboard::fromJson(v), JsonTypeError);
    EXPECT_THROW(UserModel::fromJson(v), JsonTypeError);
    EXPECT_THROW(ActivitiesModel::fromJson(v), JsonTypeError);
    EXPECT_THROW(AuthResponseModel::fromJson(v), JsonTypeError);
    EXPECT_THROW(UploadScheduleApiResponse::fromJson(v), JsonTypeError);
  }
}

}  // namespace
}  // namespace reader_robustness_test
}  // namespace plannora
