/*
 * Holds the chat's state and changes it by copying state(), editing the copy and emitting it.
 * Public operations that need the repository hand a private coroutine to runOwned, which launches
 * it under this holder and waits for its end. After an await the state is read anew, so changes
 * made meanwhile survive. Messages that fail on the network are marked queued and sent again when
 * connectivity returns, or handed to ChatOutbox on close. Answers to proposed actions are also
 * kept in preferences and reapplied when a conversation is read.
 */
#include "lib/features/chat/chat_cubit.h"

#include <algorithm>
#include <regex>

#include "lib/features/chat/chat_outbox.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/services/storage_keys.h"
#include "lib/network/one_shot.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

// Shown as an assistant message when a send fails for a reason other than cancelling or the
// network; the failure's own text goes to state.error instead.
constexpr const char* kSendErrorText =
    "something went wrong on my end. nothing was changed in your planner — try again?";
constexpr const char* kPrimerText =
    "Hey! I’ll help you get your schedule set up. What’s your first class? You can say something like:\n"
    "“Biology on Tuesdays at 9am”";

// Sets `done` when its frame goes, however it ends (finished or dropped on close), so whoever
// waits for it is never left waiting.
struct SetOnExit {
  // Shared with the waiting runOwned, so the signal stays valid whichever of the two frames goes
  // first.
  std::shared_ptr<OneShot<bool>> done;
  ~SetOnExit() {
    if (done) done->set(true);
  }
};

void chatLog(std::string_view line) { log::debug("[chat] {}", line); }

// Removes one leading "Exception:" and trims what is left; the prefix counts only at the very
// start of the text.
std::string withoutExceptionPrefix(std::string text) {
  static constexpr std::string_view kPrefix = "Exception:";
  if (text.starts_with(kPrefix)) text.erase(0, kPrefix.size());
  return trimmedText(text);
}

// Cuts to `count` UTF-8 characters (never inside one).
std::string firstCharacters(const std::string& text, std::size_t count, bool* cut) {
  // The lead byte tells the character's length: "a" is 1 byte, "é" (0xC3) 2, "…" (0xE2) 3 and an
  // emoji (0xF0) 4. The text is expected to be UTF-8 and to start at a character boundary.
  std::size_t chars = 0, i = 0;
  while (i < text.size() && chars < count) {
    const auto c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  *cut = i < text.size();
  // A last character with missing bytes can carry i past the end, hence the min.
  return text.substr(0, std::min(i, text.size()));
}

std::int64_t nowMillis() { return DateTime::now().millisecondsSinceEpoch(); }


}  // namespace

// Peels the wrapping off an error and limits its length for the action card. "Exception:
// ServerFailure{message: Exception: no room}" loses the outer prefix, then the Failure wrapper,
// then the inner prefix, and reads "no room". Text with nothing left becomes the retry hint.
std::string readableChatError(const std::string& text) {
  std::string readable = withoutExceptionPrefix(text);
  // The dot does not match a line break, so a message of several lines keeps its wrapper.
  static const std::regex kFailure(R"(^\w*Failure\{message:\s*(.*)\}$)");
  std::smatch match;
  if (std::regex_match(readable, match, kFailure)) readable = withoutExceptionPrefix(match[1].str());
  if (readable.empty()) return "Couldn’t apply — tap to retry";
  bool cut = false;
  // Two limits are at work: up to 120 characters the text stays whole, beyond that it is cut to
  // 117 plus the ellipsis. A text of 121 characters thus comes out as 118, and one of 119 is not
  // shortened for the sake of two.
  std::string shortened = firstCharacters(readable, 117, &cut);
  bool longer = false;
  firstCharacters(readable, 120, &longer);
  return longer ? shortened + "…" : readable;
}

