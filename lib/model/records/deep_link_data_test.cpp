// Reading deep links: the three link forms, every kind, and links that must match no kind.
#include "lib/model/records/deep_link_data.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace plannora {
namespace deep_link_data_test {
namespace {

// Runs each link through the whole parser and compares type, token and id together, so a value
// that lands in the wrong member fails too.
TEST(ParseDeepLinkUri, ReadsEveryFormAndKind) {
  struct Case {
    const char* note;
    const char* uri;
    DeepLinkData expected;
  };
  using T = DeepLinkTypes;
  // The rows fix which source wins. With "/parents?type=verify_email#/?type=due_task_see_all" the
  // fragment is read and both the path and the query are ignored. In
  // "type=due_task_add_task&junk&a=b=c" the piece "junk" has no '=' and "a=b=c" has two, so both
  // are dropped and the type survives. Rows that expect {} mix links that fail to parse with links
  // that parse but name no known kind; "%zz" in the token loses the valid type as well.
  const Case cases[] = {
      {"custom scheme: query parameters", "pnrprod://open?type=password_reset&token=abc",
       {T::passwordReset, "abc", ""}},
      {"custom scheme in upper case", "PNRPROD://open?type=verify_email&token=t1", {T::verifyEmail, "t1", ""}},
      {"custom scheme: percent-decoded values", "pnrprod://x?type=parent_connect_invite&token=a%2Fb%20c",
       {T::parentConnectInvite, "a/b c", ""}},
      {"widget form: the query inside the fragment", "https://plannora.app/#/?type=pomodoro_timer",
       {T::pomodoroTimer, "", ""}},
      {"widget form with an id", "https://plannora.app/#/?type=current_class_detail&id=42",
       {T::currentClassDetail, "", "42"}},
      {"fragment wins over path and query", "https://plannora.app/parents?type=verify_email#/?type=due_task_see_all",
       {T::dueTasksSeeAll, "", ""}},
      {"fragment without a query gives no parameters", "https://plannora.app/parents#section", {}},
      {"fragment pieces without exactly one '=' are ignored",
       "https://plannora.app/#/?type=due_task_add_task&junk&a=b=c", {T::dueTasksAddTask, "", ""}},
      {"path form: the path is the type", "https://plannora.app/verify_email?token=tok", {T::verifyEmail, "tok", ""}},
      {"path form: a query type overrides the path", "https://plannora.app/parents?type=verify_email",
       {T::verifyEmail, "", ""}},
      {"path form: parents", "https://plannora.app/parents", {T::signUpParent, "", ""}},
      {"path form: family code", "https://plannora.app/parent_connect_code?token=K7Q2", {T::parentConnectCode, "K7Q2", ""}},
      {"widget: today schedule", "https://plannora.app/#/?type=current_class_today_schedule",
       {T::currentClassTodaySchedule, "", ""}},
      {"wrong case of a type", "https://plannora.app/Parents", {}},
      {"unknown type", "https://plannora.app/#/?type=today_schedule", {}},
      {"a path of two segments", "https://plannora.app/parents/extra", {}},
      {"empty text", "", {}},
      {"broken percent-encoding in the query", "pnrprod://x?type=password_reset&token=%zz", {}},
      {"truncated percent-encoding", "https://plannora.app/verify_email?token=%E0%A4%A", {}},
      {"not a link at all", "::: not a uri :::", {}},
      {"a space inside", "https://plannora.app/verify email", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A failure prints the parsed link through describe(), which leaves the token masked in the
    // test output.
    EXPECT_EQ(parseDeepLinkUri(c.uri), c.expected) << parseDeepLinkUri(c.uri).describe();
  }
}

// Kinds are case-sensitive, although the custom scheme in the table above is not: "PARENTS" gives
// none. The empty text is the wire value of none itself, so it reaches the same result through a
// match.
TEST(DeepLinkTypesFromString, MatchesWireValuesExactly) {
  EXPECT_EQ(DeepLinkTypesFromString("parents"), DeepLinkTypes::signUpParent);
  EXPECT_EQ(DeepLinkTypesFromString("parent_connect_invite"), DeepLinkTypes::parentConnectInvite);
  EXPECT_EQ(DeepLinkTypesFromString("PARENTS"), DeepLinkTypes::none);
  EXPECT_EQ(DeepLinkTypesFromString(""), DeepLinkTypes::none);
}

TEST(DeepLinkData, FromJsonReadsTextsOnly) {
  // The numeric token must read as empty, not as "7", and must not stop the type and id from being
  // read.
  const auto json = boost::json::parse(R"({"type":"password_reset","token":7,"id":"x"})").as_object();
  EXPECT_EQ(DeepLinkData::fromJson(json), (DeepLinkData{DeepLinkTypes::passwordReset, "", "x"}));
  // An object without keys gives the same value as a default-constructed link, which is what
  // isEmpty() compares with.
  EXPECT_TRUE(DeepLinkData::fromJson({}).isEmpty());
}

// The mask has a fixed length, so it does not reveal how long the token is; the id stays readable.
// For the empty link the type prints as nothing because the wire string of none is empty.
TEST(DeepLinkData, DescribeMasksTheToken) {
  const DeepLinkData link{DeepLinkTypes::passwordReset, "s3cret-reset-token", "9"};
  EXPECT_EQ(link.describe(), "DeepLinkData(type: password_reset, token: ***, id: 9)");
  EXPECT_EQ(DeepLinkData::empty.describe(), "DeepLinkData(type: , token: , id: )");
}

}  // namespace
}  // namespace deep_link_data_test
}  // namespace plannora
