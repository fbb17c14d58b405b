#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A one-line text field with its own limits: at most `maxCharacters` code
// points, and no control characters ever enter it.
class TextInput : public Widget {
 public:
  using Widget::Widget;

  int maxCharacters = 12;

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
  std::string m_strText;
  std::function<void(const std::string&)> m_onSubmit;
};

}  // namespace engine
