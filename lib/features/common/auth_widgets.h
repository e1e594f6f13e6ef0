#pragma once
// The pieces the sign-in, sign-up and reset screens share:
//   AuthScreenFrame     the screen background, the plain app bar with its title (back pops),
//                       and the content in a padded scroll view
//   AuthHeading         an optional blue eyebrow ("RESET PASSWORD"), a bold title and a
//                       secondary line
//   SocialSignInButtons the Apple and Google buttons side by side
//   AuthFooterLink      a question and its link ("Don't have an account? Sign up")
// logAuthEvent() reports an analytics event when the app's analytics service is registered.
//
//   AuthScreenFrame{.title = "Sign in", .children = {AuthHeading{...}, form, SocialSignInButtons{...}}}
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "lib/model/rules/password_rule.h"
#include "platform/ui/widget.h"

namespace plannora {

struct AuthScreenFrame {
  ui::Key key;
  std::string title;
  std::function<void()> onBack;  // none: the app bar's default (pop)
  std::vector<ui::Widget> children;
  ui::Widget build(ui::BuildContext& context) const;
};

struct AuthHeading {
  ui::Key key;
  std::string eyebrow;
  std::string title;
  std::string subtitle;
  ui::Widget build(ui::BuildContext& context) const;
};

struct SocialSignInButtons {
  ui::Key key;
  std::string caption;  // the line above the buttons ("or sign in with"); none when empty
  std::function<void()> onApple;
  std::function<void()> onGoogle;
  bool busy = false;  // a social sign-in runs: the buttons ignore taps
  ui::Widget build(ui::BuildContext& context) const;
};

struct AuthFooterLink {
  ui::Key key;
  std::string question;
  std::string link;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

void logAuthEvent(const std::string& name, const boost::json::object& parameters = {});

}  // namespace plannora
