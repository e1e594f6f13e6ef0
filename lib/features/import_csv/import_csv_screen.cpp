/*
 * Builds the import route: a scope that supplies the state holder, and a page that draws one of
 * three bodies from its state. GoRouteWrapper is given ImportCSVDependencies, which wires
 * datasource, repository, use case and cubit together and registers what the page looks up. Taps
 * call the cubit, the cubit emits a state, and the builder draws again from it; the page keeps no
 * state of its own. A change of status to error also raises a toast.
 */
#include "lib/features/import_csv/import_csv_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/import_csv/import_csv_cubit.h"
#include "lib/model/core/dependencies.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/pick_files.h"
#include "platform/core/service_locator.h"
#include "platform/device/file_picker.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Registers the import's objects for the route and takes them away again. The repository is not
// registered itself; it lives on through the use case that was built with it.
class ImportCSVDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>&) override {
    // If a cubit is already registered, this scope uses it and claims nothing. owner_ then stays
    // false, and dispose leaves the other scope's objects in place.
    if (sl().isRegistered<ImportCSVCubit>()) return;
    owner_ = true;
    // Both lookups use getIfRegistered, so the client and the error handler are optional here and
    // what is found is passed on as it is.
    auto source = std::make_shared<ImportCSVDatasourceImp>(sl().getIfRegistered<DioClient>(), sl().getIfRegistered<DioErrorHandler>());
    auto repository = std::make_shared<ImportCSVRepoImp>(source);
    auto upload = std::make_shared<UploadCSVUsecase>(repository);
    sl().registerSingleton<IImportCSVDatasource>(source);
    sl().registerSingleton<UploadCSVUsecase>(upload);
    sl().registerSingleton<ImportCSVCubit>(std::make_shared<ImportCSVCubit>(ImportCSVCubit::Deps{
        .upload = upload,
        .pickFiles = []() -> Task<std::vector<std::string>> {
          // Checked at the time of the tap, not when the scope is set up. Without a picker the
          // result is an empty list, which the cubit treats like a cancelled choice, so the state
          // does not change.
          if (!sl().isRegistered<FilePicker>()) co_return std::vector<std::string>{};
          co_return co_await pickFiles();
        },
        .refresh = sl().getIfRegistered<RefreshNotifyModel>(),
        .calendarRefresh = sl().getIfRegistered<CalendarRefreshNotifyModel>(),
        .scheduleUpdate = sl().getIfRegistered<ScheduleUpdateNotifier>()}));
  }
  // Undoes the registrations in reverse order. The cubit is closed before it is unregistered,
  // because widgets or callbacks may still hold a shared pointer to it, and closing is what stops
  // its running work from emitting.
  void dispose(const std::optional<std::string>&) override {
    if (!owner_) return;
    sl().get<ImportCSVCubit>()->close();
    sl().unregister<ImportCSVCubit>();
    sl().unregister<UploadCSVUsecase>();
    sl().unregister<IImportCSVDatasource>();
  }

 private:
  // True only when this object made the registrations, which makes it the one that must remove
  // them.
  bool owner_ = false;
};

// One numbered line of the guide. Expanded limits the text to the width left beside the number, so
// a long instruction wraps there, and the start alignment keeps the number level with its first
// line.
Widget step(BuildContext& context, int n, const std::string& text) {
  return Row{.crossAxisAlignment = CrossAxisAlignment::start,
             .spacing = 10,
             .children = {Text{.data = std::to_string(n) + ".", .style = poppinsSemiBold14(context)},
                          Expanded{.child = Text{.data = text, .style = poppinsRegular14(context)}}}};
}

}  // namespace

// Each call creates a fresh dependencies object, so the ownership flag belongs to this one page.
// The page key is passed on as the scope's tag.
Widget importCSVScreenPage(const std::string& pageKey) {
  return GoRouteWrapper{.routeName = "import-csv-screen",
                        .dependencies = std::make_shared<ImportCSVDependencies>(),
                        .tag = pageKey,
                        .child = ImportCSVScreen{}};
}

