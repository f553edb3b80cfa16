// Menu items: target calls, text zoom, image choice by state, atlas-sprite visibility and the
// toggle's cycling sub-items.
#include "tessel2d_extras/MenuItem.h"

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Label.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/Sprite.h"

// ---------------------------------------------------------------- MenuItem

bool MenuItem::init() {
  // Items are only built through initWithTarget and the subclasses' factory methods.
  raiseException("MenuItemInit", "Init not supported. Use InitFromString");
}

// The target and selector are kept only when both are given. Otherwise nothing is stored, and
// activate() has nothing to call.
bool MenuItem::initWithTarget(Object* target, Selector selector) {
  if (!TesselNode::init()) return false;
  setAnchorPoint(Point(0.5f, 0.5f));
  if (target && selector) {
    target_ = target;
    selector_ = selector;
  }
  isEnabled_ = true;
  isSelected_ = false;
  return true;
}

// Calls the selector on the target with this item as sender. It does nothing while disabled or
// when no target was stored.
void MenuItem::activate() {
  if (isEnabled_ && target_) selector_.invoke(target_, 0, this);
}

// The item's box in its parent's space: position minus the anchor's share of the size. Example:
// position (100, 50), size 80x20 and anchor 0.5 give origin (60, 40). Menu::itemForTouch uses only
// the size of this box.
Rect MenuItem::rect() const {
  return Rect(position_.x - contentSize_.width * anchorPoint_.x, position_.y - contentSize_.height * anchorPoint_.y,
              contentSize_.width, contentSize_.height);
}

// ---------------------------------------------------------------- MenuItemLabel

bool MenuItemLabel::initWithLabel(TesselNode* label, Object* target, Selector selector) {
  // The defaults are set after setLabel. colorBackup starts white so that enabling an item that
  // was never disabled paints it white. Disabled items turn mid grey.
  if (!MenuItem::initWithTarget(target, selector)) return false;
  setLabel(label);
  colorBackup = tlColor3B{255, 255, 255};
  disabledColor_ = tlColor3B{126, 126, 126};
  return true;
}

// The item's content size follows the label. A null label leaves the previous size in place.
void MenuItemLabel::setLabel(TesselNode* label) {
  label_ = Ref<TesselNode>(label);
  if (label) setContentSize(label->contentSize());
}

// Only labels that are TesselNodeLabel take new text, but the size is resynced in either case.
void MenuItemLabel::setString(const std::string& text) {
  if (auto* l = dynamic_cast<TesselNodeLabel*>(label_.get())) l->setString(text);
  if (label_) setContentSize(label_->contentSize());
}

void MenuItemLabel::draw() {
  if (label_) label_->draw();
}

// Colour and opacity go through rgba(). When rgba() returns null, the getters report black and 0
// and the setters do nothing.
tlColor3B MenuItemLabel::color() const { return rgba() ? rgba()->color() : tlColor3B{0, 0, 0}; }
void MenuItemLabel::setColor(tlColor3B c) {
  if (rgba()) rgba()->setColor(c);
}
GLubyte MenuItemLabel::opacity() const { return rgba() ? rgba()->opacity() : 0; }
void MenuItemLabel::setOpacity(GLubyte o) {
  if (rgba()) rgba()->setOpacity(o);
}

// Acts only on a real change. Without the check, disabling twice would save the grey as the backup
// and lose the item's real colour.
void MenuItemLabel::setIsEnabled(bool enabled) {
  if (isEnabled_ != enabled && rgba()) {
    if (!enabled) {
      colorBackup = rgba()->color();
      rgba()->setColor(disabledColor_);
    } else {
      rgba()->setColor(colorBackup);
    }
  }
  MenuItem::setIsEnabled(enabled);
}

// Does nothing while disabled. The zoom is tagged so that stopping it by tag replaces a running
// zoom instead of leaving two scale actions in conflict.
void MenuItemLabel::selected() {
  if (!isEnabled_) return;
  MenuItem::selected();
  stopActionByTag(kZoomActionTag);
  Action* zoom = ScaleTo::actionWithDuration(0.1f, 1.2f);
  zoom->setTag(kZoomActionTag);
  runAction(zoom);
}

