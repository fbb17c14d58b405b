#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

// A one-line text field with its own limits: at most `maxCharacters` code
// points, no control characters, and none of the characters in `forbidden`
// (each entry one character in UTF-8) ever enter it.
class TextInput : public Widget {
 public:
  using Widget::Widget;

  int maxCharacters = 12;
  std::vector<std::string> forbidden;

  const std::string& GetText() const { return m_strText; }
  // Replaces the text, dropping what the limits forbid.
  void SetText(const std::string& text);
  // Typing: appends what fits.
  void Insert(const std::string& text) { SetText(m_strText + text); }
  // Backspace: the last code point goes.
  void EraseLast();
  void Submit() const {
    if (m_onSubmit) m_onSubmit(m_strText);
  }
  void SetOnSubmit(std::function<void(const std::string&)> handler) { m_onSubmit = std::move(handler); }

 private:
  bool IsForbidden(const std::string& character) const;

  std::string m_strText;
  std::function<void(const std::string&)> m_onSubmit;
};

}  // namespace engine
