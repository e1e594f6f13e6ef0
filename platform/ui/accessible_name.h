// The accessible name of a control that carries a label of its own: it holds the text the control
// shows, so that a voice user who says what they see reaches it, and what a reader says matches
// the screen. A picker labelled Subject that shows Mathematics is "Subject, Mathematics"; a tile
// labelled Tasks that shows "Tasks" and "3 due today" is "Tasks, 3 due today".
// Threading: UI loop only.
#pragma once

#include <string>
#include <string_view>

namespace plannora::ui {

class RenderElement;
struct NodeDescription;

namespace accessible_name {

// The text `element` and everything under it show, in page order: the pieces in separate boxes
// joined by a space, the runs of one paragraph as they are. `own` is its own description. A glyph
// of a picture font is no text, nor is what is hidden (from sight or from assistive technology) or
// fully transparent, nor what a field holds.
std::string shownText(const RenderElement& element, const NodeDescription& own);

// Whether the words of `shown` appear, in order and next to each other, among the words of `name`
// (letters and digits; case, punctuation and symbols aside).
bool holdsShownText(std::string_view name, std::string_view shown);

// The name of a control labelled `label` that shows `shown`: the label when it holds the text,
// else "label, shown text", where shown text that begins with the label's words goes on after them.
std::string nameShowing(std::string_view label, std::string_view shown);

// Whether the element described is a control that takes its name from what it shows yet carries
// a label of its own (a button, link, tab, switch, check box or option with an aria-label).
bool isLabelledControl(const NodeDescription& description);

// For a labelled control (see isLabelledControl): its aria-label becomes nameShowing(label, what
// it shows).
void includeShownText(const RenderElement& element, NodeDescription& description);

}  // namespace accessible_name
}  // namespace plannora::ui
