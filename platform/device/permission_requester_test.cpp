// The headless permissions: a request answers what was scripted and becomes the status; a
// permanently denied or restricted permission is never asked again.
#include "platform/device/permission_requester.h"

#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace permission_requester_test {
namespace {

// Runs a table of cases, each giving the status before the request, the scripted answer and the
// status expected afterwards. The permanently denied and restricted rows script granted on
// purpose, so they would fail if the answer were used.
TEST(HeadlessPermissionRequester, ARequestAnswersTheScriptedStatusUnlessTheUserCanNoLongerBeAsked) {
  struct Case {
    const char* note;
    // Empty means setStatus() is not called, which is the never asked state; an empty answer
    // likewise leaves the request unscripted.
    std::optional<PermissionStatus> before;
    std::optional<PermissionStatus> answer;
    PermissionStatus expected;
  };
  const Case cases[] = {
      {"never asked, nothing scripted: the user allows", std::nullopt, std::nullopt, PermissionStatus::granted},
      {"never asked, the user refuses", std::nullopt, PermissionStatus::denied, PermissionStatus::denied},
      {"denied before, asked again and allowed", PermissionStatus::denied, PermissionStatus::granted, PermissionStatus::granted},
      {"permanently denied: no dialog, stays so", PermissionStatus::permanentlyDenied, PermissionStatus::granted, PermissionStatus::permanentlyDenied},
      {"restricted by policy: no dialog", PermissionStatus::restricted, PermissionStatus::granted, PermissionStatus::restricted},
      {"limited photo access chosen", std::nullopt, PermissionStatus::limited, PermissionStatus::limited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new requester per case keeps statuses, answers and recorded requests from leaking into the
    // next row.
    boost::asio::io_context io;
    HeadlessPermissionRequester permissions;
    if (c.before) permissions.setStatus(AppPermission::camera, *c.before);
    if (c.answer) permissions.willAnswer(AppPermission::camera, *c.answer);
    EXPECT_EQ(runTask(io, permissions.request(AppPermission::camera)), c.expected);
    // The request's answer must also have become the stored status.
    EXPECT_EQ(runTask(io, permissions.status(AppPermission::camera)), c.expected);
    EXPECT_EQ(runTask(io, permissions.status(AppPermission::microphone)), PermissionStatus::denied) << "others untouched";
    // Holds for the rows without a dialog too, because a request is recorded before the status is
    // looked at.
    EXPECT_EQ(permissions.requests(), std::vector{AppPermission::camera});
  }
}

// Also spot-checks the text form of one status and one permission.
TEST(HeadlessPermissionRequester, OpeningTheSettingsIsCounted) {
  boost::asio::io_context io;
  HeadlessPermissionRequester permissions;
  EXPECT_TRUE(runTask(io, permissions.openAppSettings()));
  EXPECT_EQ(permissions.settingsOpened(), 1);
  EXPECT_EQ(toString(PermissionStatus::permanentlyDenied), "permanentlyDenied");
  EXPECT_EQ(toString(AppPermission::notification), "notification");
}

}  // namespace
}  // namespace permission_requester_test
}  // namespace plannora
