#pragma once
// ImportCSVScreen ("import-csv-screen" under the profile): "Import CSV Data" in three pages
// that only the state holder turns: the guide to exporting from the earlier web app ("Next"),
// the file page ("Browse files", the chosen archive with its size and a cross, "Upload"), and
// the success page. An error shows "Upload failed, please provide accurate file".
//
// Threading: UI loop only.
#include "platform/ui/widget.h"

namespace plannora {

struct ImportCSVScreen {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

// The route's page in its dependency scope (data source, repository, use case and
// ImportCSVCubit, removed when the route is left).
ui::Widget importCSVScreenPage(const std::string& pageKey);

}  // namespace plannora