// Dependencies given in the options win; the service locator fills the gaps. Both may stay absent:
// without connectivity no listener is set and queued messages are not resent by this holder, and
// without preferences decisions are not remembered.
ChatCubit::ChatCubit(Options options) : Cubit(ChatState{}), o_(std::move(options)) {
  if (!o_.connectivity && sl().isRegistered<ConnectivityStatusNotifier>())
    o_.connectivity = sl().get<ConnectivityStatusNotifier>();
  if (!o_.preferences && sl().isRegistered<PreferencesStore>()) o_.preferences = sl().get<PreferencesStore>();
  if (o_.connectivity) connectivityListener_ = o_.connectivity->addListener([this] { onConnectivityChanged(); });
}

// Runs `work` under this holder while the caller waits on a separate signal. The caller's wait
// also ends when close drops the work, because SetOnExit fires as the launched frame is destroyed.
// After the launch this coroutine uses just its local signal and no member, so it can finish even
// if the holder has gone.
Task<void> ChatCubit::runOwned(std::string name, Task<void> work) {
  if (isClosed()) co_return;  // a closed holder starts nothing, so there is nothing to wait for
  auto done = std::make_shared<OneShot<bool>>();
  // The lambda has no captures and takes everything as parameters, which live in the coroutine's
  // frame. Captures would live in the temporary lambda object, gone before the work resumes.
  launch(std::move(name), [](Task<void> inner, std::shared_ptr<OneShot<bool>> signal) -> Task<void> {
    SetOnExit onExit{std::move(signal)};
    co_await std::move(inner);
  }(std::move(work), done));
  // The work may already have finished inside launch, and then there is nothing to wait for.
  if (!done->isSet()) {
    auto wait = done->wait();
    co_await std::move(wait);
  }
}

// ---- decisions remembered on this device --------------------------------------------------------

std::vector<ChatMessage> ChatCubit::hydrated(std::vector<ChatMessage> messages) const {
  // Gives the listed status to every action whose id is stored under the key; absent preferences
  // or an empty list change nothing.
  auto apply = [&](std::string_view key, const std::string& status) {
    if (!o_.preferences) return;
    const std::vector<std::string> ids = o_.preferences->getStringList(key).value_or(std::vector<std::string>{});
    if (ids.empty()) return;
    for (auto& message : messages)
      for (auto& a : message.suggestedActions)
        if (std::ranges::find(ids, a.id) != ids.end()) a = a.copyWith(std::nullopt, status);
  };
  // The dismissed list is applied second, so an id found in both ends up dismissed.
  apply(storage_keys::kChatAcceptedActionIds, "accepted");
  apply(storage_keys::kChatDismissedActionIds, "dismissed");
  return messages;
}

// Appends the id at the end, which keeps the stored list ordered from oldest to newest; the
// trimming below relies on that. An id already present is not added again. A failed write is
// logged and the decision still holds in the current state.
void ChatCubit::remember(std::string_view key, const std::string& id) {
  if (!o_.preferences) return;
  std::vector<std::string> ids = o_.preferences->getStringList(key).value_or(std::vector<std::string>{});
  if (std::ranges::find(ids, id) != ids.end()) return;
  ids.push_back(id);
  // Only the newest decisions are kept: the list would otherwise grow with every proposal ever
  // answered on this device. Older ones belong to conversations long scrolled past.
  if (ids.size() > kChatRememberedDecisions) ids.erase(ids.begin(), ids.end() - kChatRememberedDecisions);
  if (auto written = o_.preferences->setStringList(key, std::move(ids)); !written)
    chatLog("remember " + std::string(key) + " FAIL — " + written.error().message);
}

// ---- conversations -------------------------------------------------------------------------------

Task<void> ChatCubit::loadConversation() {
  auto run = runOwned("chat: load conversation", load());
  co_await std::move(run);
}

