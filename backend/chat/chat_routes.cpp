// The study assistant: conversations kept per user, replies from the rules of chat_rules.h.
//
//   POST /chat/message {"message", "conversation_id"?, "mode"?, "timezone"?, "subject_id"?}
//        -> {"conversation_id", "assistant_message", "suggested_actions", "outcome",
//            "model_used": "rules", "latency_ms"}
//   GET  /chat/conversation                       the latest conversation (empty when none)
//   GET  /chat/conversation?op=list               {"conversations": [{id, title, last_message_at}]}
//   GET  /chat/conversation?op=get&conversation_id=...     {"conversation_id", "messages"}
//   GET  /chat/conversation?op=delete&conversation_id=...  removes it (404 when not the caller's)
// The assistant never changes the planner itself: its actions are proposals the app carries out
// through the ordinary planner requests once the student accepts them.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/chat/chat_rules.h"
#include "backend/http/json_body.h"
#include "backend/accounts/secrets.h"
#include "backend/schedule/student_lists.h"

namespace plannora {

namespace {

constexpr std::size_t kMaxMessage = 2000;
// Counted in bytes, before the ellipsis that titleOf adds, so a cut title can be a little longer
// than this.
constexpr std::size_t kTitleLength = 40;

bool blank(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// The conversation's title: the first message, cut at a word boundary.
std::string titleOf(const std::string& message) {
  std::string title = message.substr(0, message.find('\n'));
  if (title.size() <= kTitleLength) return title;
  title = title.substr(0, kTitleLength);
  // The cut moves back to a space only when that space lies past byte 20, so a long word near the
  // start can't shrink the title to a stub. A last space at 38 gives 38 bytes; one at 5 leaves the
  // 40.
  if (const auto space = title.rfind(' '); space != std::string::npos && space > kTitleLength / 2) title.resize(space);
  // Never end inside a multi-byte character.
  while (!title.empty() && (static_cast<unsigned char>(title.back()) & 0xC0) == 0x80) title.pop_back();
  // The loop has taken off the continuation bytes, so a lead byte now at the end has lost its
  // character. For a cut ending in "é" (C3 A9), the loop drops A9 and this line drops C3.
  if (!title.empty() && static_cast<unsigned char>(title.back()) >= 0xC0) title.pop_back();
  return title + "…";
}

// Reads up to 500 open tasks, earliest first, for the rules to match by title and to list by due
// time. `ctx.timeZone` is the zone the start times are read in, so the caller must pass the same
// context it takes `now` from.
std::vector<ChatRuleTask> openTasksOf(BackendServices& s, const RequestContext& ctx) {
  std::vector<ChatRuleTask> tasks;
  const auto rows = s.db.query(
      "SELECT o.id, o.schedule_id, s.json, o.meta_json, o.start_time FROM occurrences o "
      "JOIN schedules s ON s.id = o.schedule_id "
      "WHERE o.user_id = ? AND o.entity_type = 'TASK' AND o.deleted = 0 AND o.completed = 0 "
      "ORDER BY o.start_time LIMIT 500",
      {ctx.userId});
  for (const auto& row : rows) {
    std::string title;
    // Column 3 is the occurrence's own JSON and column 2 its schedule's, so a title set on the
    // occurrence wins and the schedule's only fills a gap.
    for (const std::size_t column : {std::size_t{3}, std::size_t{2}}) {
      if (!title.empty() || row.isNull(column)) continue;
      boost::system::error_code ec;
      const boost::json::value doc = boost::json::parse(row.text(column), ec);
      if (ec || !doc.is_object()) continue;
      const boost::json::object* meta = &doc.as_object();
      // The title may sit under "meta_data" or at the top level. `meta` points into `doc`, so the
      // title is copied out before `doc` ends with this pass of the loop.
      if (const auto* m = meta->if_contains("meta_data"); m && m->is_object()) meta = &m->as_object();
      if (const auto* t = meta->if_contains("title"); t && t->is_string()) title = std::string(t->as_string());
    }
    if (title.empty()) continue;
    tasks.push_back({.occurrenceId = row.text(0),
                     .scheduleId = row.text(1),
                     .title = std::move(title),
                     .start = parseLocalDateTime(row.text(4), ctx.timeZone)});
  }
  return tasks;
}

// Reads columns by position: the SELECT in historyOf must keep the order id, role, content,
// created_at, actions_json, outcome.
boost::json::object messageJson(const SqlRow& row) {
  boost::system::error_code ec;
  boost::json::value actions = boost::json::parse(row.text(4), ec);
  if (ec || !actions.is_array()) actions = boost::json::array{};
  boost::json::object message{{"id", row.text(0)},
                              {"role", row.text(1)},
                              {"content", row.text(2)},
                              {"created_at", utcIso(row.integer(3))},
                              {"suggested_actions", std::move(actions)}};
  message["outcome"] = row.isNull(5) ? boost::json::value(nullptr) : boost::json::value(row.text(5));
  return message;
}

// An unknown conversation gives an empty message list rather than an error, so op=get checks
// ownsConversation first to answer 404.
boost::json::object historyOf(BackendServices& s, const std::string& userId, const std::string& conversationId) {
  boost::json::array messages;
  for (const auto& row : s.db.query("SELECT id, role, content, created_at, actions_json, outcome FROM chat_messages "
                                    "WHERE conversation_id = ? AND user_id = ? ORDER BY seq",
                                    {conversationId, userId}))
    messages.push_back(messageJson(row));
  return {{"conversation_id", conversationId}, {"messages", std::move(messages)}};
}

// False both for an id that doesn't exist and for one of another user, so callers answer 404 in
// either case and don't reveal which it was.
bool ownsConversation(BackendServices& s, const std::string& userId, const std::string& id) {
  return s.db.queryOne("SELECT 1 FROM chat_conversations WHERE id = ? AND user_id = ?", {id, userId}).has_value();
}

std::string requiredConversationId(const httplib::Request& req) {
  // httplib gives an empty string for an absent parameter, so a missing and an empty id are
  // refused alike.
  const std::string id = req.get_param_value("conversation_id");
  if (id.empty() || id.size() > 64) throw badRequest("\"conversation_id\" is required");
  return id;
}

}  // namespace

// The handlers run long after this returns and hold `s` by reference, so the services must outlive
// the router.
void registerChatRoutes(Router& r, BackendServices& s) {
  r.post("/chat/message", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string message = requireString(body, "message", kMaxMessage);
    if (blank(message)) throw badRequest("\"message\" must not be empty");
    std::string conversation = optString(body, "conversation_id", 64).value_or("");
    if (!conversation.empty() && !ownsConversation(s, ctx.userId, conversation))
      throw notFound("Conversation not found");
    const std::string suggested = optString(body, "subject_id", 64).value_or("");
    // The sender's own zone, when it names one this server knows, decides what "today" is.
    const std::string zone = optString(body, "timezone", 64).value_or("");
    // The zone is changed on a copy, which both `now` and the tasks' start times are then taken
    // from. An unknown zone name is no error: the zone already in the context stays.
    RequestContext local = ctx;
    if (!zone.empty() && isKnownTimeZone(zone)) local.timeZone = zone;

    ChatRuleContext rules{.now = local.localNow(),
                          .subjects = subjectsOf(s.db, ctx.userId),
                          .openTasks = openTasksOf(s, local),
                          .suggestedSubjectId = suggested};
    ChatRuleAnswer answer = answerFromRules(message, rules);
    boost::json::array actions;
    // Ids are given here, once, because the same array is stored with the message and returned to
    // the app. The payloads are moved out, so `answer.actions` is spent after this loop.
    for (auto& proposal : answer.actions)
      actions.push_back(boost::json::object{{"id", newId()},
                                            {"type", proposal.type},
                                            {"payload", std::move(proposal.payload)},
                                            {"status", "pending"}});

    // The conversation row and both messages go in one transaction, so a failure can't leave a
    // question without its reply or a conversation without messages. The lambda also sets
    // `conversation` for a new one, which the reply below returns.
    s.db.transaction([&] {
      if (conversation.empty()) {
        conversation = newId();
        s.db.exec("INSERT INTO chat_conversations (id, user_id, title, created_at, last_message_at) VALUES (?, ?, ?, ?, ?)",
                  {conversation, ctx.userId, titleOf(message), ctx.nowMicros, ctx.nowMicros});
      } else {
        s.db.exec("UPDATE chat_conversations SET last_message_at = ? WHERE id = ? AND user_id = ?",
                  {ctx.nowMicros, conversation, ctx.userId});
      }
      // A new conversation has no rows, so COALESCE makes the last number 0 and the turn takes 1
      // and 2; the next turn takes 3 and 4. historyOf sorts by this number because both messages
      // of a turn share one created_at.
      const auto last = s.db.queryOne("SELECT COALESCE(MAX(seq), 0) FROM chat_messages WHERE conversation_id = ?",
                                      {conversation});
      const std::int64_t seq = last ? last->integer(0) : 0;
      const std::string noActions = "[]";
      s.db.exec("INSERT INTO chat_messages (id, conversation_id, user_id, seq, role, content, created_at, actions_json, "
                "outcome) VALUES (?, ?, ?, ?, 'user', ?, ?, ?, NULL)",
                {newId(), conversation, ctx.userId, seq + 1, message, ctx.nowMicros, noActions});
      // This must come before the reply is built, which moves `answer.content` and `actions` away.
      s.db.exec("INSERT INTO chat_messages (id, conversation_id, user_id, seq, role, content, created_at, actions_json, "
                "outcome) VALUES (?, ?, ?, ?, 'assistant', ?, ?, ?, ?)",
                {newId(), conversation, ctx.userId, seq + 2, answer.content, ctx.nowMicros,
                 boost::json::serialize(actions), answer.outcome});
    });

    boost::json::object reply{{"conversation_id", conversation},
                              {"assistant_message", std::move(answer.content)},
                              {"suggested_actions", std::move(actions)},
                              {"outcome", answer.outcome},
                              {"model_used", "rules"},
                              {"latency_ms", 0}};
    return Reply{200, std::move(reply), "Success"};
  });

