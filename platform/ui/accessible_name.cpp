#include "platform/ui/accessible_name.h"

#include <algorithm>
#include <vector>

#include "platform/ui/render_element.h"

namespace plannora::ui::accessible_name {

namespace {

// Roles a reader may also name by what they show (the rest, a text field or a slider, show a
// value rather than a label).
bool takesNameFromContent(std::string_view role) {
  return role == "button" || role == "link" || role == "switch" || role == "checkbox" || role == "tab" ||
         role == "option" || role == "menuitem" || role == "radio";
}

bool isShownSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

// Appends `text` with its runs of white space made one space.
void appendCollapsed(std::string& out, std::string_view text) {
  for (char c : text) {
    if (isShownSpace(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
}

// Hidden from sight, or from assistive technology (decoration beside what names it, such as the
// initials in an avatar next to the person's name): no text a reader names the control by.
bool hidesWhatItHolds(const NodeDescription& d) {
  if (const std::string* hidden = d.attrValue("aria-hidden"); hidden && *hidden == "true") return true;
  for (const auto& [name, value] : d.style)
    if ((name == "display" && value == "none") || (name == "visibility" && value == "hidden") ||
        (name == "opacity" && value == "0"))
      return true;
  return false;
}

// A glyph of an icon font, or a field's own content: not text the control shows as its label.
bool isGlyphOrField(const NodeDescription& d) { return d.tag == "i" || d.tag == "input" || d.tag == "textarea"; }

// `runOn`: the text continues the paragraph before it (a run of a rich text), no box between.
void collectShownText(const RenderElement& element, const NodeDescription& own, bool runOn, std::string& out) {
  if (hidesWhatItHolds(own) || isGlyphOrField(own)) return;
  if (!own.text.empty()) {
    if (!runOn && !out.empty() && out.back() != ' ') out += ' ';
    appendCollapsed(out, own.text);
  }
  const bool paragraph = own.tag == "span";
  for (const RenderElement* child : element.renderChildren()) {
    NodeDescription d;
    d.wantsProperties = false;
    child->describe(d);
    collectShownText(*child, d, paragraph && d.tag == "span", out);
  }
}

// Whether the character `c` (one UTF-8 sequence) is part of a word: ASCII letters and digits, and
// the letters of other scripts. Punctuation, symbols, arrows, dingbats, a picture font's private
// characters and emoji are not.
bool isWordCharacter(std::string_view c) {
  const auto lead = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) return (lead >= 'a' && lead <= 'z') || (lead >= 'A' && lead <= 'Z') || (lead >= '0' && lead <= '9');
  if (c.size() == 4) return false;  // emoji and other pictures
  char32_t cp = c.size() == 2 ? lead & 0x1F : lead & 0x0F;
  for (std::size_t i = 1; i < c.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
  if (cp < 0xC0 || cp == 0xD7 || cp == 0xF7) return false;  // Latin-1 punctuation and signs, × and ÷
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;             // punctuation, arrows, maths, symbols
  if (cp >= 0x3000 && cp <= 0x303F) return false;             // CJK punctuation
  if (cp >= U'\uE000' && cp <= U'\uF8FF') return false;       // private use: icon glyphs
  return !(cp >= 0xFE00 && cp <= 0xFE0F) && cp != 0xFEFF;     // variation selectors, BOM
}

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 1;  // a stray continuation byte stands alone
}

struct ShownWord {
  std::string word;  // ASCII letters in lower case
  std::size_t end;   // where it ends in the text
};

std::vector<ShownWord> wordsOf(std::string_view text) {
  std::vector<ShownWord> words;
  std::string word;
  std::size_t wordEnd = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view c = text.substr(i, n);
    i += n;
    if (isWordCharacter(c)) {
      if (n == 1 && c[0] >= 'A' && c[0] <= 'Z') word += static_cast<char>(c[0] - 'A' + 'a');
      else word += c;
      wordEnd = i;
    } else if (!word.empty()) {
      words.push_back({std::move(word), wordEnd});
      word.clear();
    }
  }
  if (!word.empty()) words.push_back({std::move(word), wordEnd});
  return words;
}

// Whether `needle`'s words stand at `at` in `haystack`.
bool wordsAt(const std::vector<ShownWord>& haystack, std::size_t at, const std::vector<ShownWord>& needle) {
  if (at + needle.size() > haystack.size()) return false;
  for (std::size_t j = 0; j < needle.size(); ++j)
    if (haystack[at + j].word != needle[j].word) return false;
  return true;
}

// `s` without the spaces and the separating punctuation it starts with, nor the spaces it ends with.
std::string_view trimmedShown(std::string_view s) {
  while (!s.empty() && (isShownSpace(s.front()) || std::string_view(",.;:-|/").find(s.front()) != std::string_view::npos))
    s.remove_prefix(1);
  while (!s.empty() && isShownSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string shownText(const RenderElement& element, const NodeDescription& own) {
  std::string out;
  collectShownText(element, own, false, out);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool holdsShownText(std::string_view name, std::string_view shown) {
  const auto shownWords = wordsOf(shown);
  if (shownWords.empty()) return true;
  const auto nameWords = wordsOf(name);
  for (std::size_t i = 0; i + shownWords.size() <= nameWords.size(); ++i)
    if (wordsAt(nameWords, i, shownWords)) return true;
  return false;
}

std::string nameShowing(std::string_view label, std::string_view shown) {
  if (holdsShownText(label, shown)) return std::string(label);
  const auto labelWords = wordsOf(label);
  const auto shownWords = wordsOf(shown);
  std::string_view rest = shown;
  // The label is what the control shows first: the name says it once.
  if (!labelWords.empty() && wordsAt(shownWords, 0, labelWords))
    rest = trimmedShown(shown.substr(shownWords[labelWords.size() - 1].end));
  std::string name(label);
  name += ", ";
  name += rest;
  return name;
}

bool isLabelledControl(const NodeDescription& description) {
  const std::string* label = description.attrValue("aria-label");
  const std::string* role = description.attrValue("role");
  return label && !label->empty() && role && takesNameFromContent(*role);
}

void includeShownText(const RenderElement& element, NodeDescription& description) {
  if (!isLabelledControl(description)) return;
  const std::string label = *description.attrValue("aria-label");
  std::string name = nameShowing(label, shownText(element, description));
  if (name != label) description.setAttr("aria-label", std::move(name));
}

}  // namespace plannora::ui::accessible_name