// Launched by this holder, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ChatCubit::load() {
  ChatState loading = state();
  loading.status = ChatStatus::loading;
  emit(std::move(loading));
  auto fetch = o_.repository->getConversation();
  Result<ConversationHistory> history = co_await std::move(fetch);
  // Copied after the await and not reused from `loading`, which may be out of date by now.
  ChatState next = state();
  next.status = ChatStatus::loaded;
  if (!history) {
    // No conversation yet (or none reachable) is an empty chat, not an error.
    next.messages.clear();
  } else {
    next.messages = hydrated(std::move(history->messages));
    next.conversationId = history->conversationId;
  }
  emit(std::move(next));
  // The list of conversations is fetched whether or not the history could be read.
  auto refresh = list();
  co_await std::move(refresh);
}

Task<void> ChatCubit::loadConversations() {
  auto run = runOwned("chat: list conversations", list());
  co_await std::move(run);
}

// Replaces the list on success. On failure the old list stays and the error is just logged, so the
// chat itself is not disturbed.
Task<void> ChatCubit::list() {
  auto fetch = o_.repository->listConversations();
  Result<std::vector<ConversationSummary>> conversations = co_await std::move(fetch);
  if (!conversations) {
    chatLog("list conversations FAIL — " + conversations.error().message());
    co_return;
  }
  ChatState next = state();
  next.conversations = std::move(*conversations);
  emit(std::move(next));
}

Task<void> ChatCubit::switchConversation(std::string id) {
  // Choosing the open conversation again costs no request and does not flash the loading state.
  if (state().conversationId == id) co_return;
  chatLog("switch conversation " + id);
  auto run = runOwned("chat: switch conversation", open(std::move(id)));
  co_await std::move(run);
}

// Loads one conversation by id. On failure the messages and the conversation id stay as they were
// and the state carries the error.
Task<void> ChatCubit::open(std::string id) {
  ChatState loading = state();
  loading.status = ChatStatus::loading;
  emit(std::move(loading));
  auto fetch = o_.repository->getConversationById(id);
  Result<ConversationHistory> history = co_await std::move(fetch);
  ChatState next = state();
  if (!history) {
    next.status = ChatStatus::error;
    next.error = history.error().message();
  } else {
    next.status = ChatStatus::loaded;
    next.messages = hydrated(std::move(history->messages));
    // The answer may leave out its id; the requested one then stands, so the next message still
    // goes to this conversation.
    next.conversationId = history->conversationId ? *history->conversationId : id;
  }
  emit(std::move(next));
}

void ChatCubit::newChat() {
  chatLog("new chat");
  // A fresh state with just the list carried over: messages, conversation id, error and typing
  // flag return to their defaults.
  emit(ChatState{.status = ChatStatus::loaded, .conversations = state().conversations});
}

Task<void> ChatCubit::deleteConversation(std::string id) {
  chatLog("delete conversation " + id);
  auto run = runOwned("chat: delete conversation", remove(std::move(id)));
  co_await std::move(run);
}

// The entry leaves the list only after the repository has confirmed the deletion; a failure leaves
// the state untouched.
Task<void> ChatCubit::remove(std::string id) {
  auto call = o_.repository->deleteConversation(id);
  Result<void> deleted = co_await std::move(call);
  if (!deleted) {
    chatLog("delete FAIL — " + deleted.error().message());
    co_return;
  }
  ChatState next = state();
  std::erase_if(next.conversations, [&](const ConversationSummary& c) { return c.id == id; });
  emit(std::move(next));
  // Must follow the emit above: newChat copies the list from the current state and would otherwise
  // bring the deleted entry back.
  if (state().conversationId == id) newChat();
}

// Adds the opening line locally, without a request, and only to an empty chat, so calling it again
// changes nothing.
void ChatCubit::seedPrimerMessage() {
  if (!state().messages.empty()) return;
  ChatState next = state();
  next.status = ChatStatus::loaded;
  next.messages = {ChatMessage{.id = "primer",
                               .role = "assistant",
                               .content = kPrimerText,
                               .createdAt = DateTime::now().toLocal()}};
  emit(std::move(next));
}

