// The study assistant: POST /chat/message answers from the rules of chat_rules.h.
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/chat_rules.h"
#include "backend/json_body.h"
#include "backend/secrets.h"
#include "backend/student_lists.h"

namespace plannora {

namespace {

constexpr std::size_t kMaxMessage = 2000;

// An empty string counts as blank too, so "" and "   " are refused by the same check in the route.
bool blank(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

// The handler keeps s by reference and runs on later requests, so the services must outlive the
// router.
void registerChatRoutes(Router& r, BackendServices& s) {
  r.post("/chat/message", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string message = requireString(body, "message", kMaxMessage);
    if (blank(message)) throw badRequest("\"message\" must not be empty");
    std::string conversation = optString(body, "conversation_id", 64).value_or("");
    // A missing or empty id starts a new conversation; a given one is echoed in the reply.
    if (conversation.empty()) conversation = newId();
    const std::string suggested = optString(body, "subject_id", 64).value_or("");

    // Only the caller's own subjects are passed in, so neither a name in the sentence nor the
    // suggested id can select another user's subject.
    ChatRuleAnswer answer = answerFromRules(message, ctx.localNow(), subjectsOf(s.db, ctx.userId), suggested);
    boost::json::array actions;
    if (answer.task) {
      boost::json::object payload{{"entity_type", "TASK"}, {"title", answer.task->title}};
      // Both subject keys are added together; without a match the payload lacks them instead of
      // carrying an empty id.
      if (!answer.task->subjectId.empty()) {
        payload["subject_id"] = answer.task->subjectId;
        payload["subject_name"] = answer.task->subjectName;
      }
      if (answer.task->due) payload["start_time"] = answer.task->due->toIso();
      // The action is only a proposal: the handler returns it as pending and creates no task
      // itself.
      actions.push_back(boost::json::object{
          {"id", newId()}, {"type", "create_study_task"}, {"payload", std::move(payload)}, {"status", "pending"}});
    }
    boost::json::object reply{{"id", newId()},
                              {"role", "assistant"},
                              {"content", std::move(answer.content)},
                              {"created_at", utcIso(ctx.nowMicros)},
                              {"suggested_actions", std::move(actions)},
                              {"outcome", nullptr},
                              {"conversation_id", conversation},
                              {"rule_based", true}};
    return Reply{200, std::move(reply), "Success"};
  });
}

}  // namespace plannora
