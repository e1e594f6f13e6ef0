/*
 * Issues a code and a link token for the same address, purpose and account and sends both in one
 * mail, so the user can type the one or open the other.
 */
#include "backend/accounts/code_mail.h"

#include "backend/backend_services.h"

namespace plannora {

void mailCodeAndLink(BackendServices& s, const std::string& to, const std::string& subject, const std::string& purpose,
                     const std::string& linkType, const std::string& userId) {
  const std::string code = s.accounts.issueCode(to, purpose, userId);
  const std::string link = "pnrprod://open?type=" + linkType + "&token=" + s.accounts.issueLink(to, purpose, userId);
  s.outbox.send(to, subject, "Your Plannora code is " + code + ". It expires in 15 minutes. Or open " + link, code);
}

}  // namespace plannora