// ---- sending -------------------------------------------------------------------------------------

Task<void> ChatCubit::sendMessage(std::string text) {
  auto run = runOwned("chat: send", send(std::move(text)));
  co_await std::move(run);
}

// Shows the user's bubble at once, sends the text, then adds the reply or marks the bubble. Blank
// text is dropped without a trace. The bubble is found again by its id after the await, since the
// list may have changed.
Task<void> ChatCubit::send(std::string text) {
  const std::string message = trimmedText(text);
  if (message.empty()) co_return;
  std::optional<boost::json::object> extra;
  if (o_.extraBodyBuilder) extra = o_.extraBodyBuilder();
  ChatMessage bubble = ChatMessage::userMessage(message);
  // Ids come from the clock: two sends within one millisecond must still be told apart, or a
  // retry of one would remove both.
  for (std::int64_t bump = 1; std::ranges::any_of(state().messages, [&](const ChatMessage& m) { return m.id == bubble.id; });
       ++bump)
    bubble.id = std::to_string(bubble.createdAt.millisecondsSinceEpoch() + bump);
  const std::string bubbleId = bubble.id;
  // Has to be read before the request, because a successful reply sets the conversation id.
  const bool newConversation = !state().conversationId.has_value();

  ChatState sending = state();
  sending.messages.push_back(std::move(bubble));
  sending.status = ChatStatus::sending;
  sending.isTyping = true;
  emit(std::move(sending));

  CancelToken token;
  // Gives stopGenerating a handle on this request; the local token is still asked after the member
  // has been reset.
  currentCancel_ = token;
  const std::int64_t started = nowMillis();
  chatLog("send mode=" + o_.mode + " extra=" + (extra ? json::encode(*extra) : std::string("{}")) + " text=\"" +
          message + "\"");
  auto call = o_.repository->sendMessage(message, state().conversationId, extra, token, o_.mode);
  Result<ChatResponse> reply = co_await std::move(call);
  const std::int64_t elapsed = nowMillis() - started;
  currentCancel_.reset();

  ChatState next = state();
  next.isTyping = false;
  if (reply) {
    bool cut = false;
    const std::string head = firstCharacters(reply->assistantMessage, 80, &cut);
    chatLog("send OK after " + std::to_string(elapsed) + "ms — outcome=" + reply->outcome +
            " actions=" + std::to_string(reply->suggestedActions.size()) + " reply=\"" + head + (cut ? "…" : "") + "\"");
    for (const auto& a : reply->suggestedActions)
      chatLog("  action " + a.type + " id=" + a.id + " payload=" + json::encode(a.payload));
    next.messages.push_back(ChatMessage{.id = "assistant-" + std::to_string(nowMillis()),
                                        .role = "assistant",
                                        .content = reply->assistantMessage,
                                        .createdAt = DateTime::now().toLocal(),
                                        .suggestedActions = reply->suggestedActions,
                                        .outcome = reply->outcome});
    next.status = ChatStatus::loaded;
    next.conversationId = reply->conversationId;
    emit(std::move(next));
    // The new conversation is missing from the list until it is fetched again. This is launched
    // and not awaited, so the send counts as finished without it.
    if (newConversation) launch("chat: refresh list", list());
    co_return;
  }

  const Failure failure = reply.error();
  chatLog("send FAIL after " + std::to_string(elapsed) + "ms — " + failure.message());
  // If the bubble is no longer in the list, for example after newChat, this marks nothing.
  auto mark = [&](ChatSendStatus status) {
    for (auto& m : next.messages)
      if (m.id == bubbleId) m.sendStatus = status;
  };
  // Tested first, so that a stopped request never becomes queued and gets sent again later. The
  // token is asked as well, in case the failure arrives under another kind. The bubble stays, with
  // no error shown.
  if (failure.isA(FailureKind::cancel) || token.isCancelled()) {
    next.status = ChatStatus::loaded;
  } else if (failure.isA(FailureKind::network)) {
    // Queued is the mark that onConnectivityChanged, resendQueued and close look for; no assistant
    // message is added, as the text is still due to go out.
    mark(ChatSendStatus::queued);
    next.status = ChatStatus::error;
    next.error = failure.message();
  } else {
    mark(ChatSendStatus::failed);
    next.messages.push_back(ChatMessage{.id = "error-" + std::to_string(nowMillis()),
                                        .role = "assistant",
                                        .content = kSendErrorText,
                                        .createdAt = DateTime::now().toLocal(),
                                        .outcome = "send_error"});
    next.status = ChatStatus::error;
    next.error = failure.message();
  }
  emit(std::move(next));
}

