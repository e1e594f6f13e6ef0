/*
 * Chains two lookups: the entry's kind or subject settles the colour text before the brightness
 * adjusts it.
 */
#include "lib/design/schedule_item_colour.h"

#include "lib/design/subject_palette.h"
#include "lib/model/rules/study_item_method_extension.h"

namespace plannora {

ui::Color colorFor(const ScheduleItem& item, ui::Brightness brightness) {
  return resolveSubjectColourForBrightness(examSolidFillColor(item), brightness);
}

}  // namespace plannora
