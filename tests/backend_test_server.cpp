#include "backend_test_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace plannora::testing {

BackendProcess::BackendProcess(const std::string& extraArgs) {
  const char* buildDir = std::getenv("PLANNORA_BUILD_DIR");
  const std::string binary = std::string(buildDir ? buildDir : ".") + "/backend/plannora-backend";
  char pattern[] = "/tmp/plannora-backend-test-XXXXXX";
  dir_ = mkdtemp(pattern);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test that dies takes its server with it
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::string command = "exec '" + binary + "' --port 0 --db '" + dir_ + "/test.db' --test-hooks " + extraArgs;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char line[512];
  while (std::fgets(line, sizeof line, out)) {
    int port = 0;
    startupOutput_ += line;
    if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) == 1) {
      port_ = port;
      break;
    }
  }
  if (port_ == 0) throw std::runtime_error("backend did not start: " + binary);
  // Keep draining the child's output so it never blocks on a full pipe.
  std::thread([out] {
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
    }
    std::fclose(out);
  }).detach();
}

int BackendProcess::stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

BackendProcess::~BackendProcess() {
  stop(SIGTERM);
  std::system(("rm -rf '" + dir_ + "'").c_str());
}

std::unique_ptr<httplib::Client> BackendProcess::client() const {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
  c->set_read_timeout(30, 0);
  return c;
}

JsonReply BackendProcess::call(const std::string& method, const std::string& path, const std::string& body,
                               const std::string& token, const std::string& zone) const {
  auto c = client();
  httplib::Headers headers{{"X-Platform", "ios"}, {"Accept-Language", "en"}};
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  if (!zone.empty()) headers.emplace("Time-Zone", zone);
  auto res = method == "GET"     ? c->Get(path.c_str(), headers)
             : method == "POST"  ? c->Post(path.c_str(), headers, body, "application/json")
             : method == "PATCH" ? c->Patch(path.c_str(), headers, body, "application/json")
                                 : c->Delete(path.c_str(), headers, body, "application/json");
  if (!res) throw std::runtime_error("request failed: " + method + " " + path);
  JsonReply reply;
  reply.status = res->status;
  reply.body = boost::json::parse(res->body);
  return reply;
}

std::pair<std::string, std::string> BackendProcess::signUp(const std::string& email, const std::string& password,
                                                          const std::string& role) const {
  auto signup = send("POST", "/auth/signup",
                     boost::json::value{{"type", "email"}, {"first_name", "Test"}, {"last_name", ""},
                                        {"email", email}, {"password", password}, {"role", role}});
  EXPECT_EQ(signup.status, 200) << boost::json::serialize(signup.body);
  auto mails = call("GET", "/__test/outbox?email=" + email);
  const auto& list = mails.data().as_array();
  if (list.empty()) throw std::runtime_error("no mail for " + email);
  const std::string code(list.back().as_object().at("code").as_string());
  auto verified = send("POST", "/auth/verify-otp/email", boost::json::value{{"otp", code}, {"email", email}});
  EXPECT_EQ(verified.status, 200);
  const auto& d = verified.data().as_object();
  return {std::string(d.at("accessToken").as_string()), std::string(d.at("refreshToken").as_string())};
}

void BackendProcess::setClock(const std::string& iso) const {
  auto r = send("POST", "/__test/clock", boost::json::value{{"now", iso}});
  EXPECT_EQ(r.status, 200);
}

}  // namespace plannora::testing