Task<void> ChatCubit::retryMessage(ChatMessage message) {
  auto run = runOwned("chat: retry", retry(std::move(message)));
  co_await std::move(run);
}

// Takes the old bubble out and sends its text as a new message, so it reappears at the end of the
// list with a new id, and the extra body is built afresh.
Task<void> ChatCubit::retry(ChatMessage message) {
  ChatState next = state();
  std::erase_if(next.messages, [&](const ChatMessage& m) { return m.id == message.id; });
  emit(std::move(next));
  auto again = send(message.content);
  co_await std::move(again);
}

// Does nothing when no request is running. The pending send then resumes with a failure and
// settles the state itself.
void ChatCubit::stopGenerating() {
  if (currentCancel_) currentCancel_->cancel();
}

// Starts a resend when the device is online, none is running and something is queued. The
// connectivity pointer needs no test, as the listener exists only where it was set.
void ChatCubit::onConnectivityChanged() {
  if (isClosed() || !o_.connectivity->value() || resending_) return;
  if (std::ranges::none_of(state().messages, [](const ChatMessage& m) { return m.sendStatus == ChatSendStatus::queued; }))
    return;
  // Raised before the launch: a run that ended inside launch clears the flag, and raising it
  // afterwards would block later resends.
  resending_ = true;
  launch("chat: resend queued", resendQueued());
}

// One after another rather than all at once: started together, the first replies would race,
// a new chat would split into several conversations and the texts could arrive out of order.
Task<void> ChatCubit::resendQueued() {
  // Lowers the flag on each way out, including the early return and a frame dropped by close.
  struct ClearFlag {
    bool* flag;
    ~ClearFlag() { *flag = false; }
  } clear{&resending_};
  // Works on a copy, since each retry rewrites the message list. A message that fails again is
  // queued under a new id and waits for the next connectivity change instead of looping here.
  std::vector<ChatMessage> queued;
  for (const auto& m : state().messages)
    if (m.sendStatus == ChatSendStatus::queued) queued.push_back(m);
  for (auto& message : queued) {
    if (o_.connectivity && !o_.connectivity->value()) co_return;  // offline again: they stay queued
    auto again = retry(std::move(message));
    co_await std::move(again);
  }
}

// ---- proposed actions ----------------------------------------------------------------------------

void ChatCubit::setActionStatus(const std::string& id, const std::string& status, std::optional<std::string> error) {
  // Sets the status on every action with this id, in whichever message it sits; an unknown id
  // changes nothing but still emits.
  ChatState next = state();
  for (auto& message : next.messages)
    for (auto& a : message.suggestedActions)
      if (a.id == id) a = a.copyWith(std::nullopt, status, error);
  emit(std::move(next));
}

Task<void> ChatCubit::acceptAction(SuggestedAction action) {
  auto run = runOwned("chat: accept action", accept(std::move(action)));
  co_await std::move(run);
}

