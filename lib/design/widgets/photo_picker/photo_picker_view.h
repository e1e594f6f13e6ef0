#pragma once
// The photo fields of the holiday and extra-activity editors. Both only pick: the chosen file's
// path goes to onImagePicked (also "" when the user cancels), and the editor rebuilds the field
// with the new imagePath; "Remove" calls onRemove.
//
// Pick flow: a tap while the system picker is already open does nothing; otherwise the
// "holiday_personalize_button" analytics event is logged (once per pick), the picker opens on
// the photo library, and its answer goes to onImagePicked. V3 also shows the picked file's name
// and size (kept when a pick is cancelled).
//
//   PhotoPickerViewV3{.imagePath = photo, .onImagePicked = setPhoto, .onRemove = clearPhoto}
//
// Lifetime: a pick in flight is cancelled with the field; its answer is then dropped.
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/core/task.h"
#include "platform/ui/state.h"

namespace plannora {

// Picks from the photo library; "" on cancel or failure (onPickImage by default).
using PhotoPicker = std::function<Task<std::string>()>;

class PhotoPickerViewV3State;
struct PhotoPickerViewV3 {
  ui::Key key;
  std::string imagePath;  // a local path or an image URL; "" for none
  std::function<void(const std::string&)> onImagePicked;
  std::function<void()> onRemove;
  PhotoPicker pickImage;  // the library picker when absent
  using State = PhotoPickerViewV3State;
};

class PhotoPickerViewV4State;
struct PhotoPickerViewV4 {
  ui::Key key;
  std::string title;
  std::string imagePath;
  std::function<void(const std::string&)> onImagePicked;
  std::function<void()> onRemove;
  PhotoPicker pickImage;
  using State = PhotoPickerViewV4State;
};

// The pick flow both fields share.
class PhotoPickFlow {
 public:
  bool isPicking() const { return isPicking_; }

 protected:
  // Starts a pick unless one is open; false when it was refused.
  bool beginPick(ui::BuildContext& context);
  Task<std::string> pick(PhotoPicker picker);

  bool isPicking_ = false;
};

class PhotoPickerViewV3State : public ui::State<PhotoPickerViewV3>, public PhotoPickFlow {
 public:
  const std::string& fileName() const { return fileName_; }
  const std::string& fileSize() const { return fileSize_; }
  void initState() override { updateFileDetails(widget().imagePath); }
  void didUpdateWidget(const PhotoPickerViewV3& old) override {
    if (old.imagePath != widget().imagePath) updateFileDetails(widget().imagePath);
  }
  ui::Widget build(ui::BuildContext& context) override;
  void onPressed();

 private:
  void updateFileDetails(const std::string& path);
  std::string fileName_, fileSize_;
};

class PhotoPickerViewV4State : public ui::State<PhotoPickerViewV4>, public PhotoPickFlow {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void onPressed();
};

}  // namespace plannora
