#pragma once
// SignedInBackend: a test fixture with plannora-backend in this process (test hooks on, a
// temporary database), the app's start-up registrations pointed at it (AppServices), a student
// signed up and signed in (the tokens stored as sign-in stores them), and the widget tester's
// manual clock and loop, on which the state holders' tasks and delays run. Every request the
// app sends is counted by "METHOD path". The backend's clock and the app's both read
// 2025-03-10 10:00 UTC (a Monday, 11:00 in Berlin, the zone the app sends).
//
//   SignedInBackend backend;
//   backend.createTask("Essay", "2025-03-12T17:00:00.000");
//   cubit->getTasksList();
//   backend.runUntil([&] { return !cubit->state().pageLoading; });
//
// Threading: the test's thread is the loop; the backend serves on its own thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <boost/json.hpp>

#include "backend/backend_server.h"
#include "lib/app/app_services_testing.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_repository.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/temp_data_dir.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

// Forwards every call to the app's wrapper and counts it by "METHOD path".
class CountingDioWrapper final : public IDioWrapper {
 public:
  explicit CountingDioWrapper(std::shared_ptr<IDioWrapper> inner) : inner_(std::move(inner)) {}
  int count(const std::string& methodAndPath) const;

  Task<Result<ApiResponse>> onGet(APIModel endpoint, QueryParameters query = {},
                                  std::optional<CancelToken> cancel = std::nullopt) override;
  Task<Result<ApiResponse>> onPost(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt,
                                   QueryParameters query = {}, std::optional<CancelToken> cancel = std::nullopt) override;
  Task<Result<ApiResponse>> onPatch(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt,
                                    QueryParameters query = {}) override;
  Task<Result<ApiResponse>> onDelete(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt) override;
  Task<Result<ApiResponse>> onPostImageData(APIModel endpoint, UploadPictureParams params) override;
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel endpoint, std::string filePath) override;
  Task<Result<std::string>> onDownloadFile(APIModel endpoint, QueryParameters query = {}) override;
  Task<Result<ApiResponse>> onMockResponse(std::string assetPath) override;

 private:
  void note(const char* method, const APIModel& endpoint);
  std::shared_ptr<IDioWrapper> inner_;
  std::map<std::string, int> counts_;
};

class SignedInBackend {
 public:
  SignedInBackend();
  ~SignedInBackend();
  SignedInBackend(const SignedInBackend&) = delete;
  SignedInBackend& operator=(const SignedInBackend&) = delete;

  // POST /user-schedule with `body` as the student; the new entry's occurrence id.
  std::string createEntry(boost::json::object body);
  std::string createTask(const std::string& title, const std::string& due, const std::string& subjectId = {});
  std::string createSubject(const std::string& name);
  // POSTs JSON to a test hook of the backend.
  void hook(const std::string& path, const std::string& json);
  // Runs the loop (answers from the backend) until `done` holds; fails the test after 10 s.
  void runUntil(const std::function<bool()>& done);
  // Runs `task` on the loop until it ends.
  void run(Task<void> task);
  // Runs ready loop work and lets the backend's answers in for a moment, without moving time.
  void settle();
  ManualClock& clock() { return tester.clock(); }
  int requests(const std::string& methodAndPath) const { return wrapper->count(methodAndPath); }
  int activityRequests() const { return requests("GET /user-calendar/activities"); }

  ZonePin zone{"Europe/Berlin"};
  ui::WidgetTester tester;

 private:
  std::string call(const std::string& method, const std::string& path, const std::string& json);
  TempDataDir dir_;
  std::unique_ptr<BackendServer> server_;
  std::thread thread_;
  int port_ = -1;
  std::string token_;

 public:
  std::unique_ptr<AppServices> services;
  std::shared_ptr<CountingDioWrapper> wrapper;
  std::shared_ptr<IGlobalRepository> repository;
};

// A scroll controller attached to a list of `content` pixels in a viewport of 100 pixels.
class ScrolledList {
 public:
  explicit ScrolledList(double content = 1100);
  ~ScrolledList();
  // Jumps to `fraction` of the scroll extent.
  ui::ScrollController& at(double fraction);

  ui::ScrollController controller;
  ui::ScrollPosition position{ui::Axis::vertical, 0, {}};
};

}  // namespace plannora::testing
