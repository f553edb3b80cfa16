// The bitmap-font label: layout of glyph sprites with kerning, and their reuse.
#include "tessel2d/BitmapFontAtlas.h"

#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/TextureAtlas.h"

std::string BitmapFontAtlas::atlasNameFromFntFile(const std::string& fntFile) {
  std::string text, error;
  // Any read failure gives "", the same result as a description that names no page, so the caller
  // cannot tell the two apart; the fault is only logged.
  if (!files::readFile(FileUtils::fullPathFromRelativePath(fntFile), text, &error)) {
    LogFault("BitmapFontAtlas: could not read %s: %s", fntFile, error);
    return "";
  }
  std::string page = BitmapFontConfiguration::pageFileFromData(text, fntFile);
  if (page.empty()) return "";
  // The name comes from a data file: it is resolved inside the bundle and may not leave it.
  return Bundle::mainBundle()->containedPath(page);
}

bool BitmapFontAtlas::initWithString(const std::string& text, const std::string& fntFile) {
  std::string page = atlasNameFromFntFile(fntFile);
  if (page.empty()) return false;
  // The atlas starts with one quad per character of the text, so an empty text asks for a capacity
  // of 0.
  if (!AtlasSpriteManager::initWithFile(page, uint32_t(str::length(text)))) return false;
  opacity_ = 255;
  color_ = tlWHITE;
  contentSize_ = SizeZero;
  Texture2D* t = texture();
  // A batch whose image failed to load has no texture, and then the flag stays false.
  opacityModifyRGB_ = t && t->hasPremultipliedAlpha();
  anchorPoint_ = Point(0.5f, 0.5f);
  // This must come before setString, because createFontChars reads the glyph records and line
  // height from it; the object comes from the process-wide cache and is shared with other labels
  // in the same font.
  configuration = FNTConfigLoadFile(fntFile);
  setString(text);
  return true;
}

int32_t BitmapFontAtlas::kerningAmountForFirst(uint16_t first, uint16_t second) const {
  return configuration ? configuration->kerningAmount(first, second) : 0;
}

void BitmapFontAtlas::createFontChars() {
  static const bitmapFontDef kEmptyGlyph{};
  std::u16string text = str::toUTF16(string_);
  const int32_t lineHeight = configuration ? int32_t(configuration->commonHeight) : 0;
  int32_t pen = 0;
  float width = 0, height = 0;
  // The first character's kerning is looked up with 0xFFFF as its predecessor, which gives 0
  // unless the file defines a pair whose first code is 65535.
  uint16_t previous = 0xFFFF;

  for (size_t i = 0; i < text.size(); ++i) {
    uint16_t c = text[i];
    int32_t kerning = kerningAmountForFirst(previous, c);
    // A code no font can hold (a player's name may carry one) shows as an empty glyph.
    const bitmapFontDef& def =
        configuration && c < kBitmapFontMaxChars ? configuration->bitmapFontArray[c] : kEmptyGlyph;

    // Tags equal positions in the text, so the sprite at tag i is reused for whatever character is
    // now at position i; positions past the old length get new sprites.
    auto* sprite = static_cast<AtlasSprite*>(getChildByTag(int(i)));
    if (sprite) {
      sprite->setTextureRect(def.rect);
    } else {
      sprite = AtlasSprite::spriteWithRect(def.rect, this);
      addChild(sprite, 0, int(i));
    }
    sprite->setVisible(true);
    // The glyph's left edge is pen + xOffset + kerning, and half its width is added to that; e.g.
    // pen 10, xOffset 2, kerning -1, width 8 gives x = 11 + 4 = 15.
    float x = float(pen + def.xOffset + kerning) + def.rect.size.width / 2;
    // e.g. lineHeight 32, yOffset 4 and height 20 give y = 28 - 10 = 18, so a larger yOffset moves
    // the glyph down.
    float y = float(lineHeight - def.yOffset) - def.rect.size.height / 2;
    sprite->setPosition(Point(x, y));

    pen += kerning + def.xAdvance;
    width += float(kerning + def.xAdvance);
    height = float(lineHeight);

    sprite->setOpacityModifyRGB(opacityModifyRGB_);
    sprite->setColor(color_);
    sprite->setOpacity(opacity_);
    previous = c;
  }
  // An empty text leaves the size at 0 x 0, since height is only set inside the loop.
  setContentSize(Size(width, height));
}

void BitmapFontAtlas::setString(const std::string& text) {
  string_ = text;
  // Sprites left over from a longer previous text stay hidden, because createFontChars only shows
  // the ones it places.
  for (const Ref<TesselNode>& child : children_) child->setVisible(false);
  createFontChars();
}

void BitmapFontAtlas::setColor(tlColor3B color) {
  color_ = color;
  // The cast relies on every child being an AtlasSprite, which createFontChars is the only code
  // here to add.
  for (const Ref<TesselNode>& child : children_) static_cast<AtlasSprite*>(child.get())->setColor(color);
}

void BitmapFontAtlas::setOpacity(GLubyte opacity) {
  opacity_ = opacity;
  for (const Ref<TesselNode>& child : children_) static_cast<AtlasSprite*>(child.get())->setOpacity(opacity);
}

void BitmapFontAtlas::setOpacityModifyRGB(bool modify) {
  opacityModifyRGB_ = modify;
  for (const Ref<TesselNode>& child : children_) static_cast<AtlasSprite*>(child.get())->setOpacityModifyRGB(modify);
}

void BitmapFontAtlas::setAnchorPoint(Point p) {
  // Returning early skips a full relayout when the anchor has not changed.
  if (p == anchorPoint_) return;
  AtlasSpriteManager::setAnchorPoint(p);
  createFontChars();
}
