#pragma once
// AudioPlayer: plays one packaged sound at a time, once or in a loop. The headless player only
// records what it was asked to play (tests read it); the host's player plays in the page.
//
// Lifetime: owned by whoever plays (a screen's state holder). Threading: the loop.
//
//   player->play("assets/audio/celesta.wav", AudioLoop::once);
#include <string>
#include <vector>

namespace plannora {

enum class AudioLoop { once, loop };

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void play(const std::string& assetPath, AudioLoop loop) = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
};

class HeadlessAudioPlayer final : public AudioPlayer {
 public:
  void play(const std::string& assetPath, AudioLoop loop) override {
    played_.push_back(assetPath);
    playing_ = loop == AudioLoop::loop;  // a one-shot sound is over at once here
  }
  void stop() override {
    if (playing_) ++stops_;
    playing_ = false;
  }
  bool isPlaying() const override { return playing_; }

  const std::vector<std::string>& played() const { return played_; }
  int stops() const { return stops_; }

 private:
  std::vector<std::string> played_;
  bool playing_ = false;
  int stops_ = 0;
};

}  // namespace plannora
