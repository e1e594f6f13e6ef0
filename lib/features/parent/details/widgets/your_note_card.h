#pragma once
// YourNoteCard: the parent's own corner of an entry detail page: "JUST FOR YOU" / "Private", the
// follow-up tag chip and the private note field.
//   FollowUpTagChip  tagged: a filled pill with the tag label; untagged: a dashed pill
//                    "Tag for follow-up"; a tap toggles the tag
//   NoteField        a borderless field of two to four lines; every change calls onChanged and
//                    losing the focus calls onSave (tapping outside the field drops the focus)
//
// The page view owns the note's controller and focus node; both outlive the card.
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/focus.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct FollowUpTagChip {
  ui::Key key;
  bool isTagged = false;
  std::string tagLabel;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

class NoteFieldState;

struct NoteField {
  ui::Key key;
  ui::TextEditingController* controller = nullptr;
  ui::FocusNode* focusNode = nullptr;
  std::function<void(const std::string&)> onChanged;
  std::function<void()> onSave;
  using State = NoteFieldState;
};

class NoteFieldState : public ui::State<NoteField> {
 public:
  void initState() override;
  void didUpdateWidget(const NoteField& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void listen();
  void unlisten();
  ui::FocusNode* listened_ = nullptr;
  ListenerId listener_ = 0;
  bool hadFocus_ = false;
};

struct YourNoteCard {
  ui::Key key;
  bool isTagged = false;
  std::string tagLabel;
  std::function<void()> onToggleTag;
  ui::TextEditingController* controller = nullptr;
  ui::FocusNode* focusNode = nullptr;
  std::function<void(const std::string&)> onChanged;
  std::function<void()> onSave;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
