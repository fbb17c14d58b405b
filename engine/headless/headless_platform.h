#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/files/file_store.h"
#include "engine/headless/fake_clock.h"
#include "engine/headless/headless_device.h"
#include "engine/headless/recording_audio.h"

namespace engine {

// The back end of tests and the simulator: no window, no sound card, a clock
// that moves only with frame time and explicit jumps.
class HeadlessPlatform : public Platform {
 public:
  // Files go to `files`; the clock starts at `clock`.
  HeadlessPlatform(std::unique_ptr<FileStore> files, FakeClock clock);

  HeadlessDevice& Device() { return m_device; }
  FakeClock& Clock() { return m_clock; }
  RecordingAudio& Audio() { return m_audio; }

  engine::Device& GetDevice() override { return m_device; }
  engine::Clock& GetClock() override { return m_clock; }
  AudioDevice& GetAudio() override { return m_audio; }
  FileStore& GetFiles() override { return *m_files; }
  void BeginFrame(float fDeltaTime) override { m_clock.Advance(static_cast<double>(fDeltaTime)); }

 private:
  HeadlessDevice m_device;
  FakeClock m_clock;
  RecordingAudio m_audio;
  std::unique_ptr<FileStore> m_files;
};

}  // namespace engine
