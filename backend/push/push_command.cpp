/*
 * Turns the command's words into one JSON POST to a running backend, and the answer into an exit
 * code with text for either output stream. parse runs first, so a usage error ends with 2 before a
 * connection is opened. After that the checks go from no answer, to a missing route, to another
 * refusal, to success. Nothing is printed here: the caller gets a PushCommandRun and writes it
 * out.
 */
#include "backend/push/push_command.h"

#include <httplib.h>

#include <boost/json.hpp>

#include <optional>

namespace plannora {

namespace {

constexpr const char* kDefaultBackend = "http://127.0.0.1:8081";

// An empty optional means the option was not given and its key is left out of the request;
// `--title ""` is still sent, as an empty text.
struct PushCommandOptions {
  std::string backend = kDefaultBackend;
  std::string email;
  std::optional<std::string> title;
  std::optional<std::string> body;
  boost::json::object data;
  bool help = false;
};

// Reads the words in pairs, option then value, with --help the only option that stands alone. The
// word after an option is its value whatever it looks like: "--title --body" gives the title
// "--body". On failure `error` is filled and nullopt returned.
std::optional<PushCommandOptions> parse(const std::vector<std::string>& args, std::string& error) {
  PushCommandOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      o.help = true;
      continue;
    }
    // Checked before the option's name is, so a last word "--to" is reported as needing a value
    // and a last word "x" as unknown.
    if (i + 1 >= args.size()) {
      error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (a == "--backend") {
      if (value.rfind("http://", 0) != 0) {
        error = "--backend must be an http:// address";
        return std::nullopt;
      }
      o.backend = value;
    } else if (a == "--email") {
      o.email = value;
    } else if (a == "--title") {
      o.title = value;
    } else if (a == "--body") {
      o.body = value;
    } else if (a == "--data") {
      const auto equals = value.find('=');
      // The first "=" splits the pair: "k=a=b" gives key "k" and value "a=b", and "k=" an empty
      // value. Only an empty key is refused. A repeated key keeps its last value.
      if (equals == std::string::npos || equals == 0) {
        error = "--data takes KEY=VALUE";
        return std::nullopt;
      }
      o.data[value.substr(0, equals)] = value.substr(equals + 1);
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  // Waits until all words are read, so the options may come in any order. --help lifts the need
  // for an e-mail, but not the errors found above.
  if (!o.help && o.email.empty()) {
    error = "--email is required";
    return std::nullopt;
  }
  return o;
}

// The "message" of the server's answer, or the body as it stands.
std::string serverMessage(const std::string& body) {
  // With an error_code, parse reports a body that is not JSON instead of throwing, and the raw
  // body is returned.
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(body, ec);
  if (!ec && parsed.is_object()) {
    if (const auto* message = parsed.as_object().if_contains("message"); message && message->is_string()) {
      return std::string(message->as_string());
    }
  }
  return body;
}

}  // namespace

const char* pushCommandUsage() {
  return "usage: plannora-backend push --email EMAIL [--title TEXT] [--body TEXT] [--data KEY=VALUE]...\n"
         "                             [--backend URL]\n"
         "  sends a push message to the user's registered device through a running backend\n"
         "  (started with --test-hooks)\n"
         "  --backend URL   the running backend (default http://127.0.0.1:8081)\n"
         "  --data K=V      a text value of the message's data; may be repeated\n";
}

PushCommandRun runPushCommand(const std::vector<std::string>& args) {
  std::string error;
  auto options = parse(args, error);
  if (!options) return {2, "", "plannora-backend push: " + error + "\n" + pushCommandUsage()};
  if (options->help) return {0, pushCommandUsage(), ""};

  boost::json::object request{{"email", options->email}, {"data", options->data}};
  if (options->title) request["title"] = *options->title;
  if (options->body) request["body"] = *options->body;

  httplib::Client client(options->backend);
  // Both timeouts are in seconds; they keep the blocking call from hanging on a silent server.
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  auto answer = client.Post("/__test/push", boost::json::serialize(request), "application/json");
  if (!answer) {
    return {1, "", "plannora-backend push: cannot reach " + options->backend + " (" + httplib::to_string(answer.error()) +
                       ")\n"};
  }
  // Without its test hooks the server has no such route at all (its plain "Not found"); a user
  // it does not know is a 404 of the route, with its own message.
  if (answer->status == 404 && serverMessage(answer->body) == "Not found") {
    return {1, "", "plannora-backend push: " + options->backend + " takes no pushes: start it with --test-hooks\n"};
  }
  if (answer->status != 200) {
    return {1, "", "plannora-backend push: refused (" + std::to_string(answer->status) + "): " +
                       serverMessage(answer->body) + "\n"};
  }
  // The status alone decides success: if the answer carries no text "message_id", the id stays
  // empty and the exit code is still 0.
  std::string id;
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(answer->body, ec);
  if (!ec && parsed.is_object()) {
    if (const auto* data = parsed.as_object().if_contains("data"); data && data->is_object()) {
      if (const auto* given = data->as_object().if_contains("message_id"); given && given->is_string()) {
        id = std::string(given->as_string());
      }
    }
  }
  return {0, "sent message " + id + " to " + options->email + "\n", ""};
}

}  // namespace plannora
