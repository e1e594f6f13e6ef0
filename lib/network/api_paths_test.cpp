/*
 * Pins the text of endpoint paths, the mock flag, and the encoding of identifiers. The builders
 * are run with plain ids, with ids full of reserved characters and with an empty one, and the
 * resulting path is compared as a whole.
 */
#include "lib/network/api_paths.h"

#include <gtest/gtest.h>

namespace plannora {
namespace api_paths_test {
namespace {

TEST(APIPaths, BuildersNameTheirPaths) {
  EXPECT_EQ(APIPaths::userSubject("").path, "/user-subject/");
  EXPECT_EQ(APIPaths::userSubject("s1").path, "/user-subject/s1");
  EXPECT_EQ(APIPaths::getUpdateDeleteTerm("y1", "t2").path, "/academic-year/y1/t2");
  EXPECT_EQ(APIPaths::completeTask("42").path, "/user-calendar/task-completed/42");
  EXPECT_EQ(APIPaths::updateParentMetadata("p").path, "/parent/p/parent-metadata");
  EXPECT_EQ(APIPaths::parentConnectResendInvitation("i9").path, "/v2/parent-connect/invitations/i9/resend");
  EXPECT_EQ(APIPaths::iCalCalendar().path, "/ical/calender");
  // Compares whole models, so the mock fields must match as well as the path.
  EXPECT_EQ(APIPaths::addNewClass(), APIPaths::addNewXtra());
  EXPECT_TRUE(APIPaths::getAudioList().isMock);
  EXPECT_EQ(APIPaths::getAudioList().mockAssetPath, "assets/mock_json/getAudioList.json");
  EXPECT_FALSE(APIPaths::getProfileInfo().isMock);
}

TEST(APIPaths, TwoCallsGiveEqualButIndependentEndpoints) {
  APIModel first = APIPaths::updateAllSchedule("abc");
  const APIModel second = APIPaths::updateAllSchedule("abc");
  EXPECT_EQ(first, second);
  // Changing the first model would show in the second if a builder handed out shared state.
  first.path += "x";
  EXPECT_EQ(second.path, "/user-schedule/abc");
}

TEST(APIPaths, AnIdStaysOneSegment) {
  struct Case {
    const char* id;
    const char* path;
  };
  // Dots are encoded only when they are the whole id: ".." becomes "%2E%2E", but "../x" keeps its
  // dots, since encoding the slash already stops it from being a parent step.
  const Case cases[] = {
      {"../x", "/user-subject/..%2Fx"},
      {"a/b", "/user-subject/a%2Fb"},
      {"..", "/user-subject/%2E%2E"},
      {".", "/user-subject/%2E"},
      {"a?b=1#f", "/user-subject/a%3Fb%3D1%23f"},
      {"50%", "/user-subject/50%25"},
      {"x y", "/user-subject/x%20y"},
      {"ok-1_2.3~", "/user-subject/ok-1_2.3~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(APIPaths::userSubject(c.id).path, c.path);
  }
  // With two ids, the only slash between them must be the builder's own.
  EXPECT_EQ(APIPaths::getUpdateDeleteTerm("a/b", "../c").path, "/academic-year/a%2Fb/..%2Fc");
}

}  // namespace
}  // namespace api_paths_test
}  // namespace plannora
