/*
 * Turns students, open invitations and their callbacks into cards, and the same data into short
 * texts. The text functions are free functions that need no build context, and the cards call
 * them: an avatar takes its letters from initialsOf and the invitation card its second line from
 * invitationLine. Nothing here keeps state. The builders read the fields of their struct and pass
 * taps on to the callbacks held there, so what is shown changes only through new field values and
 * another build.
 */
#include "lib/features/parent/connections/widgets/connected_students_cards.h"

#include <cctype>
#include <sstream>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kMail = ui::material_icons::kMail;         // mail
constexpr int kPersonAdd = ui::material_icons::kPersonAdd;    // person_add

// Shared by the student list and the open invitation, so that both cards keep the same frame and
// shadow. ConnectAnotherCard sets its own decoration and has no shadow.
BoxDecoration cardDecoration(const ParentPortalColors& colors) {
  return {.color = colors.surface,
          .border = Border::all(colors.cardBorder),
          .borderRadius = BorderRadius::circular(16),
          .boxShadow = {BoxShadow{.color = colors.shadow, .offset = {0, 2}, .blurRadius = 8}}};
}

// One of the small tinted buttons of InviteOpenCard. The radius of 10 stands both on the tap area
// and on the painted box; change them together, or the two shapes no longer match.
Widget action(BuildContext& context, const std::string& label, std::function<void()> onTap) {
  const ParentPortalColors& colors = parentPortalColors(context);
  return InkWell{.onTap = std::move(onTap),
                 .borderRadius = BorderRadius::circular(10),
                 .child = Container{.padding = EdgeInsets::symmetric(12, 8),
                                    .decoration = BoxDecoration{.color = colors.accentTint, .borderRadius = BorderRadius::circular(10)},
                                    .child = Text{.data = label, .style = poppinsSemiBold13(context).merge({.color = colors.accentStrong})}}};
}

}  // namespace

// The size is tested before the next word is read, so the loop ends after two letters or when the
// words run out: "ada  marie lovelace" gives "AM", "ada" gives "A", and an empty or blank name
// gives an empty string. Extraction with >> skips white space and yields no empty word, so word[0]
// exists. The cast to unsigned char is needed because toupper is undefined for negative char
// values.
std::string initialsOf(const std::string& name) {
  std::istringstream words(name);
  std::string word, initials;
  while (initials.size() < 2 && words >> word) initials += static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return initials;
}

std::string connectedStudentsSubtitle(const ConnectedStudentsState& s) {
  const std::size_t students = s.students.size(), invites = s.invitations.size();
  // Any status other than loaded gets the invitation text too, even if the lists already hold
  // entries, so counts appear only once loading has finished. Since both counts being zero ends
  // here, the tests below can each assume that the other count is above zero.
  if (s.status != ConnectedStudentsStatus::loaded || (students == 0 && invites == 0))
    return "Invite your child to start seeing their schedule and tasks.";
  // Only a count of exactly 1 takes the singular. A zero would read "0 students linked", but the
  // returns below leave out the part whose count is zero.
  const std::string studentPart = students == 1 ? "1 student linked" : std::to_string(students) + " students linked";
  const std::string invitePart = invites == 1 ? "1 invite open" : std::to_string(invites) + " invites open";
  if (invites == 0) return studentPart + " to your account.";
  if (students == 0) return invitePart + ".";
  return studentPart + " \u00b7 " + invitePart + ".";
}

// The expiry is converted to local time before formatting, because the day can differ between time
// zones: a moment shortly before midnight in one zone is already the next day in another. The text
// carries no year and no hour.
std::string invitationLine(const ParentInvitation& invitation) {
  return "Emailed to " + invitation.email + " \u00b7 valid until " + DateFormat("d MMM").format(invitation.expiresAt.toLocal());
}

// The letters scale with the circle: at the default size of 40 the font size is 40 * 0.36 = 14.4,
// which leaves room for two capitals. A name without words gives a plain coloured circle.
Widget StudentAvatar::build(BuildContext& context) const {
  const StudentColor& colour = studentColor(colourSlot);
  return Container{.decoration = BoxDecoration{.color = colour.tint, .shape = BoxShape::circle},
                   .width = size,
                   .height = size,
                   .child = Center{.child = Text{.data = initialsOf(name),
                                                 .style = poppinsSemiBold14(context).merge({.fontSize = size * 0.36, .color = colour.ink})}}};
}

// The context stays unnamed because InfoCard is handed only content and the callback; no colour or
// text style is looked up here.
Widget NoStudentsCard::build(BuildContext&) const {
  return InfoCard{.icon = kPersonAdd,
                  .title = "No students yet",
                  .texts = {"Show them a QR code, or send an invite link by message or email. They appear here once they accept."},
                  .buttonText = "Invite your child",
                  .onButton = onInvite};
}

