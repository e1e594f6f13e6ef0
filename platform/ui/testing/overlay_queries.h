// Reading back what floats above the pages in a widget test: the open dialogs, bottom sheets,
// pop-up menus and toasts, bottom to top.
//
//   tester.tap(find::text("Delete"));
//   tester.pump();
//   ASSERT_EQ(openDialogs(tester).size(), 1u);
//   EXPECT_EQ(openToasts(tester), std::vector<std::string>{"Link copied"});
//
// Routes are collected from every mounted navigator (the root one first, then nested ones such
// as tab branches, in tree order). The pointers are valid until the next pump.
// Threading: the test's thread (the UI loop).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/dialog.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::ui {

// Every pageless route (dialog, sheet, menu, or another modal route) open in any navigator.
std::vector<ModalRoute*> openModalRoutes(WidgetTester& tester);
std::vector<DialogRoute*> openDialogs(WidgetTester& tester);
std::vector<ModalBottomSheetRoute*> openBottomSheets(WidgetTester& tester);
std::vector<PopupMenuRoute*> openMenus(WidgetTester& tester);
// The messages of the toasts on screen.
std::vector<std::string> openToasts(WidgetTester& tester);

}  // namespace plannora::ui
