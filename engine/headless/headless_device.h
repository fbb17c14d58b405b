#pragma once

#include <string>
#include <vector>

#include "engine/device/device.h"

namespace engine {

// A device whose every answer is set by the test or the driver, and which
// remembers what the game asked of it.
class HeadlessDevice : public Device {
 public:
  ScreenSize screen{1080, 1920};
  std::string identifier = "headless-device-0001";
  int systemLanguage = 10;  // English
  PlatformKind platform = PlatformKind::Linux;
  bool bKeepAwake = false;
  std::vector<std::string> openedUrls;

  ScreenSize GetScreenSize() const override { return screen; }
  std::string GetDeviceUniqueIdentifier() const override { return identifier; }
  int GetSystemLanguage() const override { return systemLanguage; }
  void SetKeepAwake(bool bKeep) override { bKeepAwake = bKeep; }
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  PlatformKind GetPlatform() const override { return platform; }
};

}  // namespace engine
