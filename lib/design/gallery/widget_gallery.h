#pragma once
// WidgetGallery: the development flavour's page of the shared widget families, each in its
// states, one family group per page: surfaces and placeholders, dropdowns, pickers, choice
// chips and the subject picker, entry lists, the offline banner, photo fields, buttons, form
// fields, the tab bar, the other shared controls and cards, loading placeholders and empty
// states, the see-all list and search cards, and the chips' dropdown form. A row of chips at
// the top switches pages.
//
//   WidgetGallery{.page = GalleryPage::lists}
//
// Lifetime: the gallery's state owns the sample dropdown controllers. Threading: UI loop only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/design/widgets/dropdown/dropdown_controller.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"

namespace plannora {

enum class GalleryPage {
  surfaces, dropdowns, pickers, chips, lists, banner, photos, buttons, fields, tabBar, controls, cards,
  placeholders, seeAll, chipDropdowns
};

std::string_view galleryPageName(GalleryPage page);
const std::vector<GalleryPage>& allGalleryPages();

// A titled group of samples on a gallery page.
ui::Widget gallerySection(ui::BuildContext& context, std::string title, std::vector<ui::Widget> children);

// Sample entries of every kind, around `now`.
std::vector<ScheduleItem> gallerySampleEntries(const DateTime& now);

class WidgetGalleryState;
struct WidgetGallery {
  ui::Key key;
  GalleryPage page = GalleryPage::surfaces;
  using State = WidgetGalleryState;
};

class WidgetGalleryState : public ui::State<WidgetGallery> {
 public:
  void initState() override;
  void didUpdateWidget(const WidgetGallery& old) override;
  ui::Widget build(ui::BuildContext& context) override;
  GalleryPage page() const { return page_; }
  void showPage(GalleryPage page);

 private:
  ui::Widget buildPage(ui::BuildContext& context);
  GalleryPage page_ = GalleryPage::surfaces;
  std::shared_ptr<DropdownController<std::string>> single_, multi_;
};

}  // namespace plannora
