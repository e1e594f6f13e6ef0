/*
 * Draws two forms of a photo field and runs the pick behind them. A tap goes through the shared
 * flow, which refuses a second pick while one is running, awaits the picker and hands the path to
 * the owner's onImagePicked. The picture shown comes from the widget's imagePath, so a new photo
 * appears only when the owner passes the path back in. The first form also keeps the name and size
 * of the last picked file; the second keeps no details.
 */
#include "lib/design/widgets/photo_picker/photo_picker_view.h"

#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/widget_look.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "lib/ui_common/pick_image.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {
constexpr ui::Color kUploadBlue{0xFF4A90E2};
constexpr ui::Color kRemoveRed{0xFFE85D5D};
constexpr int kForward = ui::material_icons::kArrowForwardIos;  // arrow_forward_ios

// The opaque hit test makes the whole box of the text react to a tap, not just the glyphs.
Widget textAction(BuildContext& context, std::string label, ui::Color colour, std::function<void()> onTap) {
  return GestureDetector{.behavior = HitTestBehavior::opaque,
                         .onTap = std::move(onTap),
                         .child = Text{.data = std::move(label), .style = poppinsSemiBold12(context).merge({.color = colour})}};
}
}  // namespace

// Returns true when the caller may go on, and marks the flow as busy. Only pick() clears that
// mark, so a true result must be followed by pick(), or later taps are refused.
bool PhotoPickFlow::beginPick(BuildContext& context) {
  // The guard comes first: a second tap while the picker is open is not a new pick.
  if (isPicking_) return false;
  // Comes after the guard, so a refused tap is not counted in the analytics.
  onAnalytics(context, "holiday_personalize_button");
  isPicking_ = true;
  return true;
}

// Uses the widget's own picker when it has one, else the app's onPickImage(). The path is returned
// as it came, empty or not.
Task<std::string> PhotoPickFlow::pick(PhotoPicker picker) {
  Task<std::string> picking = picker ? picker() : onPickImage();
  std::string path = co_await std::move(picking);
  // Cleared before the path is handed back, so the owner's callback already finds the flow ready
  // for another pick.
  isPicking_ = false;
  co_return path;
}

// ---- V3 ----

void PhotoPickerViewV3State::updateFileDetails(const std::string& path) {
  // Runs inside setState(), so the name and the size change in the same rebuild.
  fileName_ = Utils::getFileNameFromPath(path);
  fileSize_ = Utils::getFormattedFileSize(path);
}

void PhotoPickerViewV3State::onPressed() {
  if (!beginPick(context())) return;
  // launch() never resumes the task after dispose, so `this` is alive whenever it runs.
  launch("photo pick", [](PhotoPickerViewV3State* self) -> Task<void> {
    // The state comes in as a parameter because a coroutine copies its parameters into its frame.
    // A captured `this` would live in the temporary lambda, which is gone by the time the task
    // resumes after the wait.
    Task<std::string> picking = self->pick(self->widget().pickImage);
    std::string path = co_await std::move(picking);
    // An empty path leaves the earlier name and size alone, but it is still reported below, so
    // onImagePicked has to cope with an empty string.
    if (!path.empty()) self->setState([&] { self->updateFileDetails(path); });
    // The widget is read again after the wait, so the callback in force now is called and not the
    // one from the time of the tap.
    if (auto onPicked = self->widget().onImagePicked) onPicked(path);
  }(this));
}

// An empty imagePath gives the upload row, any other the thumbnail with its details and the two
// actions. Upload, Change and the empty card share the one `start` handler.
Widget PhotoPickerViewV3State::build(BuildContext& context) {
  const PhotoPickerViewV3& w = widget();
  const WidgetLook look = WidgetLook::of(context);
  auto weak = weakHandle(this);
  // The handler may outlast this state, hence the weak handle and the mounted() check.
  std::function<void()> start = [weak] {
    if (auto self = weak.lock(); self && self->mounted()) self->onPressed();
  };
  Widget content;
  if (w.imagePath.empty()) {
    TextStyle upload = poppinsSemiBold13(context).merge({.color = kUploadBlue});
    content = Row{.spacing = 12,
                  .children = {Image{.source = ImageSource::asset("assets/icons/v3/image_picker_icon.svg"), .width = 36, .height = 36},
                               Expanded{.child = Text{.data = "Add a photo", .style = poppinsRegular14(context).merge({.color = look.holidayHintColor})}},
                               GestureDetector{.behavior = HitTestBehavior::opaque,
                                               .onTap = start,
                                               .child = Text{.data = "Upload", .style = upload}}}};
  } else {
    std::string name = fileName_;
    // No name is known until a file has been picked in this state, for instance when the owner
    // starts with a saved photo. The part after the last slash serves then: "photos/cover.jpg"
    // gives "cover.jpg". Without a slash find_last_of() returns npos, npos + 1 wraps to 0, and the
    // whole path is used.
    if (name.empty()) name = w.imagePath.substr(w.imagePath.find_last_of('/') + 1);
    std::vector<Widget> details{Text{.data = name,
                                     .style = poppinsMedium13(context).merge({.color = look.holidayTextColor}),
                                     .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis}};
    // The size too is known only after a pick here; until then the name stands alone.
    if (!fileSize_.empty()) details.push_back(Text{.data = fileSize_, .style = poppinsRegular11(context).merge({.color = look.holidayHintColor})});
    // A path that starts with "http" is loaded as a remote image, any other as a local file.
    content = Row{.spacing = 12,
                  .children = {CustomImageView{.imagePath = w.imagePath,
                                               .width = 48,
                                               .height = 48,
                                               .fit = BoxFit::cover,
                                               .radius = BorderRadius::circular(8),
                                               .isFile = !w.imagePath.starts_with("http")},
                               Expanded{.child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start, .children = details}},
                               Column{.mainAxisSize = MainAxisSize::min,
                                      .spacing = 8,
                                      .children = {textAction(context, "Change", kUploadBlue, start),
                                                   textAction(context, "Remove", kRemoveRed, w.onRemove)}}}};
  }
  // The whole card starts a pick only while it is empty. With a photo it gets an empty handler,
  // which leaves Change and Remove as the only actions. Should a tap on Upload reach both the text
  // and the card, beginPick() turns the second call away.
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {Text{.data = "COVER PHOTO", .style = poppinsSemiBold11(context).merge({.color = look.fieldLabelColor})},
                   SizedBox{.height = 6},
                   CustomInkWell{.onTap = w.imagePath.empty() ? start : std::function<void()>{},
                                 .padding = EdgeInsets::symmetric(16, 14),
                                 .color = look.holidayFieldFillColor,
                                 .borderRadius = BorderRadius::circular(12),
                                 .child = content}}};
}