// Mirrors selected(), easing the item back to scale 1 over the same 0.1 seconds.
void MenuItemLabel::unselected() {
  if (!isEnabled_) return;
  MenuItem::unselected();
  stopActionByTag(kZoomActionTag);
  Action* zoom = ScaleTo::actionWithDuration(0.1f, 1.0f);
  zoom->setTag(kZoomActionTag);
  runAction(zoom);
}

// Menu::tlTouchEnded calls unselected() and then this method. Stopping all actions and snapping
// the scale to 1 means the item never stays mid-zoom while its target runs.
void MenuItemLabel::activate() {
  if (!isEnabled_) return;
  stopAllActions();
  setScale(1.0f);
  MenuItem::activate();
}

// ---------------------------------------------------------------- MenuItemFont

namespace {
constexpr const char* kDefaultFontName = "Marker Felt";
constexpr int kDefaultFontSize = 32;
// The name is a function-local static, which makes it ready on first use.
std::string& gFontName() {
  static std::string name = kDefaultFontName;
  return name;
}
int gFontSize = kDefaultFontSize;
// Puts both font settings back to their defaults. It is registered as fontState's restore routine.
void restoreFont() {
  gFontName() = kDefaultFontName;
  gFontSize = kDefaultFontSize;
}
// Both setters call fontState.changing() before writing either setting.
constinit SharedState fontState{shared::kEngine + 41, &restoreFont};
}  // namespace

// The size and name are read only when an item is created, so a change affects later items only.
void MenuItemFont::setFontSize(int size) {
  fontState.changing();
  gFontSize = size;
}
int MenuItemFont::fontSize() { return gFontSize; }
void MenuItemFont::setFontName(const std::string& name) {
  fontState.changing();
  gFontName() = name;
}
const std::string& MenuItemFont::fontName() { return gFontName(); }

// An item with no target: activating it calls nothing.
MenuItemFont* MenuItemFont::itemFromString(const std::string& value) {
  return itemFromString(value, nullptr, Selector());
}

MenuItemFont* MenuItemFont::itemFromString(const std::string& value, Object* target, Selector selector) {
  return construct<MenuItemFont>([&](MenuItemFont* i) { return i->initFromString(value, target, selector); });
}

// The label takes the current shared font name and size.
bool MenuItemFont::initFromString(const std::string& value, Object* target, Selector selector) {
  TL_ASSERT(!value.empty(), "Value lenght must be greater than 0");
  Label* label = Label::labelWithString(value, gFontName(), static_cast<float>(gFontSize));
  return initWithLabel(label, target, selector);
}

// ---------------------------------------------------------------- MenuItemAtlasFont

MenuItemAtlasFont* MenuItemAtlasFont::itemFromString(const std::string& value, const std::string& charMapFile,
                                                     int itemWidth, int itemHeight, char startCharMap,
                                                     Object* target, Selector selector) {
  return construct<MenuItemAtlasFont>([&](MenuItemAtlasFont* i) {
    return i->initFromString(value, charMapFile, itemWidth, itemHeight, startCharMap, target, selector);
  });
}

bool MenuItemAtlasFont::initFromString(const std::string& value, const std::string& charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap, Object* target, Selector selector) {
  TL_ASSERT(!value.empty(), "value lenght must be greater than 0");
  // The label is drawn from the character map file, using the given cell size and first character.
  LabelAtlas* label = LabelAtlas::labelAtlasWithString(value, charMapFile, itemWidth, itemHeight, startCharMap);
  return initWithLabel(label, target, selector);
}

// ---------------------------------------------------------------- MenuItemSprite

MenuItemSprite* MenuItemSprite::itemFromNormalSprite(TesselNode* normal, TesselNode* selected, TesselNode* disabled,
                                                     Object* target, Selector selector) {
  return construct<MenuItemSprite>(
      [&](MenuItemSprite* i) { return i->initFromNormalSprite(normal, selected, disabled, target, selector); });
}

// The content size comes from the normal image alone. With no normal image the item keeps its
// previous size.
bool MenuItemSprite::initFromNormalSprite(TesselNode* normal, TesselNode* selected, TesselNode* disabled,
                                          Object* target, Selector selector) {
  if (!MenuItem::initWithTarget(target, selector)) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  if (normal) setContentSize(normal->contentSize());
  return true;
}

