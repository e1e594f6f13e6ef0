#pragma once
// The editors show times in the user's chosen format (12 or 24 hours), read once as they open.
//
// Lifetime: the load holds its editor by pointer across its suspension. The editor launches it
// and cancels it on close, so the editor is alive whenever it resumes.
#include <memory>

#include "lib/model/core/use_case.h"
#include "lib/model/enums/date_format_enum.h"
#include "platform/core/task.h"

namespace plannora {

using GetTimeFormatUseCase = IUseCase<TimeFormatEnum, NoParams>;

// Reads the user's time format into `editor`'s state (`timeFormat`); a failed read keeps the
// format the state has.
template <class Editor>
Task<void> loadTimeFormat(Editor* editor, std::shared_ptr<GetTimeFormatUseCase> get) {
  const NoParams none;  // the call may read its parameters after it suspends
  auto request = get->call(none);
  Result<TimeFormatEnum> format = co_await std::move(request);
  if (format) editor->emit(editor->state().copyWith({.timeFormat = *format}));
}

}  // namespace plannora
