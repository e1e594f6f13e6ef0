#pragma once
// TutorialSectionThreeView: the tour bubble drawn over the general settings screen: a blue
// bubble with the current card's title and description, four page dots and a "Next" button,
// and under it "Skip tutorial".
//
// Next moves to the following card and reports its section through onSectionChanged; on the
// last card it calls onFinished instead and stays. The dots show the second of four on the
// first card and the third from the second card on. While isLoading the button shows a loader
// and Next does nothing. "Skip tutorial" calls onSkip at any time. The cards only move forward.
//
// Lifecycle of the state: the card index starts at 0 and the dot position at 1; dispose has
// nothing to release.
//
//   TutorialSectionThreeView{.tutorialList = generalScreenTutorialList(),
//                            .onSectionChanged = scrollToSection, .onFinished = finish,
//                            .onSkip = [&] { tutorialCubit.onFinished(); }}
//
// Threading: UI loop only.
#include <functional>
#include <vector>

#include "lib/model/records/app_tutorial_model.h"
#include "platform/ui/state.h"

namespace plannora {

enum class TutorialViewType { generalScreenView };

class TutorialSectionThreeViewState;

struct TutorialSectionThreeView {
  static constexpr int kDotCount = 4;

  ui::Key key;
  bool isLoading = false;
  std::vector<AppTutorialModel> tutorialList;
  std::function<void(AppTutorialSectionEnum)> onSectionChanged;
  std::function<void()> onFinished;
  std::function<void()> onSkip;
  double height = 160;
  TutorialViewType viewType = TutorialViewType::generalScreenView;
  using State = TutorialSectionThreeViewState;
};

class TutorialSectionThreeViewState : public ui::State<TutorialSectionThreeView> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

  std::size_t cardIndex() const { return cardIndex_; }
  int indicatorPosition() const { return indicatorPosition_; }
  void next();

 private:
  void updateIndicator();

  std::size_t cardIndex_ = 0;
  int indicatorPosition_ = 1;
};

}  // namespace plannora
