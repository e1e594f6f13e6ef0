/*
 * Works out which palette slots one student may pick, given the slots of the other students in the
 * list. The notifier turns an id into an index, slotOf() folds that into the palette, and the
 * slots are then sorted into taken ones and candidates, leaving out the current one.
 */
#include "lib/features/parent/connections/student_colour_choice.h"

#include "lib/design/student_color_palette.h"
#include "lib/model/rules/color_utils.h"

namespace plannora {

namespace {

constexpr int kSlots = static_cast<int>(kStudentColorPalette.size());

// The second modulo is for negative indexes, as a C++ remainder keeps the sign: -1 stays -1, then
// becomes 5.
int slotOf(int index) { return ((index % kSlots) + kSlots) % kSlots; }

std::vector<std::string> idsOf(const std::vector<Children>& shown) {
  std::vector<std::string> ids;
  for (const Children& c : shown) ids.push_back(c.childId);
  return ids;
}

ArgbColor modelColor(int slot) { return ArgbColor{studentColor(slot).swatch.value}; }

}  // namespace

int studentColourSlot(const std::string& studentId, const std::vector<Children>& shown,
                      const StudentColorChangedNotifier& colours) {
  return slotOf(colours.resolveIndexFor(studentId, idsOf(shown)));
}

StudentColourChoice studentColourChoice(const std::string& studentId, const std::vector<Children>& shown,
                                        const StudentColorChangedNotifier& colours) {
  StudentColourChoice choice;
  choice.current = studentColourSlot(studentId, shown, colours);
  for (std::size_t position = 0; position < shown.size(); ++position) {
    const Children& other = shown[position];
    if (other.childId == studentId) continue;
    const int index = colours.storedIndexFor(other.childId).value_or(static_cast<int>(position));
    // emplace() keeps the first name when two students share a slot.
    choice.taken.emplace(slotOf(index), other.getChildName());
  }
  std::vector<ArgbColor> free, used;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (choice.taken.contains(slot)) {
      used.push_back(modelColor(slot));
    } else if (slot != choice.current) {
      choice.candidates.push_back(slot);
      free.push_back(modelColor(slot));
    }
  }
  // The answer is a colour, so it is matched back to its slot among the candidates.
  if (const std::optional<ArgbColor> best = mostDistinctColor(free, used)) {
    for (int slot : choice.candidates)
      if (modelColor(slot) == *best) choice.mostDistinct = slot;
  }
  return choice;
}

}  // namespace plannora
