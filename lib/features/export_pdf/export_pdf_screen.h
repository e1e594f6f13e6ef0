#pragma once
// ExportPDFScreen ("/activities-screen/settings-screen/export-pdf-screen"): "Export as PDF".
// Under the title: the "Monthly" / "Weekly" toggle, the "Year" and "Month" drop-downs, in
// weekly mode also "Start day" and "Week"; while the PDF is made, a picture replaces the form.
// The bottom button reads "Export" (inactive while loading) and, after a successful export,
// "Done", which closes the screen. A failure shows its message as a toast; a success shows the
// saved file's name (never the whole path) and the file opens in the system's viewer.
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct ExportPDFScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

// The route's page in its dependency scope (ExportPDFScreenCubit over the global export use
// case and the device's document viewer, removed when the route is left).
ui::Widget exportPDFScreenPage(const std::string& pageKey);

}  // namespace plannora