// ---- V4 ----

void PhotoPickerViewV4State::onPressed() {
  // Same order as in the first form, but there are no file details to store, so no setState()
  // follows the pick.
  if (!beginPick(context())) return;
  launch("photo pick", [](PhotoPickerViewV4State* self) -> Task<void> {
    Task<std::string> picking = self->pick(self->widget().pickImage);
    std::string path = co_await std::move(picking);
    if (auto onPicked = self->widget().onImagePicked) onPicked(path);
  }(this));
}

// Builds the square first, as a placeholder or as the photo with its remove button, and then the
// card around it. The texts and the arrow are the same in both cases.
Widget PhotoPickerViewV4State::build(BuildContext& context) {
  const PhotoPickerViewV4& w = widget();
  const WidgetLook look = WidgetLook::of(context);
  auto weak = weakHandle(this);
  Widget square;
  if (w.imagePath.empty()) {
    // As large as the photo that replaces it, so the card keeps its layout when a picture is added
    // or removed.
    square = Container{.alignment = Alignment::center(),
                       .decoration = BoxDecoration{.color = look.holidayFieldFillColor, .borderRadius = BorderRadius::circular(8)},
                       .width = 72,
                       .height = 72,
                       .child = Image{.source = ImageSource::asset("assets/icons/v3/place_holder_image_icon.svg"), .height = 28}};
  } else {
    // The remove button hangs 5 units over the top right corner: 28 wide, it runs from 49 to 77
    // across a square of 72. Without Clip::none the part outside would be cut off.
    square = SizedBox{
        .width = 72,
        .height = 72,
        .child = Stack{.clipBehavior = Clip::none,
                       .children = {CustomImageView{.imagePath = w.imagePath,
                                                    .width = 72,
                                                    .height = 72,
                                                    .fit = BoxFit::cover,
                                                    .radius = BorderRadius::circular(8),
                                                    .isFile = !w.imagePath.starts_with("http")},
                                    Positioned{.top = -5,
                                               .right = -5,
                                               .child = CustomInkWell{.onTap = w.onRemove,
                                                                      .width = 28,
                                                                      .height = 28,
                                                                      .color = kRemoveRed,
                                                                      .shape = BoxShape::circle,
                                                                      .child = Center{.child = Icon{.icon = IconData{ui::material_icons::kClose},
                                                                                                    .size = 16,
                                                                                                    .color = Colors::white}}}}}}};
  }
  std::vector<Widget> children;
  // The gap belongs to the title, so a card without one starts at the very top.
  if (!w.title.empty()) {
    children.push_back(Text{.data = w.title, .style = poppinsMedium11(context).merge({.color = look.fieldLabelColor})});
    children.push_back(SizedBox{.height = 10});
  }
  // Unlike the first form, the card starts a pick with or without a photo, so a tap on it is also
  // the way to change the picture. Removal has its own handler on the button inside the square.
  children.push_back(CustomInkWell{
      .onTap = [weak] {
        if (auto self = weak.lock(); self && self->mounted()) self->onPressed();
      },
      .padding = EdgeInsets{.left = 16, .top = 8, .bottom = 8},
      // The card's border is dotted (6 on, 4 off) in the design; the toolkit draws it solid.
      .border = Border::all(look.holidayBorderColor, 1),
      .borderRadius = BorderRadius::circular(16),
      .child = Row{.children = {square, SizedBox{.width = 16},
                                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                                         .children = {Text{.data = "Personalize with a photo",
                                                                           .style = poppinsMedium15(context).merge({.color = look.holidayTextColor})},
                                                                      SizedBox{.height = 4},
                                                                      Text{.data = "Max. File Size: 5MB",
                                                                           .style = poppinsRegular12(context).merge({.color = look.holidayHintColor})}}}},
                                Icon{.icon = IconData{kForward}, .size = 24, .color = ui::Color{0xFF7C6BC4}}}}});
  // Stretching makes the card as wide as the column, while the column's height stays that of its
  // content.
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = children};
}

}  // namespace plannora