// Carries out a proposal and moves it from accepting to accepted or failed. A create_class action
// goes to the callback if there is one, other actions to the repository; both paths report through
// `failure`.
Task<void> ChatCubit::accept(SuggestedAction action) {
  // The card may hold an older copy: what counts is the action as it stands now.
  if (const auto current = this->action(action.id)) action.status = current->status;
  // Failed actions may be tried again. One that is accepting, accepted or dismissed is refused, so
  // a double tap does not run it twice.
  if (!action.isPending() && !action.isFailed()) co_return;
  chatLog("accept " + action.type + " id=" + action.id);
  setActionStatus(action.id, "accepting", std::nullopt);

  std::optional<std::string> failure;
  if (action.type == "create_class" && o_.onCreateClassAccepted) {
    // The callback reports trouble by throwing, unlike the repository's Result, so the exceptions
    // are turned into the same text here.
    try {
      auto callback = o_.onCreateClassAccepted(action);
      co_await std::move(callback);
    } catch (const Failure& f) {
      failure = f.message();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  } else {
    auto call = o_.repository->executeAcceptedAction(action);
    Result<void> done = co_await std::move(call);
    if (!done) failure = done.error().message();
  }
  if (failure) {
    chatLog("accept " + action.type + " FAIL — " + *failure);
    // The card gets the shortened text, while state.error below keeps the full one.
    setActionStatus(action.id, "failed", readableChatError(*failure));
    ChatState next = state();
    next.error = *failure;
    emit(std::move(next));
    co_return;
  }
  // Stored only after success, so a failed action is not shown as accepted when the conversation
  // is read again.
  remember(storage_keys::kChatAcceptedActionIds, action.id);
  chatLog("accept " + action.type + " OK");
  setActionStatus(action.id, "accepted", std::nullopt);
}

// Goes by the action's current status and falls back to the given copy if it is not in the state.
// Only a pending action can be dismissed.
void ChatCubit::dismissAction(const SuggestedAction& action) {
  const auto current = this->action(action.id);
  if (!(current ? *current : action).isPending()) return;
  chatLog("dismiss " + action.type + " id=" + action.id);
  remember(storage_keys::kChatDismissedActionIds, action.id);
  setActionStatus(action.id, "dismissed", std::nullopt);
}

// Swaps in whole adjusted actions by id, status included; ids not found in the messages are
// ignored.
void ChatCubit::applyAdjustedActions(const std::vector<SuggestedAction>& actions) {
  ChatState next = state();
  for (auto& message : next.messages)
    for (auto& a : message.suggestedActions)
      for (const auto& adjusted : actions)
        if (adjusted.id == a.id) a = adjusted;
  emit(std::move(next));
}

// Returns a copy of the first match, so it stays valid after the next emit.
std::optional<SuggestedAction> ChatCubit::action(const std::string& id) const {
  for (const auto& message : state().messages)
    for (const auto& a : message.suggestedActions)
      if (a.id == id) return a;
  return std::nullopt;
}

// The order matters: the listener goes first so no resend starts during closing, the queued texts
// are read while the state is still there, and the base class closes last. A second call does
// nothing.
void ChatCubit::close() {
  if (isClosed()) return;
  if (connectivityListener_) o_.connectivity->removeListener(*std::exchange(connectivityListener_, std::nullopt));
  // Messages typed while offline are not lost with the sheet: the app-wide outbox sends them
  // when the device is back online.
  std::vector<std::string> queued;
  // Only queued messages are handed over, in the order they stand in the chat; failed ones are
  // left for the user to retry.
  for (const auto& m : state().messages)
    if (m.sendStatus == ChatSendStatus::queued) queued.push_back(m.content);
  if (!queued.empty() && sl().isRegistered<ChatOutbox>()) {
    sl().get<ChatOutbox>()->enqueue(ChatOutbox::Pending{.repository = o_.repository,
                                                        .conversationId = state().conversationId,
                                                        .texts = std::move(queued),
                                                        .mode = o_.mode,
                                                        .extraBody = o_.extraBodyBuilder ? std::optional(o_.extraBodyBuilder())
                                                                                         : std::nullopt});
  }
  Cubit::close();
}

}  // namespace plannora
