#pragma once

#include <string>

namespace engine {

enum class PlatformKind { Android, IOS, Linux, Other };

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// What the game asks of the machine it runs on, behind one interface so that
// tests and the simulator decide every answer.
class Device {
 public:
  virtual ~Device() = default;
  virtual ScreenSize GetScreenSize() const = 0;
  virtual std::string GetDeviceUniqueIdentifier() const = 0;
  // The device language in the numbering the save file stores (English 10,
  // Korean 23, ...), passed through unchanged.
  virtual int GetSystemLanguage() const = 0;
  virtual void SetKeepAwake(bool bKeepAwake) = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual PlatformKind GetPlatform() const = 0;
};

}  // namespace engine