Widget ImportCSVScreen::build(BuildContext&) const {
  // The route's scope owns the state holder: before it ran and once the page is leaving, the
  // page shows nothing rather than reaching for a holder that is not there.
  auto importer = sl().getIfRegistered<ImportCSVCubit>();
  // This test has to come before the BlocConsumer is built, since the builder and the tap
  // callbacks below call importer without checking it again.
  if (!importer) return SizedBox{};
  // The callbacks capture the shared pointer by value, so the cubit object outlives its
  // registration for as long as they exist. The listener is tied to a change of status: a new page
  // index or file under the same status shows no toast, while a failed retry that went from error
  // through loading back to error shows one again.
  return BlocConsumer<ImportCSVCubit>{
      .bloc = importer,
      .listenWhen = [](const ImportCSVState& a, const ImportCSVState& b) { return a.status != b.status; },
      .listener = [](BuildContext& ctx, const ImportCSVState& s) {
        if (s.status == ImportCSVStateEnum::error) showCustomToast(ctx, "Upload failed, please provide accurate file");
      },
      .builder = [importer](BuildContext& ctx, const ImportCSVState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const auto secondary = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor});
        std::vector<Widget> children;
        // Page 0 is the guide, and its Next button merely sets the index to 1. Page 1 chooses and
        // sends the file. Any other index draws the success text; the cubit sets 2 once an upload
        // has succeeded.
        if (s.pageIndex == 0) {
          children = {Text{.data = "Import Data", .style = poppinsSemiBold19(ctx)},
                      Text{.data = "Let’s transfer your data over to our new version!", .style = secondary},
                      step(ctx, 1, "Please navigate to V1 of the Plannora web app."),
                      step(ctx, 2, "In the web app, find the profile button in the bottom left corner, click this and find "
                                   "the Export Data option."),
                      step(ctx, 3, "Press Export Data."),
                      CustomImageView{.imagePath = "assets/images/export_csv_image.png", .height = 120},
                      PrimaryButtonView{.onPressed = [importer] { importer->setPageIndex(1); }, .text = "Next"}};
        } else if (s.pageIndex == 1) {
          // The card stays on the page after a file is chosen, so browsing again replaces the
          // choice without removing it first. The Semantics label names the tappable area for
          // assistive technology.
          children.push_back(Container{
              .alignment = Alignment::center(),
              .padding = EdgeInsets::symmetric(16, 32),
              .decoration = BoxDecoration{.color = colors.cardColor,
                                          .border = Border::all(colors.outlineColor, 1.5),
                                          .borderRadius = BorderRadius::circular(16)},
              .child = Column{.mainAxisSize = MainAxisSize::min,
                              .spacing = 10,
                              .children = {Text{.data = "Choose the ZIP file you exported", .style = secondary},
                                           Semantics{.label = "Browse files",
                                                     .child = CustomInkWell{.onTap = [importer] { importer->uploadFile(); },
                                                                            .padding = EdgeInsets::symmetric(18, 10),
                                                                            .color = colors.fieldBackgroundColor,
                                                                            .borderRadius = BorderRadius::circular(10),
                                                                            .child = Text{.data = "Browse files",
                                                                                          .style = poppinsSemiBold14(ctx)}}}}}});
          // Tied to the file and not to the status, so the row remains after a failed upload and
          // the same archive can be sent again. Name and size come from the cubit, which asks the
          // disk for the size each time this is built.
          if (s.file) {
            children.push_back(Container{
                .padding = EdgeInsets::symmetric(14, 12),
                .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(12)},
                .child = Row{.spacing = 12,
                             .children = {CustomImageView{.imagePath = "assets/images/zip_icon.png", .width = 36, .height = 36},
                                          Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                   .crossAxisAlignment = CrossAxisAlignment::start,
                                                                   .children = {Text{.data = importer->filePath(),
                                                                                     .style = poppinsMedium14(ctx)},
                                                                                Text{.data = importer->getFileSizeInMB(),
                                                                                     .style = secondary}}}},
                                          Semantics{.label = "Remove file",
                                                    .child = CustomInkWell{.onTap = [importer] { importer->removeFile(); },
                                                                           .padding = EdgeInsets::symmetric(8, 4),
                                                                           .child = Text{.data = "✕", .style = poppinsMedium14(ctx)}}}}}});
          }
          // Shown even before a file is chosen; a tap then has no effect, because
          // uploadFileToServer returns early without one. The loading flag follows the status,
          // which also makes the cubit ignore further taps during an upload.
          children.push_back(PrimaryButtonView{.onPressed = [importer] { importer->uploadFileToServer(); },
                                               .text = "Upload",
                                               .isLoading = s.status == ImportCSVStateEnum::loading});
        } else {
          children = {Text{.data = "Your data has successfully been uploaded! 😃", .style = poppinsSemiBold18(ctx),
                           .textAlign = TextAlign::center},
                      Text{.data = "Please restart the app now to finish \nsettings things up.", .style = secondary,
                           .textAlign = TextAlign::center}};
        }
        // The app bar keeps its place while the body scrolls. Expanded gives the scroll view the
        // height left under the bar, and the inner column takes its minimum size because a scroll
        // view sets its child no height limit.
        return Container{.color = colors.backgroundColor,
                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = {SimpleAppBarView{.title = "Import CSV Data"},
                                                      Expanded{.child = SingleChildScrollView{
                                                                   .padding = EdgeInsets{20, 12, 20, 40},
                                                                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                   .spacing = 16,
                                                                                   .children = children}}}}}};
      }};
}

}  // namespace plannora
