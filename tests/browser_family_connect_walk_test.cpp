// Family connect end to end on two phones (two hosts, each with its own data folder) against one
// backend. The parent's account and join code are made through the backend's API; on the
// student's phone the code, typed into the device panel's link field as an app link, opens the
// invitation; the student accepts, finds the parent on the family-connect screen and removes
// them (the "Connected to" toast goes after its 4 seconds on the App's clock); the parent's
// children list then no longer has the student. Both themes, shots in
// build/browser/family_connect/.
#include <gtest/gtest.h>

#include <httplib.h>

#include <boost/json.hpp>
#include <filesystem>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_family_connect_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "family_connect"; }

struct Api {
  httplib::Client client;
  explicit Api(int port) : client("127.0.0.1", port) { client.set_read_timeout(10, 0); }
  boost::json::value call(const std::string& method, const std::string& path, const boost::json::value& body,
                          const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const std::string text = body.is_null() ? "" : boost::json::serialize(body);
    auto answer = method == "GET" ? client.Get(path, headers) : client.Post(path, headers, text, "application/json");
    if (!answer) return nullptr;
    EXPECT_LT(answer->status, 300) << method << " " << path << ": " << answer->body;
    return boost::json::parse(answer->body);
  }
};

// A parent account signed up and verified through the API (the code from the test outbox).
Session signUpParent(Api& api, const std::string& email) {
  api.call("POST", "/auth/signup",
           boost::json::object{{"type", "email"}, {"first_name", "Dana"}, {"last_name", "Reyes"}, {"email", email},
                               {"password", "secret12"}, {"role", "PARENT"}});
  auto mails = api.call("GET", "/__test/outbox?email=" + email, nullptr);
  const std::string code(mails.at("data").as_array().back().at("code").as_string());
  auto verified = api.call("POST", "/auth/verify-otp/email", boost::json::object{{"otp", code}, {"email", email}});
  const auto& d = verified.at("data");
  return {std::string(d.at("accessToken").as_string()), std::string(d.at("refreshToken").as_string())};
}

bool childrenInclude(Api& api, const Session& parent, const std::string& email) {
  auto children = api.call("GET", "/parent/children", nullptr, parent.accessToken);
  for (const auto& child : children.at("data").as_array())
    if (child.at("email").as_string() == email) return true;
  return false;
}

TEST(BrowserFamilyConnect, AStudentAcceptsAJoinCodeFindsTheParentAndRemovesThem) {
  BackendProcess backend(true);
  ASSERT_FALSE(backend.demoEmail().empty());
  std::filesystem::remove_all(shotsDir());
  Api api(backend.port());
  // The demo student starts linked to the demo parent; this walk connects one parent and removes
  // them, so the demo parent lets go first.
  ASSERT_FALSE(backend.demoParentEmail().empty());
  const auto demoParent = api.call("POST", "/auth/login",
                                   boost::json::object{{"email", backend.demoParentEmail()},
                                                       {"password", backend.demoParentPassword()}});
  const std::string demoParentToken(demoParent.at("data").at("accessToken").as_string());
  for (const auto& child : api.call("GET", "/parent/children", nullptr, demoParentToken).at("data").as_array()) {
    httplib::Headers headers{{"Authorization", "Bearer " + demoParentToken}};
    auto removed = api.client.Delete("/revenue-cat/child/" + std::string(child.at("child_id").as_string()), headers);
    ASSERT_TRUE(removed && removed->status == 200);
  }
  const Session parent = signUpParent(api, "dana.parent@example.com");
  ASSERT_FALSE(parent.accessToken.empty());

  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    auto issued = api.call("POST", "/v2/parent-connect/join-codes", boost::json::object{{"force_new", true}},
                           parent.accessToken);
    const std::string code(issued.at("data").at("code").as_string());
    const Session student = signIn(backend);
    ASSERT_FALSE(student.accessToken.empty());
    ASSERT_TRUE(setDarkMode(backend, student, dark));
    HostProcess studentPhone({.backendUrl = backend.url(),
                              .prepareDataDir = [&](const std::string& dir) { plantSession(dir, student, dark); },
                              .testHooks = true});
    HostProcess parentPhone({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                               plantSession(dir, parent, dark);
                             }});
    auto walked = runWalk("family_connect_walk.mjs", {studentPhone.url(), parentPhone.url(), shotsDir().string(),
                                                      dark ? "dark" : "light", code, "Dana Reyes"});
    ASSERT_FALSE(walked.empty());
    const std::string text = boost::json::serialize(walked);
    EXPECT_TRUE(walked.at("errors").as_array().empty()) << text;
    EXPECT_TRUE(walked.at("opened").as_bool()) << text;
    EXPECT_TRUE(walked.at("accepted").as_bool()) << text;
    EXPECT_TRUE(walked.at("toastAtTop").as_bool()) << "the accepted toast stands at the top centre: " << text;
    EXPECT_TRUE(walked.at("toastLeft").as_bool()) << "and is gone once 4 seconds have passed: " << text;
    EXPECT_TRUE(walked.at("listed").as_bool()) << text;
    EXPECT_TRUE(walked.at("removed").as_bool()) << text;
    EXPECT_TRUE(walked.at("clipped").is_array() && walked.at("clipped").as_array().empty())
        << "the introduction and the share screen show their texts whole: " << text;
    for (const auto& shot : walked.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
    EXPECT_FALSE(childrenInclude(api, parent, backend.demoEmail())) << "the parent still lists the removed student";
  }
}

}  // namespace
}  // namespace browser_family_connect_walk_test
}  // namespace plannora::testing
