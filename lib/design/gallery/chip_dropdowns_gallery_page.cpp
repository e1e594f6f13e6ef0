/*
 * Shows two chip dropdowns in the widget gallery, one for a single choice and one for several. The
 * current picks live in the page state: build() passes them to the dropdowns, a tap comes back
 * through onChanged, and setState changes the pick and has the page built again with it. The
 * callbacks reach the state through a weak handle, so one that runs late finds nothing to change.
 */
#include "lib/design/gallery/chip_dropdowns_gallery_page.h"

#include <algorithm>

#include "lib/design/gallery/widget_gallery.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

using namespace ui;

Widget ChipDropdownsGalleryPageState::build(BuildContext& context) {
  // Static, so the list is made on the first build and reused by later ones. Each option pairs its
  // label with a value, here the minutes before the event as text.
  static const std::vector<Option> reminders{{"At start", "0"}, {"5 minutes before", "5"}, {"15 minutes before", "15"},
                                             {"1 hour before", "60"}};
  // Here the value is a colour, which the optionColour callback below hands to the chips.
  static const std::vector<Option> subjects{{"Mathematics", "#5C6BC0"}, {"Physics", "#EF5350"}, {"Art", ""},
                                            {"History", "#FFA726"}};
  // Captured instead of `this`, so that a callback does not keep the state alive or use it after
  // its end.
  auto weak = weakHandle(this);
  return ListView{.children = {
                      gallerySection(context, "V2 dropdown",
                                     {ChoiceChipViewV2<Option>{.options = reminders,
                                                               .selectedOption = reminder_,
                                                               .onChanged =
                                                                   [weak](const Option& o) {
                                                                     // Both tests are needed: the lock shows that the
                                                                     // state still exists and holds it during the call,
                                                                     // while mounted() shows that it is still in the tree
                                                                     // and may be rebuilt.
                                                                     if (auto s = weak.lock(); s && s->mounted())
                                                                       s->setState([&] { s->reminder_ = o; });
                                                                   },
                                                               .title = "Reminder",
                                                               .subtitle = "When to remind you",
                                                               .viewType = ChoiceChipViewType::dropdown}}),
                      gallerySection(context, "V3 dropdown (several)",
                                     {ChoiceChipViewV3<Option>{.options = subjects,
                                                               .selectedOptions = subjects_,
                                                               .isMultiSelect = true,
                                                               .onChanged =
                                                                   [weak](const Option& o) {
                                                                     auto s = weak.lock();
                                                                     if (!s || !s->mounted()) return;
                                                                     // Toggles the tapped option inside setState, so the
                                                                     // change and the rebuild go together. With
                                                                     // Mathematics picked, tapping Physics gives both;
                                                                     // tapping Physics again leaves Mathematics.
                                                                     s->setState([&] {
                                                                       auto& picked = s->subjects_;
                                                                       auto at = std::find(picked.begin(), picked.end(), o);
                                                                       // Appending only when the option is absent keeps the
                                                                       // list free of duplicates and in the order of
                                                                       // picking.
                                                                       if (at == picked.end()) picked.push_back(o);
                                                                       else picked.erase(at);
                                                                     });
                                                                   },
                                                               .title = "SUBJECTS",
                                                               .viewType = ChoiceChipViewTypeV3::dropdown,
                                                               .optionColour = [](const Option& o) { return o.value; }}}),
                  }};
}

}  // namespace plannora