  r.get("/chat/conversation", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string op = req.get_param_value("op");
    if (op.empty()) {
      const auto latest = s.db.queryOne(
          "SELECT id FROM chat_conversations WHERE user_id = ? ORDER BY last_message_at DESC, created_at DESC LIMIT 1",
          {ctx.userId});
      if (!latest) return Reply{200, boost::json::object{{"conversation_id", nullptr}, {"messages", boost::json::array{}}}};
      return Reply{200, historyOf(s, ctx.userId, latest->text(0))};
    }
    if (op == "list") {
      boost::json::array conversations;
      for (const auto& row : s.db.query("SELECT id, title, last_message_at FROM chat_conversations WHERE user_id = ? "
                                        "ORDER BY last_message_at DESC, created_at DESC LIMIT 200",
                                        {ctx.userId}))
        conversations.push_back(boost::json::object{
            {"id", row.text(0)}, {"title", row.text(1)}, {"last_message_at", utcIso(row.integer(2))}});
      return Reply{200, boost::json::object{{"conversations", std::move(conversations)}}};
    }
    if (op == "get") {
      const std::string id = requiredConversationId(req);
      if (!ownsConversation(s, ctx.userId, id)) throw notFound("Conversation not found");
      return Reply{200, historyOf(s, ctx.userId, id)};
    }
    if (op == "delete") {
      const std::string id = requiredConversationId(req);
      bool removed = false;
      s.db.transaction([&] {
        // Both statements filter on the user, so another user's id deletes nothing. The count from
        // the second one decides between success and 404.
        s.db.exec("DELETE FROM chat_messages WHERE conversation_id = ? AND user_id = ?", {id, ctx.userId});
        removed = s.db.exec("DELETE FROM chat_conversations WHERE id = ? AND user_id = ?", {id, ctx.userId}) > 0;
      });
      if (!removed) throw notFound("Conversation not found");
      return Reply{200, boost::json::object{{"deleted", true}}, "Conversation deleted"};
    }
    throw badRequest("Unknown \"op\"");
  });
}

}  // namespace plannora
