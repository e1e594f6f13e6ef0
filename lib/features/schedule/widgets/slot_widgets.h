#pragma once
// Small pieces the class editors' slot and range sections share: a section header, a card, a
// text link, a slot's title row with its "Remove" link, the week rotation's note, the weekday
// chips from the settings' first day, and the "STARTS" / "ENDS" time pair ("Add time" while
// empty; "Start time is required", "End time is required" and end after start).
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/global_settings_data.h"
#include "platform/ui/build_context.h"
#include "platform/ui/key.h"
#include "platform/ui/widget.h"

namespace plannora {

ui::Widget slotHeader(ui::BuildContext& context, const std::string& title);
ui::Widget slotCard(ui::BuildContext& context, std::vector<ui::Widget> children);
ui::Widget slotLinkButton(ui::BuildContext& context, const std::string& label, std::function<void()> onTap, ui::Key key = {});
// A slot card's first row: its title, and "Remove" at the end when onRemove is given.
ui::Widget slotTitleRow(ui::BuildContext& context, const std::string& title, std::function<void()> onRemove,
                        ui::Key removeKey = {});
// What a week rotation's slots mean, above them.
ui::Widget weekRotationNote(ui::BuildContext& context);
// Mon .. Sun from the settings' first day (Monday when unset).
std::vector<DayOfWeekModel> slotWeekdayChips(const GlobalSettingsData& settings);
// The chips among `chips` whose wire day is in `days`.
std::vector<DayOfWeekModel> slotTickedChips(const std::vector<DayOfWeekModel>& chips, const std::vector<std::string>& days);
ui::Widget slotTimePair(ui::BuildContext& context, std::optional<DateTime> start, std::optional<DateTime> end,
                        TimeFormatEnum timeFormat, std::function<void(const DateTime&)> onStart,
                        std::function<void(const DateTime&)> onEnd, const std::string& keyPrefix);

}  // namespace plannora
