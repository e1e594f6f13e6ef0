/*
 * Turns one spoken request into one stored sentence. The handler takes the text from the link,
 * answer() checks the session, asks the assistant and carries out what it proposes, and reply()
 * stores the result. Expected failures come back from answer() as sentences, while exceptions are
 * caught in the handler, so both end in the same reply() call. Actions run one after another with
 * no rollback, which is why the summary can name successes and failures together.
 */
#include "lib/features/notifications/background/siri_vexa_request.h"

#include <boost/url/parse.hpp>

#include "lib/features/chat/services/chat_repository.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

constexpr std::string_view kNothingHeard = "I didn't catch that. Try again?";
constexpr std::string_view kSignInFirst = "Open PNR and sign in first, then try again.";
constexpr std::string_view kOffline = "You're offline. Try again once you're connected.";
constexpr std::string_view kSignInAgain = "Open PNR and sign in again, then try again.";
constexpr std::string_view kSomethingWrong = "Something went wrong in PNR. Nothing was changed — try again?";
constexpr std::string_view kNothingToAdd = "I couldn't work out what to add. Try again?";

// Both positions are inclusive, hence the + 1: for " hi " they are 1 and 2, giving length 2. Text
// that is all white space gives "".
std::string trimmedRequest(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return std::string(text.substr(first, last - first + 1));
}

// What was said: the decoded "text" parameter ("+" is a space, as a shortcut's link writes it).
std::string spokenText(const std::string& uri) {
  // A link that does not parse counts as nothing said. The first "text" that has a value wins,
  // even an empty one; a bare "text" without "=" is passed over.
  auto parsed = boost::urls::parse_uri(uri);
  if (!parsed) return {};
  for (auto param : parsed->params()) {
    if (param.key == "text" && param.has_value) return trimmedRequest(param.value);
  }
  return {};
}

void reply(AppGroupStore* appGroup, std::string_view text) {
  // The outcome of the write is not the caller's concern: the shortcut reads what is there.
  if (!appGroup) return;
  if (auto written = appGroup->setString(kSiriReplyKey, text); !written) {
    log::debug("the voice reply could not be stored: {}", written.error().message);
  }
}

std::string_view replyForFailure(const Failure& failure) {
  if (failure.kind() == FailureKind::network) return kOffline;
  if (failure.kind() == FailureKind::dioUnAuthorized) return kSignInAgain;
  return kSomethingWrong;
}

// The parameters are taken by value so that they live in this coroutine's frame across each wait.
Task<std::string> answer(std::string text, WidgetCallbackContext context) {
  auto preferences = context.preferences();
  // Checked before the client is built, so a signed-out user causes no request.
  if ((co_await preferences->getAccessToken()).empty()) co_return std::string(kSignInFirst);

  auto wrapper = context.backgroundWrapper(preferences);
  ChatRepositoryImpl chat(std::make_shared<ChatRemoteDataSourceImpl>(wrapper));
  Task<Result<ChatResponse>> sending = chat.sendMessage(std::move(text), std::nullopt);
  Result<ChatResponse> response = co_await std::move(sending);
  if (!response) co_return std::string(replyForFailure(response.error()));

  std::vector<SuggestedAction> kept;
  for (const SuggestedAction& action : response->suggestedActions) {
    if (action.isPending() && !action.isSetupSubjectsPrompt()) kept.push_back(action);
  }
  if (kept.empty()) {
    co_return response->assistantMessage.empty() ? std::string(kNothingToAdd) : response->assistantMessage;
  }
  std::vector<std::string> added;
  std::vector<std::string> failed;
  for (SuggestedAction& action : kept) {
    // Title and time are read now because the action is moved away two lines down.
    const std::string title = action.title();
    const std::string when = action.displayTime();
    Task<Result<void>> carrying = chat.executeAcceptedAction(std::move(action));
    Result<void> done = co_await std::move(carrying);
    if (done) {
      added.push_back(when.empty() ? title : title + ", " + when);
    } else {
      // A failure does not stop the loop; later actions still get their turn.
      failed.push_back(title);
    }
  }
  co_return summaryReply(added, failed);
}

}  // namespace

std::string joinNatural(const std::vector<std::string>& items) {
  if (items.empty()) return {};
  if (items.size() == 1) return items.front();
  std::string joined;
  // Stops before the last item: A, B, C gives "A; B" here, and " and C" is added after the loop.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) joined += (i ? "; " : "") + items[i];
  return joined + " and " + items.back();
}

std::string summaryReply(const std::vector<std::string>& added, const std::vector<std::string>& failed) {
  std::string text;
  if (!added.empty()) text = "Done! Added " + joinNatural(added) + ".";
  if (!failed.empty()) text += (text.empty() ? "" : " ") + std::string("I couldn't add ") + joinNatural(failed) + ".";
  return text;
}

Task<void> handleSiriVexaRequest(std::string uri, WidgetCallbackContext context) {
  // The context's store is the app group's suite ("group.com.plannora.app"); it lives in the
  // context, which this frame holds.
  AppGroupStore* appGroup = context.appGroup.get();
  const std::string text = spokenText(uri);
  if (text.empty()) {
    reply(appGroup, kNothingHeard);
    co_return;
  }
  std::string replyText;
  try {
    // `context` is copied, not moved, because `appGroup` points to the store it owns and is used
    // again below.
    replyText = co_await answer(text, context);
  } catch (const std::exception& e) {
    log::error("the voice request failed: {}", e.what());
    replyText = std::string(kSomethingWrong);
  }
  reply(appGroup, replyText);
}

}  // namespace plannora