// Builds one flat list of rows and dividers inside a single card. With no students the card is an
// empty frame, so showing NoStudentsCard instead is a choice for the caller.
Widget StudentListCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> rows;
  for (std::size_t i = 0; i < students.size(); ++i) {
    const Children& student = students[i];
    const std::string name = student.getChildName();
    std::string details = student.gradeAndSchoolLabel();
    const std::string linked = student.linkedLabel();
    if (!linked.empty()) details += (details.empty() ? "" : " \u00b7 ") + linked;
    // Dividers go before every row but the first, so three students give five entries and no line
    // touches the card's edge.
    if (i > 0) rows.push_back(Divider{.height = 1, .color = colors.divider});
    // The handlers below run after build has returned. They therefore capture copies of the
    // callbacks and of the student, not this or a reference into the students vector.
    auto onOpen = this->onOpen;
    auto onRemove = this->onRemove;
    // The remove button sits beside the row's own button, over the room the row leaves for it,
    // so that assistive technology meets two controls side by side rather than one inside the
    // other.
    constexpr double kPadding = 16, kSpacing = 12, kIcon = 20, kRemove = kIcon + 2 * 6;
    // The row's own button, with an empty box of kRemove before the chevron as room for the remove
    // button. A student without an entry in colourSlots falls back to the row index, so a short
    // vector is never read past its end; that colour then depends on the position in the list.
    Widget open = InkWell{
        .onTap = [onOpen, student] { if (onOpen) onOpen(student); },
        .child = Padding{
            .padding = EdgeInsets::symmetric(kPadding, 12),
            .child = Row{.spacing = kSpacing,
                         .children = {StudentAvatar{.name = name, .colourSlot = i < colourSlots.size() ? colourSlots[i] : static_cast<int>(i)},
                                      Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                               .spacing = 2,
                                                               .children = {Text{.data = name, .style = poppinsSemiBold15(context).merge({.color = colors.ink})},
                                                                            Text{.data = details, .style = poppinsRegular12(context).merge({.color = colors.inkSecondary})}}}},
                                      SizedBox{.width = kRemove, .height = kRemove},
                                      Icon{.icon = IconData{icon_points::kChevronRight}, .size = kIcon, .color = colors.inkMuted}}}}};
    // The padding of 6 around the 20 wide icon makes a tap area of 32, the same as kRemove. Change
    // the padding here and in that constant together.
    Widget remove = Semantics{.label = "Remove student",
                              .role = SemanticsRole::button,
                              .child = InkWell{.onTap = [onRemove, student] { if (onRemove) onRemove(student); },
                                               .borderRadius = BorderRadius::circular(18),
                                               .child = Padding{.padding = EdgeInsets::all(6),
                                                                .child = Icon{.icon = IconData{icon_points::kDelete}, .size = kIcon, .color = colors.danger,
                                                                              .semanticLabel = "Remove student"}}}};
    // The right offset repeats what lies to the right of the gap in the row: padding 16, chevron
    // 20 and spacing 12, together 48. The button thus lands exactly on the empty box. It comes
    // after the row in the stack so that it lies on top and receives its own taps. Top and bottom
    // of 0 with Center keep it in the middle however tall the row grows.
    rows.push_back(Stack{.children = {open, Positioned{.top = 0, .right = kPadding + kIcon + kSpacing, .bottom = 0,
                                                       .child = Center{.child = remove}}}});
  }
  return Container{.decoration = cardDecoration(colors), .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = rows}};
}

// The three actions only forward to the callbacks; this card does not change the invitation
// itself.
Widget InviteOpenCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = cardDecoration(colors),
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                   .spacing = 8,
                                   .children = {Row{.spacing = 8,
                                                    .children = {Icon{.icon = IconData{kMail}, .size = 18, .color = colors.warning},
                                                                 Text{.data = "Invite open \u00b7 waiting to accept",
                                                                      .style = poppinsSemiBold14(context).merge({.color = colors.ink})}}},
                                                Text{.data = invitationLine(invitation), .style = poppinsRegular12(context).merge({.color = colors.inkSecondary})},
                                                Row{.spacing = 8,
                                                    .children = {action(context, "Show QR code", onShowQr), action(context, "Share link", onShareLink),
                                                                 action(context, "Reset", onReset)}}}}};
}

// The whole card is one tap target. The text column is Expanded so that it takes the width left
// beside the 40 wide circle.
Widget ConnectAnotherCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return InkWell{.onTap = onTap,
                 .borderRadius = BorderRadius::circular(16),
                 .child = Container{.padding = EdgeInsets::all(16),
                                    .decoration = BoxDecoration{.color = colors.surfaceTint,
                                                                .border = Border::all(colors.outline),
                                                                .borderRadius = BorderRadius::circular(16)},
                                    .child = Row{.spacing = 12,
                                                 .children = {Container{.decoration = BoxDecoration{.color = colors.accentTint, .shape = BoxShape::circle}, .width = 40,
                                                                        .height = 40,
                                                                        .child = Center{.child = Icon{.icon = IconData{icon_points::kAdd}, .size = 22, .color = colors.accentStrong}}},
                                                              Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                       .spacing = 2,
                                                                                       .children = {Text{.data = "Invite another child",
                                                                                                         .style = poppinsSemiBold15(context).merge({.color = colors.ink})},
                                                                                                    Text{.data = "QR code, message or email",
                                                                                                         .style = poppinsRegular12(context).merge({.color = colors.inkSecondary})}}}}}}}};
}

}  // namespace plannora
