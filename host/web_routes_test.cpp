/*
 * Tests the host's request routing by handing hand-built HTTP requests straight to
 * WebRoutes::answer, so no socket or event loop takes part. The Routes fixture sets up a temporary
 * folder tree, a screen feed and handlers that write down what reaches them. A test sends a
 * request through the fixture, then checks the status, headers and body, and for posted requests
 * also the recorded calls, because a refused request must leave no trace there. Tests do not share
 * state: each builds its own fixture, or in one case its own WebRoutes.
 */
#include "host/web_routes.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <fstream>

#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace web_routes_test {
namespace {

namespace http = boost::beast::http;
namespace fs = std::filesystem;

constexpr int kPort = 8080;

// Member order matters: routes is built last because its initialiser reads temp and refers to
// feed, and it is destroyed first, before the vectors its handlers write to. The handlers capture
// this, so a fixture must stay where it was built and not be copied or moved.
struct Routes {
  TempDataDir temp;
  ScreenFeed feed;
  std::vector<HostInput> inputs;
  std::vector<std::string> panelCalls;
  // Built before the constructor body creates any folder, so the paths need not exist yet. The
  // assets folder is never created by the fixture.
  WebRoutes routes{WebRoutes::Folders{.web = temp.path() / "web", .assets = temp.path() / "assets",
                                      .files = temp.path() / "data"},
                   feed, [this](HostInput in) { inputs.push_back(std::move(in)); },
                   PagePanel{.flavour = HostFlavour::production,
                             .routes = {"/splash-screen-view", "/home-screen"},
                             .answerPrompt = [this](std::uint64_t id, boost::json::object a) {
                               // The id and the answer are flattened into one string so a table
                               // row can compare the whole call: id 3 with a granted status
                               // becomes answer 3 {"status":"granted"}.
                               panelCalls.push_back("answer " + std::to_string(id) + " " + boost::json::serialize(a));
                             },
                             .storeUpload = [this](std::string_view name, std::string_view bytes) -> std::optional<std::string> {
                               panelCalls.push_back("upload " + std::string(name) + " " + std::string(bytes));
                               // A filled optional reports a stored upload under a name that
                               // differs from the one sent; the upload case expects 200 for it.
                               return "1-" + std::string(name);
                             },
                             .openLink = [this](std::string uri) { panelCalls.push_back("link " + uri); },
                             .runWidgetIntent = [this](std::string uri) {
                               panelCalls.push_back("intent " + uri);
                               // The result picks the status: true leads to 202, false to 429. The
                               // call is recorded either way, so the busy case expects both a 429
                               // and an entry in panelCalls.
                               return uri.find("busy") == std::string::npos;
                             },
                             .setOnline = [this](bool online) { panelCalls.push_back(online ? "online" : "offline"); },
                             .homeWidgets = [] { return std::string(R"({"generation":3,"widgets":[]})"); },
                             .voiceReply = [] { return std::string("Done! Added Essay."); },
                             .advanceClock = [this](std::int64_t seconds) {
                               panelCalls.push_back("advance " + std::to_string(seconds));
                             }}};
  Routes() {
    // The port must be known before the first request, since the Host and Origin checks depend on
    // it. WebServer does the same once its socket is bound.
    routes.setPort(kPort);
    fs::create_directories(temp.path() / "web");
    // The stream is a temporary, closed at the end of the statement, so the content is on disk
    // before a test asks for it.
    std::ofstream(temp.path() / "web/index.html") << "<main id=\"screen\"></main>";
    fs::create_directories(temp.path() / "data/Pictures");
    // Lies in the files folder itself, beside Pictures rather than in it. Its text is what the
    // file test searches for in refused answers.
    std::ofstream(temp.path() / "data/keychain.sqlite") << "secret";
    std::ofstream(temp.path() / "data/Pictures/cat.png") << "png";
  }

