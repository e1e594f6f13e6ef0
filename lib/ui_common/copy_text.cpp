#include "lib/ui_common/copy_text.h"

#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/mounted_context.h"
#include "platform/core/service_locator.h"
#include "platform/device/clipboard.h"

namespace plannora {

namespace {
Task<void> copyAndConfirm(MountedContext screen, std::shared_ptr<Clipboard> clipboard, std::string text) {
  co_await clipboard->setText(std::move(text));
  if (ui::BuildContext* context = screen.get()) showCustomToast(*context, "Link copied");
}
}  // namespace

Task<void> copyText(ui::BuildContext& context, std::string text) {
  // Both are taken now: the task body runs later, when the context may be gone.
  return copyAndConfirm(MountedContext(context), sl().get<Clipboard>(), std::move(text));
}

}  // namespace plannora