// While enabled, the selected or normal image is drawn according to isSelected_; a missing
// selected image draws nothing while pressed. While disabled, the disabled image is drawn, falling
// back to the normal one.
TesselNode* MenuItemSprite::shownImage() const {
  if (isEnabled_) return isSelected_ ? selectedImage_.get() : normalImage_.get();
  return disabledImage_ ? disabledImage_.get() : normalImage_.get();
}

void MenuItemSprite::draw() {
  if (TesselNode* n = shownImage()) n->draw();
}

namespace {
TesselNodeRGBA* asRGBA(TesselNode* n) { return dynamic_cast<TesselNodeRGBA*>(n); }
}  // namespace

// Colour and opacity are read from the normal image only, giving black and 0 when it is not
// TesselNodeRGBA.
tlColor3B MenuItemSprite::color() const {
  auto* n = asRGBA(normalImage_.get());
  return n ? n->color() : tlColor3B{0, 0, 0};
}
GLubyte MenuItemSprite::opacity() const {
  auto* n = asRGBA(normalImage_.get());
  return n ? n->opacity() : 0;
}
// Each of the three images that is TesselNodeRGBA is set, so the images stay alike.
void MenuItemSprite::setColor(tlColor3B c) {
  for (TesselNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
    if (auto* r = asRGBA(n)) r->setColor(c);
}
void MenuItemSprite::setOpacity(GLubyte o) {
  for (TesselNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
    if (auto* r = asRGBA(n)) r->setOpacity(o);
}

// ---------------------------------------------------------------- MenuItemImage

MenuItemImage* MenuItemImage::itemFromNormalImage(const std::string& normal, const std::string& selected,
                                                  const std::string& disabled, Object* target, Selector selector) {
  return construct<MenuItemImage>(
      [&](MenuItemImage* i) { return i->initFromNormalImage(normal, selected, disabled, target, selector); });
}

bool MenuItemImage::initFromNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Object* target, Selector selector) {
  TesselNode* n = Sprite::spriteWithFile(normal);
  TesselNode* s = Sprite::spriteWithFile(selected);
  // An empty disabled path gives no disabled image, so shownImage falls back to the normal image.
  TesselNode* d = disabled.empty() ? nullptr : Sprite::spriteWithFile(disabled);
  return initFromNormalSprite(n, s, d, target, selector);
}

// ---------------------------------------------------------------- MenuItemAtlasSprite

MenuItemAtlasSprite* MenuItemAtlasSprite::itemFromNormalSprite(AtlasSprite* normal, AtlasSprite* selected,
                                                               AtlasSprite* disabled, Object* target,
                                                               Selector selector) {
  return construct<MenuItemAtlasSprite>(
      [&](MenuItemAtlasSprite* i) { return i->initFromNormalSprite(normal, selected, disabled, target, selector); });
}

namespace {
// Null images are skipped, so every call below works with missing images.
void show(TesselNode* n, bool v) {
  if (n) n->setVisible(v);
}
}  // namespace

// Atlas sprites are switched by visibility rather than by choosing which one to draw. They start
// with only the normal image showing.
bool MenuItemAtlasSprite::initFromNormalSprite(TesselNode* normal, TesselNode* selected, TesselNode* disabled,
                                               Object* target, Selector selector) {
  if (!MenuItemSprite::initFromNormalSprite(normal, selected, disabled, target, selector)) return false;
  show(normalImage_.get(), true);
  show(selectedImage_.get(), false);
  show(disabledImage_.get(), false);
  return true;
}

void MenuItemAtlasSprite::selected() {
  if (!isEnabled_) return;
  MenuItem::selected();
  show(normalImage_.get(), false);
  show(selectedImage_.get(), true);
  show(disabledImage_.get(), false);
}

void MenuItemAtlasSprite::unselected() {
  if (!isEnabled_) return;
  MenuItem::unselected();
  show(normalImage_.get(), true);
  show(selectedImage_.get(), false);
  show(disabledImage_.get(), false);
}

// When disabled, the normal image stays visible only if there is no disabled image to replace it.
void MenuItemAtlasSprite::setIsEnabled(bool enabled) {
  MenuItem::setIsEnabled(enabled);
  if (enabled) {
    show(normalImage_.get(), true);
    show(selectedImage_.get(), false);
    show(disabledImage_.get(), false);
  } else {
    show(normalImage_.get(), !disabledImage_);
    show(selectedImage_.get(), false);
    show(disabledImage_.get(), true);
  }
}

// The same position, rotation and scale are copied onto each image, so the images follow the item.
void MenuItemAtlasSprite::setPosition(Point p) {
  MenuItem::setPosition(p);
  for (TesselNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
    if (n) n->setPosition(p);
}

void MenuItemAtlasSprite::setRotation(float degrees) {
  MenuItem::setRotation(degrees);
  for (TesselNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
    if (n) n->setRotation(degrees);
}

void MenuItemAtlasSprite::setScale(float s) {
  MenuItem::setScale(s);
  for (TesselNode* n : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
    if (n) n->setScale(s);
}

// ---------------------------------------------------------------- MenuItemToggle

MenuItemToggle* MenuItemToggle::itemWithTarget(Object* target, Selector selector,
                                               const std::vector<MenuItem*>& items) {
  return construct<MenuItemToggle>([&](MenuItemToggle* i) { return i->initWithTarget(target, selector, items); });
}

// Null items are skipped. The ~0u sentinel keeps setSelectedIndex(0) from matching the current
// index and returning early. Until then, selectedItem() returns null.
bool MenuItemToggle::initWithTarget(Object* target, Selector selector, const std::vector<MenuItem*>& items) {
  if (!MenuItem::initWithTarget(target, selector)) return false;
  subItems_.clear();
  subItems_.reserve(2);
  for (MenuItem* item : items)
    if (item) subItems_.push_back(Ref<MenuItem>(item));
  selectedIndex_ = ~0u;
  // A toggle without sub-items is a plain item: it has nothing to select yet.
  if (!subItems_.empty()) setSelectedIndex(0);
  return true;
}

// Any index outside the list, the sentinel included, gives null.
MenuItem* MenuItemToggle::selectedItem() const {
  return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

// Setting the same index does nothing. An index outside the list is logged and ignored. Otherwise
// the shown child under kCurrentItem is swapped, and the toggle takes the sub-item's size with the
// sub-item centred in it.
void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index == selectedIndex_) return;
  if (index >= subItems_.size()) {
    LogFault("MenuItemToggle: index %u outside its %u sub-items", index, static_cast<unsigned>(subItems_.size()));
    return;
  }
  selectedIndex_ = index;
  removeChildByTag(kCurrentItem, false);
  MenuItem* item = subItems_[index].get();
  addChild(item, 0, kCurrentItem);
  Size s = item->contentSize();
  setContentSize(s);
  item->setPosition(Point(s.width / 2, s.height / 2));
}

// The index advances with wrap-around: with 3 sub-items, index 2 becomes 3 % 3 = 0. The target is
// called afterwards, so selectedItem() already returns the new choice.
void MenuItemToggle::activate() {
  // Without sub-items there is nothing to cycle through (and no modulus to take).
  if (isEnabled_ && !subItems_.empty())
    setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % subItems_.size()));
  MenuItem::activate();
}

// The pressed state is forwarded to the sub-item now shown; this and unselected() do nothing extra
// when there is none.
void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* i = selectedItem()) i->unselected();
}

// Every sub-item is enabled or disabled, not just the one shown, so a later cycle never shows one
// in the wrong state.
void MenuItemToggle::setIsEnabled(bool enabled) {
  MenuItem::setIsEnabled(enabled);
  for (auto& i : subItems_) i->setIsEnabled(enabled);
}

// The colour is stored on the toggle and forwarded to each sub-item that is TesselNodeRGBA.
void MenuItemToggle::setColor(tlColor3B c) {
  color_ = c;
  for (auto& i : subItems_)
    if (auto* r = dynamic_cast<TesselNodeRGBA*>(i.get())) r->setColor(c);
}

// Same forwarding rule as setColor, for opacity.
void MenuItemToggle::setOpacity(GLubyte o) {
  opacity_ = o;
  for (auto& i : subItems_)
    if (auto* r = dynamic_cast<TesselNodeRGBA*>(i.get())) r->setOpacity(o);
}
