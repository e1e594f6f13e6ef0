#pragma once
// The one save flow of the entry editors: refuse while busy or invalid -> show it is saving ->
// upload a picked picture -> create or update (saveThenAnnounce, which tells the rest of the app
// of a saved change) -> tell the editor. An editor states only its
// request, how its params are built and what it does once saved; each step shows in its own
// state's names.
//
// What an editor's state provides: `stateEnum` (in the state and in its `Changes`), whose
// values name the steps; where the state shows a text beside a step, a `Changes` member
// `errorMessage` or `message` (the failed request's or upload's message, empty otherwise). The
// editors that upload name the upload steps `uploadingInProgress`, `uploadSuccess` and
// `uploadFailed`, and the new-entry editors their ends `success` and `failed` (with a
// `savedItem` for the entry made).
//
// The edit screens' delete shows in the enum's `deleteInProgress`, `deleted` and `deleteFailed`.
//
// Lifetime: a save or delete holds its editor by pointer across its suspensions. The editor
// launches it and cancels it on close, so the editor is alive whenever it resumes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "lib/entries/entry_save.h"
#include "lib/features/editors/editor_save_steps.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"

namespace plannora {

template <class Editor>
using EditorState = std::remove_cvref_t<decltype(std::declval<const Editor&>().state())>;
template <class Editor>
using EditorStep = decltype(EditorState<Editor>::stateEnum);

// Shows `step` on `editor` with `message` beside it, where its state has a place for one.
template <class Editor>
void showSaveStep(Editor& editor, EditorStep<Editor> step, std::string message = {}) {
  typename EditorState<Editor>::Changes c;
  c.stateEnum = step;
  if constexpr (requires { c.errorMessage; })
    c.errorMessage = std::move(message);
  else if constexpr (requires { c.message; })
    c.message = std::move(message);
  editor.emit(editor.state().copyWith(c));
}

// Whether the form behind `formKey` is there and valid.
inline bool formIsValid(ui::GlobalKey<ui::FormState>& formKey) {
  ui::FormState* form = formKey.currentState();
  return form && form->validate();
}

// Whether a save may start: not on a closed editor, nor while one is under way (`busy`), nor
// when `valid()` finds the form wanting. When it may, the editor shows `submitting` and the
// form's fields save before the caller launches the request.
template <class Editor, class Valid>
bool beginSave(Editor& editor, bool busy, ui::GlobalKey<ui::FormState>& formKey, Valid valid,
               EditorStep<Editor> submitting) {
  if (editor.isClosed() || busy || !valid()) return false;
  showSaveStep(editor, submitting);
  if (ui::FormState* form = formKey.currentState()) form->save();
  return true;
}

// A request an editor sends, and what it does with the answer.
template <class Editor, class R, class P>
struct EntrySave {
  Editor* editor = nullptr;
  std::shared_ptr<IUseCase<R, P>> useCase;
  EditorStep<Editor> failed;                         // shown with the error's message
  std::function<P(const std::string& photo)> params;  // built just before it is sent
  std::function<void(R)> saved;                      // the request went through
  std::function<void()> announce;                    // told before `saved`; none: `saved` tells
};

// Sends the request, its params built with the picture `photo` (a web address, or none).
template <class Editor, class R, class P>
Task<void> saveEntry(EntrySave<Editor, R, P> save, std::string photo = {}) {
  auto request = saveThenAnnounce(save.useCase, save.params(photo), save.announce);
  Result<R> answer = co_await std::move(request);
  if (!answer) {
    showSaveStep(*save.editor, save.failed, answer.error().message());
    co_return;
  }
  save.saved(std::move(*answer));
}

// Uploads the picture at `path` first, when there is one, and sends the request with its web
// address; with none when the upload failed or `upload` is null (see uploadPickedPicture).
template <class Editor, class R, class P>
Task<void> uploadThenSave(EntrySave<Editor, R, P> save, std::shared_ptr<UploadPictureUseCase> upload,
                          std::string path) {
  std::string url;
  if (!path.empty()) {
    using E = EditorStep<Editor>;
    constexpr UploadStates<E> steps{E::uploadingInProgress, E::uploadSuccess, E::uploadFailed};
    Editor* editor = save.editor;
    auto show = [editor, steps](UploadStep step, std::string message) {
      showSaveStep(*editor, steps(step), std::move(message));
    };
    auto sending = uploadPickedPicture(std::move(upload), std::move(path), std::move(show));
    url = co_await std::move(sending);
  }
  auto saving = saveEntry(std::move(save), std::move(url));
  co_await std::move(saving);
}

// An edit's save: a newly picked picture (`picked`) is uploaded first; otherwise `photo`, the
// stored one or none, is kept.
template <class Editor, class R, class P>
Task<void> saveEdit(EntrySave<Editor, R, P> save, std::shared_ptr<UploadPictureUseCase> upload, std::string photo,
                    bool picked) {
  if (picked) return uploadThenSave(std::move(save), std::move(upload), std::move(photo));
  return saveEntry(std::move(save), std::move(photo));
}

// The new-entry editors' end of a save: the editor shows `success` with the entry made.
template <class Editor>
std::function<void(ScheduleItem)> showCreated(Editor* editor) {
  return [editor](ScheduleItem created) {
    using E = EditorStep<Editor>;
    editor->emit(editor->state().copyWith({.stateEnum = E::success, .savedItem = std::optional<ScheduleItem>(created)}));
  };
}

// A new-entry editor's save: the entry made from `params`, announced by `announce`; it ends
// `failed` or `success` as the editor's state names them.
template <class Editor, class P>
EntrySave<Editor, ScheduleItem, P> newEntrySave(Editor* editor, std::shared_ptr<IUseCase<ScheduleItem, P>> create,
                                                std::type_identity_t<std::function<P(const std::string&)>> params,
                                                std::function<void()> announce) {
  return {.editor = editor,
          .useCase = std::move(create),
          .failed = EditorStep<Editor>::failed,
          .params = std::move(params),
          .saved = showCreated(editor),
          .announce = std::move(announce)};
}

// An edit's delete of what `params` names: shows `deleteInProgress` now, then `deleted` (after
// `announce()` tells the rest of the app) or `deleteFailed`. The editor launches the task given,
// once `busy` (see saveUnderWay) has refused a second save or delete.
template <class Editor>
Task<void> startDelete(Editor* editor, std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> remove,
                       DeleteScheduleParams params, std::function<void()> announce) {
  using E = EditorStep<Editor>;
  editor->emit(editor->state().copyWith({.stateEnum = E::deleteInProgress}));
  return deleteEntry(std::move(remove), std::move(params), [editor, announce = std::move(announce)](bool deleted) {
    if (deleted) announce();
    editor->emit(editor->state().copyWith({.stateEnum = deleted ? E::deleted : E::deleteFailed}));
  });
}

}  // namespace plannora
