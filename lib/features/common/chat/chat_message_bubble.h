#pragma once
// One message of the assistant chat, shared by the chat sheet and the quick-capture result.
//
// ChatMessageBubble picks, in this order: the student's bubble (right-aligned; a queued one
// says it will be sent later, a failed one offers a retry on tap); the support card for a
// self-harm disclosure; an error bubble for a send that failed; otherwise the assistant's
// bubble with inline formatting, a setup card per "setup_subjects" action, then the other
// actions as one GroupedActionCard (two or more of one kind) or a SuggestedActionCard each.
//
// SuggestedActionCard: icon, title, time label and reasoning, then by status: Accept/Dismiss,
// "Working on it…", the accepted label, "Dismissed", or the error with a Retry.
// GroupedActionCard: "<count> <noun>" upper-cased, one row per action, then "add all <count>"
// and "adjust" (or the accepted pill once all are accepted).
//
// Threading: UI loop only.
//
//   ChatMessageBubble{.message = m, .onAccept = accept, .onDismiss = dismiss, .onRetry = retry};
#include <functional>
#include <string>
#include <vector>

#include "lib/features/common/chat/chat_message.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace plannora {

// "Added to your schedule", "Rescheduled", ... ("Done" for another kind).
std::string chatAcceptedLabel(const std::string& type);
// The noun of a group of that kind: "class" / "classes", ... ("action" / "actions" otherwise).
std::string chatGroupNoun(const std::string& type, bool plural);
// "3 CLASSES", "1 EXAM".
std::string chatGroupHeader(const std::vector<SuggestedAction>& actions);

struct SuggestedActionCard {
  ui::Key key;
  SuggestedAction action;
  std::function<void(const SuggestedAction&)> onAccept;
  std::function<void(const SuggestedAction&)> onDismiss;
  ui::Widget build(ui::BuildContext& context) const;
};

struct GroupedActionCard {
  ui::Key key;
  std::vector<SuggestedAction> actions;
  std::function<void(const SuggestedAction&)> onAcceptAll;  // called once per action, in order
  std::function<void()> onAdjust;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ChatMessageBubble {
  ui::Key key;
  ChatMessage message;
  std::function<void(const SuggestedAction&)> onAccept;
  std::function<void(const SuggestedAction&)> onDismiss;
  std::function<void(const ChatMessage&)> onRetry;
  // A group's "adjust": the owner opens the adjust sheet for these actions.
  std::function<void(std::vector<SuggestedAction>)> onAdjust;
  // A "setup_subjects" card's tap: the owner opens the subject form.
  std::function<void()> onSetupSubjects;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
