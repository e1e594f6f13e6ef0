/*
 * Runs an httplib server on its own thread and funnels the requests of five HTTP methods into one
 * handler. The handler turns each request into a record, appends it to a shared list and replies
 * with what the current answer function returns. The mutex guards that list and the answer
 * function, since the server's threads write while the test's thread reads or replaces them. The
 * query methods work on the list under the same lock and return copies.
 */
#include "lib/network/recording_server_testing.h"

#include <stdexcept>

namespace plannora::testing {

namespace {

std::string describeForm(const httplib::Request& request) {
  std::string out;
  for (const auto& [name, part] : request.files) {
    if (!out.empty()) out += "\n";
    // A part without a filename is a plain field and shown with its value; a file shows only its
    // size, as in "photo: a.png (image/png, 2048 bytes)".
    if (part.filename.empty()) {
      out += name + ": " + part.content;
    } else {
      out += name + ": " + part.filename + " (" + part.content_type + ", " + std::to_string(part.content.size()) +
             " bytes)";
    }
  }
  return out;
}

}  // namespace

RecordingServer::RecordingServer() {
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    handle(request, response);
  };
  const char* anyPath = R"(.*)";
  server_.Get(anyPath, handler);
  server_.Post(anyPath, handler);
  server_.Patch(anyPath, handler);
  server_.Put(anyPath, handler);
  server_.Delete(anyPath, handler);
  // One request per connection: stop() then never waits for an idle kept-alive connection.
  server_.set_keep_alive_max_count(1);
  // Binding happens here and not on the thread, so baseUrl() has the real port as soon as the
  // constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ < 0) throw std::runtime_error("recording server could not bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

RecordingServer::~RecordingServer() { stop(); }

void RecordingServer::stop() {
  server_.stop();
  // The joinable check lets the destructor call stop() again after a test already did.
  if (thread_.joinable()) thread_.join();
}

void RecordingServer::setAnswer(Answer answer) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

void RecordingServer::handle(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest recorded{.method = request.method, .authorization = request.get_header_value("Authorization")};
  const auto question = request.target.find('?');
  // Without "?" find gives npos and substr takes the whole target; "/a?b=1" splits into "/a" and
  // "b=1".
  recorded.path = request.target.substr(0, question);
  if (question != std::string::npos) recorded.query = request.target.substr(question + 1);
  recorded.body = request.is_multipart_form_data() ? describeForm(request) : request.body;

  Answer answer;
  {
    // The request is recorded before its reply goes out, so a client that has its answer finds it
    // in requests(). The answer function is copied and called after the lock is released, so it
    // may itself call requests() or setAnswer() without a deadlock.
    std::lock_guard lock(mutex_);
    requests_.push_back(recorded);
    answer = answer_;
  }
  const CannedReply reply = answer ? answer(recorded) : CannedReply{};
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

std::vector<RecordedRequest> RecordingServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int RecordingServer::count(std::string_view method, std::string_view path) const {
  return static_cast<int>(authorizations(method, path).size());
}

std::vector<std::string> RecordingServer::authorizations(std::string_view method, std::string_view path) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& r : requests_) {
    if (r.method == method && r.path == path) out.push_back(r.authorization);
  }
  return out;
}

}  // namespace plannora::testing
