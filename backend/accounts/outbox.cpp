/*
 * Stores each outgoing mail as a table row and reads the rows back by recipient. Both directions
 * normalise the address, so a lookup finds the mail however the address was typed.
 */
#include "backend/accounts/outbox.h"

#include "backend/store/account_store.h"

#include <cstdio>

namespace plannora {

void Outbox::send(const std::string& to, const std::string& subject, const std::string& body,
                  const std::string& code) {
  db_.exec("INSERT INTO outbox(to_addr, subject, body, code) VALUES (?,?,?,?)",
           {normaliseEmail(to), subject, body, code});
  if (echo_) {
    std::printf("[outbox] to %s: %s — %s\n", normaliseEmail(to).c_str(), subject.c_str(), body.c_str());
    // Shows the line at once even when stdout is a pipe, which would otherwise hold it in a
    // buffer.
    std::fflush(stdout);
  }
}

boost::json::array Outbox::mailsTo(const std::string& email) const {
  boost::json::array out;
  // Ordering by id gives the order of sending.
  for (const auto& row : db_.query("SELECT to_addr, subject, body, code FROM outbox WHERE to_addr = ? ORDER BY id",
                                   {normaliseEmail(email)})) {
    out.push_back(boost::json::object{{"to", row.text(0)}, {"subject", row.text(1)},
                                      {"body", row.text(2)}, {"code", row.text(3)}});
  }
  return out;
}

}  // namespace plannora
