// Label: one text rendered by the platform into a texture, in a named font and size, optionally
// inside a box with an alignment. Every text change renders a new texture; nothing is cached.
#pragma once

#include <string>

#include "graphics/Font.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/TextureNode.h"

class Label : public TextureNode, public TesselNodeLabel {
 public:
  template <class T = Label>
  static T* labelWithString(const std::string& text, const std::string& fontName, float fontSize) {
    return construct<T>([&](T* l) { return l->initWithString(text, fontName, fontSize); });
  }
  template <class T = Label>
  static T* labelWithString(const std::string& text, Size dimensions, TextAlignment alignment,
                            const std::string& fontName, float fontSize) {
    return construct<T>([&](T* l) { return l->initWithString(text, dimensions, alignment, fontName, fontSize); });
  }

  static Label* node() = delete;
  // Raises "LabelInit": only the two initialisers below make a label.
  bool init() override;
  virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize);
  virtual bool initWithString(const std::string& text, Size dimensions, TextAlignment alignment,
                              const std::string& fontName, float fontSize);

  void setString(const std::string& text) override;

  // A zero box means the texture takes the text's own size.
  Size _dimensions;
  TextAlignment _alignment = TextAlignment::Center;
  std::string _fontName;
  float _fontSize = 0;
};
