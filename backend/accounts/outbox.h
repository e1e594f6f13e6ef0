#pragma once
// Outbox: where the stand-in "sends" e-mail. Mails land in a table that only the test hooks
// read; with test hooks on, each mail is also printed to the console so a developer can
// finish a sign-up by hand. Mails never appear in an API response.
#include "backend/store/database.h"

#include <boost/json.hpp>

#include <string>

namespace plannora {

class Outbox {
 public:
  Outbox(Database& db, bool echoToConsole) : db_(db), echo_(echoToConsole) {}
  void send(const std::string& to, const std::string& subject, const std::string& body, const std::string& code);
  boost::json::array mailsTo(const std::string& email) const;  // oldest first

 private:
  Database& db_;
  bool echo_;
};

}  // namespace plannora
