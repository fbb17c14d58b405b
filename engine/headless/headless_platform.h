#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/files/file_store.h"
#include "engine/headless/fake_clock.h"
#include "engine/headless/headless_device.h"
#include "engine/headless/recording_audio.h"
#include "engine/headless/scripted_advertising.h"
#include "engine/headless/scripted_http.h"

namespace engine {

// The back end of tests and the simulator: no window, no sound card, a clock
// that moves only with frame time and explicit jumps, a scripted server
// unless a real HTTP transport is put in its place, and scripted adverts.
class HeadlessPlatform : public Platform {
 public:
  // Files go to `files`; the clock starts at `clock`.
  HeadlessPlatform(std::unique_ptr<FileStore> files, FakeClock clock);

  HeadlessDevice& Device() { return m_device; }
  FakeClock& Clock() { return m_clock; }
  RecordingAudio& Audio() { return m_audio; }
  // The scripted server, even while a real transport serves the game.
  ScriptedHttp& Http() { return m_scriptedHttp; }
  // From now on the game's requests go to `http` (a real transport, for a
  // session against a loopback server); null goes back to the script. What
  // was in flight on a real transport that this replaces never completes.
  void UseHttp(std::unique_ptr<HttpClient> http) { m_realHttp = std::move(http); }
  ScriptedAdvertising& Ads() { return m_ads; }

  engine::Device& GetDevice() override { return m_device; }
  engine::Clock& GetClock() override { return m_clock; }
  AudioDevice& GetAudio() override { return m_audio; }
  FileStore& GetFiles() override { return *m_files; }
  HttpClient& GetHttp() override { return m_realHttp ? *m_realHttp : m_scriptedHttp; }
  Advertising& GetAdvertising() override { return m_ads; }
  void BeginFrame(float fDeltaTime) override { m_clock.Advance(static_cast<double>(fDeltaTime)); }

 private:
  HeadlessDevice m_device;
  FakeClock m_clock;
  RecordingAudio m_audio;
  std::unique_ptr<FileStore> m_files;
  ScriptedHttp m_scriptedHttp;
  std::unique_ptr<HttpClient> m_realHttp;
  ScriptedAdvertising m_ads;
};

}  // namespace engine
