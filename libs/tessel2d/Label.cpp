// The system-font label: a fresh texture of the text at every change.
#include "tessel2d/Label.h"

#include "foundation/Assert.h"

bool Label::init() { raiseException("LabelInit", "Use initWithString:dimensions:aligment:fontName:font instead"); }

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
  if (!TextureNode::init()) return false;
  _dimensions = SizeZero;
  _fontName = fontName;
  _fontSize = fontSize;
  setString(text);
  return true;
}

bool Label::initWithString(const std::string& text, Size dimensions, TextAlignment alignment,
                           const std::string& fontName, float fontSize) {
  if (!TextureNode::init()) return false;
  _dimensions = dimensions;
  _alignment = alignment;
  _fontName = fontName;
  _fontSize = fontSize;
  setString(text);
  return true;
}

void Label::setString(const std::string& text) {
  Texture2D* texture = new Texture2D();
  bool made = _dimensions == SizeZero
                  ? texture->initWithString(text, _fontName, _fontSize)
                  : texture->initWithString(text, _dimensions, _alignment, _fontName, _fontSize);
  setTexture(made ? texture : nullptr);
  // The node is now the texture's only owner, so the previous one is freed here.
  texture->release();
}
