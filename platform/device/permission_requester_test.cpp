// The headless permissions: a request answers what was scripted and becomes the status; a
// permanently denied or restricted permission is never asked again.
#include "platform/device/permission_requester.h"

#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace {

using S = PermissionStatus;

TEST(HeadlessPermissionRequester, ARequestAnswersTheScriptedStatusUnlessTheUserCanNoLongerBeAsked) {
  struct Case {
    const char* note;
    std::optional<S> before;
    std::optional<S> answer;
    S expected;
  };
  const Case cases[] = {
      {"never asked, nothing scripted: the user allows", std::nullopt, std::nullopt, S::granted},
      {"never asked, the user refuses", std::nullopt, S::denied, S::denied},
      {"denied before, asked again and allowed", S::denied, S::granted, S::granted},
      {"permanently denied: no dialog, stays so", S::permanentlyDenied, S::granted, S::permanentlyDenied},
      {"restricted by policy: no dialog", S::restricted, S::granted, S::restricted},
      {"limited photo access chosen", std::nullopt, S::limited, S::limited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    boost::asio::io_context io;
    HeadlessPermissionRequester permissions;
    if (c.before) permissions.setStatus(AppPermission::camera, *c.before);
    if (c.answer) permissions.willAnswer(AppPermission::camera, *c.answer);
    EXPECT_EQ(runTask(io, permissions.request(AppPermission::camera)), c.expected);
    EXPECT_EQ(runTask(io, permissions.status(AppPermission::camera)), c.expected);
    EXPECT_EQ(runTask(io, permissions.status(AppPermission::microphone)), S::denied) << "others untouched";
    EXPECT_EQ(permissions.requests(), std::vector{AppPermission::camera});
  }
}

TEST(HeadlessPermissionRequester, OpeningTheSettingsIsCounted) {
  boost::asio::io_context io;
  HeadlessPermissionRequester permissions;
  EXPECT_TRUE(runTask(io, permissions.openAppSettings()));
  EXPECT_EQ(permissions.settingsOpened(), 1);
  EXPECT_EQ(toString(PermissionStatus::permanentlyDenied), "permanentlyDenied");
  EXPECT_EQ(toString(AppPermission::notification), "notification");
}

}  // namespace
}  // namespace plannora