  // Builds a request the way a client would and returns the raw variant, for tests that expect an
  // event stream or a picture fetch. An empty host stands for the correct one, so this helper
  // cannot send an empty Host header. Extra headers go in through set, so one with the same name
  // replaces the earlier value.
  WebRoutes::Answer answer(http::verb method, const std::string& target, const std::string& host = "",
                           std::vector<std::pair<http::field, std::string>> headers = {}, std::string body = "") {
    // 11 is Beast's notation for HTTP/1.1.
    HttpRequest req{method, target, 11};
    req.set(http::field::host, host.empty() ? "127.0.0.1:" + std::to_string(kPort) : host);
    for (auto& [name, value] : headers) req.set(name, value);
    req.body() = std::move(body);
    // Must follow the body assignment, because it derives Content-Length from the body as it is
    // now.
    req.prepare_payload();
    return routes.answer(req);
  }
  // For requests that should end in an ordinary response. Any other alternative of the variant
  // throws, and GoogleTest reports the exception as a failure of the running test, with the target
  // in the message.
  HttpResponse response(http::verb method, const std::string& target, const std::string& host = "",
                        std::vector<std::pair<http::field, std::string>> headers = {}, std::string body = "") {
    auto a = answer(method, target, host, std::move(headers), std::move(body));
    if (!std::holds_alternative<HttpResponse>(a)) throw std::logic_error(target + " opened an event stream");
    return std::get<HttpResponse>(std::move(a));
  }
};

TEST(WebRoutes, AnswersOnlyRequestsAddressedToThisLoopbackPort) {
  Routes r;
  struct Case {
    const char* host;
    int status;
    const char* note;
  };
  // The Host value has to match as a whole, name and port: the right name with port 9999, or with
  // no port, is refused just like a foreign name.
  const Case cases[] = {
      {"127.0.0.1:8080", 200, "the address the run command prints"},
      {"localhost:8080", 200, "localhost"},
      {"evil.example:8080", 403, "DNS rebinding: another name for this address"},
      {"127.0.0.1:9999", 403, "another port"},
      {"127.0.0.1", 403, "no port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(r.response(http::verb::get, "/", c.host).result_int(), c.status);
    // For a refused host both sides are false: /events must then answer with a plain response and
    // not open a stream. This uses answer, since response would throw on the accepted hosts.
    EXPECT_EQ(std::holds_alternative<WebRoutes::OpenEventStream>(r.answer(http::verb::get, "/events", c.host)),
              c.status == 200);
  }
}

TEST(WebRoutes, ServesThePageWithItsPolicyAndTheLatestScreen) {
  Routes r;
  HttpResponse page = r.response(http::verb::get, "/");
  EXPECT_EQ(page.body(), "<main id=\"screen\"></main>");
  // Looks for single directives inside the header, so others can be added to the policy without
  // breaking the test.
  EXPECT_NE(page["Content-Security-Policy"].find("script-src 'self'"), std::string::npos);
  // The document viewer embeds a saved file of this host; nothing from elsewhere.
  EXPECT_NE(page["Content-Security-Policy"].find("object-src 'self';"), std::string::npos);

  // The first publish on a new feed gives version 1. The comparison below is on the exact text, so
  // the order of the JSON keys counts too, and the query after /screen must not change which route
  // answers.
  r.feed.publish(ScreenUpdate{.html = "<div class=\"pl-screen\">Hi</div>"});
  HttpResponse screen = r.response(http::verb::get, "/screen?fresh=1");
  EXPECT_EQ(screen.body(), R"({"version":1,"html":"<div class=\"pl-screen\">Hi</div>"})");
  EXPECT_EQ(screen[http::field::cache_control], "no-store");

  HttpResponse head = r.response(http::verb::head, "/");
  EXPECT_EQ(head.result_int(), 200);
  // Three different refusals: a known path with a method it does not take is 405, an unknown path
  // is 404, and %zz is 400 because zz are not hex digits and the path cannot be decoded.
  EXPECT_EQ(r.response(http::verb::delete_, "/").result_int(), 405);
  EXPECT_EQ(r.response(http::verb::get, "/nothing-here").result_int(), 404);
  EXPECT_EQ(r.response(http::verb::get, "/assets/%zz").result_int(), 400);
}

// A picture under Pictures is served with a sandbox policy, while the database next to that folder
// stays out of reach by any of the paths tried.
TEST(WebRoutes, FilesAreOnlyWhatTheAppHandsOver) {
  Routes r;
  HttpResponse cat = r.response(http::verb::get, "/files/Pictures/cat.png");
  EXPECT_EQ(cat.result_int(), 200);
  EXPECT_EQ(cat[http::field::content_type], "image/png");
  EXPECT_NE(cat["Content-Security-Policy"].find("sandbox"), std::string::npos);
  // The first path names the database directly, so being inside the files folder is not enough.
  // The others climb to it with dots, with %2e%2e, which decodes to the same dots, and from the
  // assets route. A check made only before decoding would miss the third.
  for (const char* path : {"/files/keychain.sqlite", "/files/Pictures/../keychain.sqlite",
                           "/files/Pictures/%2e%2e/keychain.sqlite", "/assets/../data/keychain.sqlite"}) {
    SCOPED_TRACE(path);
    HttpResponse res = r.response(http::verb::get, path);
    EXPECT_EQ(res.result_int(), 404);
    // The status alone would not show a body that still carried the file's content.
    EXPECT_EQ(res.body().find("secret"), std::string::npos);
  }
}

// A font request gives only a file name, and the package folder has to be found from it.
// bebas-neue has a hyphen in its own name, so cutting the name at the first hyphen would look in
// the wrong package.
TEST(WebRoutes, ServesTheTypefacesFromTheirPackagesOnly) {
  Routes r;
  const fs::path poppins = r.temp.path() / "web/node_modules/@fontsource/poppins/files";
  const fs::path bebas = r.temp.path() / "web/node_modules/@fontsource/bebas-neue/files";
  fs::create_directories(poppins);
  fs::create_directories(bebas);
  std::ofstream(poppins / "poppins-latin-500-normal.woff2") << "poppins";
  // This file really exists in the package, so its 404 below comes from the .woff ending and not
  // from a missing file.
  std::ofstream(poppins / "poppins-latin-500-normal.woff") << "old format";
  std::ofstream(bebas / "bebas-neue-latin-400-normal.woff2") << "bebas";
  std::ofstream(r.temp.path() / "web/fonts.css") << "@font-face {}";

  HttpResponse font = r.response(http::verb::get, "/fonts/poppins-latin-500-normal.woff2");
  EXPECT_EQ(font.result_int(), 200);
  EXPECT_EQ(font.body(), "poppins");
  EXPECT_EQ(font[http::field::content_type], "font/woff2");
  EXPECT_EQ(r.response(http::verb::get, "/fonts/bebas-neue-latin-400-normal.woff2").body(), "bebas");
  EXPECT_EQ(r.response(http::verb::get, "/fonts.css").body(), "@font-face {}");
  // The last two paths both start with poppins- and end in .woff2, so checking prefix and ending
  // is not enough to refuse them. In the last one %2e%2e%2f decodes to ../, which hides the
  // separators until the name is decoded.
  for (const char* path : {"/fonts/poppins-latin-500-normal.woff", "/fonts/roboto-latin-400-normal.woff2",
                           "/fonts/poppins-../../../../index.html", "/fonts/poppins-x/../../index.woff2",
                           "/fonts/poppins-%2e%2e%2f%2e%2e%2f%2e%2e%2f%2e%2e%2fweb.woff2"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(r.response(http::verb::get, path).result_int(), 404);
  }
}

// Input is accepted on two grounds, where it comes from and what it says: a wrong origin or
// content type gives 403, a body that names no known input gives 400.
TEST(WebRoutes, InputMustBeJsonFromThisPage) {
  Routes r;
  const std::string tap = R"({"type":"tap","id":"n3"})";
  struct Case {
    const char* origin;
    const char* contentType;
    std::string body;
    int status;
    const char* note;
  };
  // The second row also shows that a charset parameter after application/json does not spoil the
  // match.
  const Case cases[] = {
      {"http://127.0.0.1:8080", "application/json", tap, 204, "the page"},
      {"", "application/json; charset=utf-8", tap, 204, "no Origin (not a browser's cross-site request)"},
      {"http://evil.example", "application/json", tap, 403, "another web site"},
      {"http://127.0.0.1:8080", "text/plain", tap, 403, "a form-like content type"},
      {"http://127.0.0.1:8080", "application/json", R"({"type":"teleport"})", 400, "an unknown input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::vector<std::pair<http::field, std::string>> headers{{http::field::content_type, c.contentType}};
    // An empty origin in the table means that the header is left out, not that it is sent empty.
    if (*c.origin) headers.emplace_back(http::field::origin, c.origin);
    EXPECT_EQ(r.response(http::verb::post, "/input", "", headers, c.body).result_int(), c.status);
  }
  // ASSERT, not EXPECT, because the next line indexes the vector and must not run when it is
  // empty. Two is the number of rows with status 204.
  ASSERT_EQ(r.inputs.size(), 2u) << "only the accepted taps reach the App";
  EXPECT_EQ(std::get<host_input::Tap>(r.inputs[0]).elementId, "n3");
}

TEST(WebRoutes, ThePanelsRequestsReachTheirHandlersOnlyFromThisPageAndWellFormed) {
  Routes r;
  HttpResponse info = r.response(http::verb::get, "/host");
  // The exact text fixes both the key order and the order of the routes, which is the order the
  // fixture gave them in.
  EXPECT_EQ(info.body(), R"({"flavour":"production","routes":["/splash-screen-view","/home-screen"]})");

  struct Case {
    const char* target;
    const char* contentType;
    const char* origin;
    std::string body;
    int status;
    const char* call;  // what reached the handler ("" for nothing)
  };
  const std::string page = "http://127.0.0.1:8080";
  // Where a row is refused with 400, the body breaks one rule: an id below zero, an answer that is
  // not an object, an empty or non-string uri, a string where a number or boolean belongs. The
  // doubled backslashes put JSON escapes in the body, so the decoded uri holds a newline or a NUL.
  // An upload's name arrives percent-decoded, Time%20table.png as Time table.png. For the clock, 0
  // is refused, and so is 31622401 seconds, which is 366 days and one second.
  const Case cases[] = {
      {"/prompt", "application/json", "", R"({"id":3,"answer":{"status":"granted"}})", 204,
       R"(answer 3 {"status":"granted"})"},
      {"/prompt", "application/json", "", R"({"id":3,"answer":"yes"})", 400, ""},
      {"/prompt", "application/json", "", R"({"id":-1,"answer":{}})", 400, ""},
      {"/link", "application/json", "", R"({"uri":"pnrprod://open?type=password_reset&token=t"})", 204,
       "link pnrprod://open?type=password_reset&token=t"},
      {"/link", "application/json", "", R"({"uri":""})", 400, ""},
      {"/link", "application/json", "", "{\"uri\":\"https://a/\\nb\"}", 400, ""},
      {"/link", "application/json", "http://evil.example", R"({"uri":"https://plannora.app/parents"})", 403, ""},
      {"/link", "text/plain", "", R"({"uri":"https://plannora.app/parents"})", 403, ""},
      {"/widget-intent", "application/json", "", R"({"uri":"plnr://widget/complete-task?id=7"})", 202,
       "intent plnr://widget/complete-task?id=7"},
      {"/widget-intent", "application/json", "", R"({"uri":"plnr://widget/busy"})", 429, "intent plnr://widget/busy"},
      {"/widget-intent", "application/json", "", "{\"uri\":\"plnr://widget/a\\u0000b\"}", 400, ""},
      {"/widget-intent", "application/json", "", R"({"uri":7})", 400, ""},
      {"/widget-intent", "application/json", "http://evil.example", R"({"uri":"plnr://widget/x"})", 403, ""},
      {"/device", "application/json", "", R"({"online":false})", 204, "offline"},
      {"/device", "application/json", "", R"({"online":"no"})", 400, ""},
      {"/upload?name=Time%20table.png", "application/octet-stream", "", "PNG", 200, "upload Time table.png PNG"},
      {"/upload?name=a.png", "multipart/form-data", "", "PNG", 403, ""},
      {"/upload?name=a.png", "application/octet-stream", "http://evil.example", "PNG", 403, ""},
      {"/nowhere", "application/json", "", "{}", 404, ""},
      {"/__test/advance-clock", "application/json", "", R"({"seconds":15})", 204, "advance 15"},
      {"/__test/advance-clock", "application/json", "", R"({"seconds":0})", 400, ""},
      {"/__test/advance-clock", "application/json", "", R"({"seconds":"15"})", 400, ""},
      {"/__test/advance-clock", "application/json", "", R"({"seconds":31622401})", 400, ""},
      {"/__test/advance-clock", "application/json", "http://evil.example", R"({"seconds":15})", 403, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + c.body);
    // The fixture is shared by all rows, so calls from the row before must go first or the
    // comparison below would see them.
    r.panelCalls.clear();
    std::vector<std::pair<http::field, std::string>> headers{{http::field::content_type, c.contentType}};
    if (*c.origin) headers.emplace_back(http::field::origin, c.origin);
    HttpResponse res = r.response(http::verb::post, c.target, "", headers, c.body);
    EXPECT_EQ(res.result_int(), c.status) << res.body();
    // Compares the whole list, so a handler that ran twice, or one that ran for a refused request,
    // fails the row.
    EXPECT_EQ(r.panelCalls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  // The limit is looked up by the full target, so the query must not keep /upload from being
  // recognised.
  EXPECT_EQ(WebRoutes::bodyLimitFor("/upload?name=a.png"), WebRoutes::kMaxUploadBytes);
  EXPECT_EQ(WebRoutes::bodyLimitFor("/input"), WebRoutes::kMaxInputBytes);
}

// The reply is plain text from the panel's handler, wrapped by the route into a JSON object.
// no-store keeps a browser from showing an earlier reply again.
TEST(WebRoutes, TheVoiceShortcutsReplyIsReadFresh) {
  Routes r;
  HttpResponse res = r.response(http::verb::get, "/voice-reply");
  EXPECT_EQ(res.result_int(), 200);
  EXPECT_EQ(res.body(), R"({"reply":"Done! Added Essay."})");
  EXPECT_EQ(res[http::field::cache_control], "no-store");
}

// Builds its own WebRoutes because the fixture always fills in advanceClock. The request matches
// the one answered with 204 in the panel test, so the 404 can only come from the empty panel: the
// route behaves as if it did not exist.
TEST(WebRoutes, TheClockHookIsThereOnlyWhenTheHostHasItsTestHooks) {
  TempDataDir temp;
  ScreenFeed feed;
  WebRoutes routes{WebRoutes::Folders{.web = temp.path()}, feed, [](HostInput) {}, PagePanel{}};
  routes.setPort(kPort);
  HttpRequest req{http::verb::post, "/__test/advance-clock", 11};
  req.set(http::field::host, "127.0.0.1:" + std::to_string(kPort));
  req.set(http::field::content_type, "application/json");
  req.body() = R"({"seconds":15})";
  req.prepare_payload();
  auto answer = routes.answer(req);
  ASSERT_TRUE(std::holds_alternative<HttpResponse>(answer));
  EXPECT_EQ(std::get<HttpResponse>(answer).result_int(), 404);
}

// The route does not fetch anything itself; it returns the address for its caller to load.
TEST(WebRoutes, ANetworkPictureIsHandedToTheImageLoaderWithItsAddressDecoded) {
  Routes r;
  auto answer = r.answer(http::verb::get, "/network-image?url=http://127.0.0.1:8081/uploads/a%2520b.png?size=2%26x=1");
  ASSERT_TRUE(std::holds_alternative<WebRoutes::FetchNetworkImage>(answer));
  // The value is decoded exactly once: %2520 becomes %20 and %26 becomes &. Decoding twice would
  // turn %20 into a space and change which file is asked for.
  EXPECT_EQ(std::get<WebRoutes::FetchNetworkImage>(answer).url, "http://127.0.0.1:8081/uploads/a%20b.png?size=2&x=1");
  EXPECT_EQ(r.response(http::verb::get, "/network-image").result_int(), 400);
  EXPECT_EQ(r.response(http::verb::get, "/network-image?url=http://x/", "evil.example:8080").result_int(), 403)
      << "another site's page cannot use the host as its fetcher";
}

// Publishing a panel counts as a change like a new screen does, so the panel takes version 1 and
// the screen version 2. The panel goes in as a JSON object, not as a quoted string; with none
// published the key is absent, as the earlier screen test shows.
TEST(WebRoutes, TheScreenCarriesThePanelOnceOneWasPublished) {
  Routes r;
  r.feed.publishPanel(R"({"online":true,"prompts":[]})");
  r.feed.publish(ScreenUpdate{.html = "<div>Hi</div>"});
  EXPECT_EQ(r.response(http::verb::get, "/screen").body(),
            R"({"version":2,"html":"<div>Hi</div>","panel":{"online":true,"prompts":[]}})");
}

}  // namespace
}  // namespace web_routes_test
}  // namespace plannora::host

namespace plannora::host {
namespace web_routes_test {
namespace {

TEST(WebRoutes, ServesTheHomeScreensWidgets) {
  Routes r;
  // Written after the fixture has built its routes, so the page's files have to be found at
  // request time.
  std::ofstream(r.temp.path() / "web/home_widgets.js") << "// widgets";
  HttpResponse widgets = r.response(http::verb::get, "/widgets");
  EXPECT_EQ(widgets.result_int(), 200);
  // The handler's JSON is passed on as it stands, without a wrapper like the one the voice reply
  // gets.
  EXPECT_EQ(widgets.body(), R"({"generation":3,"widgets":[]})");
  EXPECT_EQ(widgets[http::field::cache_control], "no-store");
  EXPECT_EQ(r.response(http::verb::get, "/home_widgets.js").body(), "// widgets");
}

// The page asks for short, fixed /vendor names while the files lie deep in their packages under
// other names; this pins that mapping.
TEST(WebRoutes, ServesTheCelebrationPlayersAsModules) {
  Routes r;
  const fs::path lottie = r.temp.path() / "web/node_modules/lottie-web/build/player/esm";
  const fs::path confetti = r.temp.path() / "web/node_modules/canvas-confetti/dist";
  fs::create_directories(lottie);
  fs::create_directories(confetti);
  std::ofstream(lottie / "lottie_light.min.js") << "export default {}";
  std::ofstream(confetti / "confetti.module.mjs") << "export default function confetti() {}";
  std::ofstream(r.temp.path() / "web/celebrations.js") << "import '/vendor/confetti.esm.js';";
  struct Row {
    const char *path, *body;
  };
  for (const Row& row : {Row{"/vendor/lottie.esm.js", "export default {}"},
                         Row{"/vendor/confetti.esm.js", "export default function confetti() {}"},
                         Row{"/celebrations.js", "import '/vendor/confetti.esm.js';"}}) {
    SCOPED_TRACE(row.path);
    HttpResponse res = r.response(http::verb::get, row.path);
    EXPECT_EQ(res.result_int(), 200);
    EXPECT_EQ(res.body(), row.body);
    // Browsers refuse to run a module script that is not served with a JavaScript type, so the
    // .mjs file needs the same type as the .js files.
    EXPECT_EQ(res[http::field::content_type], "text/javascript; charset=utf-8");
  }
  // The same address was served a moment ago, so the 404 also shows that the content is not kept
  // in memory once the file is gone.
  fs::remove(confetti / "confetti.module.mjs");
  EXPECT_EQ(r.response(http::verb::get, "/vendor/confetti.esm.js").result_int(), 404);
}

}  // namespace
}  // namespace web_routes_test
}  // namespace plannora::host
