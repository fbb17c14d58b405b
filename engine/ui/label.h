#pragma once

#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace engine {

enum class TextAlignment { Left, Centre, Right };

// A line or block of text; the renderer wraps it inside the widget's size.
class Label : public Widget {
 public:
  using Widget::Widget;

  const std::string& GetText() const { return m_strText; }
  // Into the text's own storage: a label rewritten every frame with texts of
  // a like length allocates nothing.
  void SetText(std::string_view text) { m_strText.assign(text); }
  int GetFontSize() const { return m_nFontSize; }
  void SetFontSize(int nFontSize) { m_nFontSize = nFontSize; }
  TextAlignment GetAlignment() const { return m_alignment; }
  void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }

 private:
  std::string m_strText;
  int m_nFontSize = 24;
  TextAlignment m_alignment = TextAlignment::Centre;
};

}  // namespace engine
