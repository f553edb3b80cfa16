// Menu items: the nodes a Menu holds. Each calls its target when activated and shows its
// selected and enabled state in its own way (text zoom, image swap, sprite visibility, toggling).
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/Types.h"

class AtlasSprite;

inline constexpr int kCurrentItem = 0x7e55e001;
inline constexpr int kZoomActionTag = 0x7e55e002;

class MenuItem : public TesselNode {
 public:
  template <class T = MenuItem>
  static T* itemWithTarget(Object* target, Selector selector) {
    return construct<T>([&](T* i) { return i->initWithTarget(target, selector); });
  }
  static MenuItem* node() = delete;
  // Raises "MenuItemInit": an item needs its target and action.
  bool init() override;
  virtual bool initWithTarget(Object* target, Selector selector);

  // When enabled, calls the target's action with the item.
  virtual void activate();
  virtual void selected() { isSelected_ = true; }
  virtual void unselected() { isSelected_ = false; }
  bool isEnabled() const { return isEnabled_; }
  virtual void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
  bool isSelected() const { return isSelected_; }
  // The item's box in its parent's space.
  Rect rect() const;

  // The target is not owned.
  Object* target_ = nullptr;
  Selector selector_;
  bool isEnabled_ = true;
  bool isSelected_ = false;
};

// A text item over a label node (Label, LabelAtlas or BitmapFontAtlas) that zooms under the
// finger and greys out when disabled.
class MenuItemLabel : public MenuItem, public TesselNodeRGBA {
 public:
  template <class T = MenuItemLabel>
  static T* itemWithLabel(TesselNode* label, Object* target, Selector selector) {
    return construct<T>([&](T* i) { return i->initWithLabel(label, target, selector); });
  }
  static MenuItemLabel* node() = delete;
  bool initWithLabel(TesselNode* label, Object* target, Selector selector);

  TesselNode* label() const { return label_.get(); }
  void setLabel(TesselNode* label);
  void setString(const std::string& text);
  void draw() override;

  tlColor3B color() const override;
  void setColor(tlColor3B color) override;
  GLubyte opacity() const override;
  void setOpacity(GLubyte opacity) override;
  bool implementsRGBA(RGBAOptional op) const override { return op == RGBAOptional::RGB; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }
  tlColor3B disabledColor() const { return disabledColor_; }
  void setDisabledColor(tlColor3B c) { disabledColor_ = c; }

  void setIsEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;
  void activate() override;

  Ref<TesselNode> label_;
  tlColor3B colorBackup{255, 255, 255};
  tlColor3B disabledColor_{126, 126, 126};

 private:
  TesselNodeRGBA* rgba() const { return dynamic_cast<TesselNodeRGBA*>(label_.get()); }
};

class MenuItemFont : public MenuItemLabel {
 public:
  static MenuItemFont* node() = delete;
  static MenuItemFont* itemFromString(const std::string& value);
  static MenuItemFont* itemFromString(const std::string& value, Object* target, Selector selector);
  bool initFromString(const std::string& value, Object* target, Selector selector);

  static void setFontSize(int size);
  static int fontSize();
  static void setFontName(const std::string& name);
  static const std::string& fontName();
};

class MenuItemAtlasFont : public MenuItemLabel {
 public:
  static MenuItemAtlasFont* node() = delete;
  static MenuItemAtlasFont* itemFromString(const std::string& value, const std::string& charMapFile, int itemWidth,
                                           int itemHeight, char startCharMap, Object* target = nullptr,
                                           Selector selector = Selector());
  bool initFromString(const std::string& value, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char startCharMap, Object* target, Selector selector);
};

// An item drawn as one of three image nodes that are not its children.
class MenuItemSprite : public MenuItem, public TesselNodeRGBA {
 public:
  static MenuItemSprite* node() = delete;
  static MenuItemSprite* itemFromNormalSprite(TesselNode* normal, TesselNode* selected,
                                              TesselNode* disabled = nullptr, Object* target = nullptr,
                                              Selector selector = Selector());
  virtual bool initFromNormalSprite(TesselNode* normal, TesselNode* selected, TesselNode* disabled, Object* target,
                                    Selector selector);

  void draw() override;
  tlColor3B color() const override;
  void setColor(tlColor3B color) override;
  GLubyte opacity() const override;
  void setOpacity(GLubyte opacity) override;
  bool implementsRGBA(RGBAOptional op) const override { return op == RGBAOptional::RGB; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }

  TesselNode* normalImage() const { return normalImage_.get(); }
  void setNormalImage(TesselNode* n) { normalImage_ = Ref<TesselNode>(n); }
  TesselNode* selectedImage() const { return selectedImage_.get(); }
  void setSelectedImage(TesselNode* n) { selectedImage_ = Ref<TesselNode>(n); }
  TesselNode* disabledImage() const { return disabledImage_.get(); }
  void setDisabledImage(TesselNode* n) { disabledImage_ = Ref<TesselNode>(n); }
  // The image the item shows in its current state.
  TesselNode* shownImage() const;

  Ref<TesselNode> normalImage_;
  Ref<TesselNode> selectedImage_;
  Ref<TesselNode> disabledImage_;
};

class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* node() = delete;
  // An empty disabled path means none.
  static MenuItemImage* itemFromNormalImage(const std::string& normal, const std::string& selected,
                                            const std::string& disabled = "", Object* target = nullptr,
                                            Selector selector = Selector());
  bool initFromNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                           Object* target, Selector selector);
};

// An item over atlas sprites drawn by their own manager: it only switches their visibility.
class MenuItemAtlasSprite : public MenuItemSprite {
 public:
  static MenuItemAtlasSprite* node() = delete;
  static MenuItemAtlasSprite* itemFromNormalSprite(AtlasSprite* normal, AtlasSprite* selected,
                                                   AtlasSprite* disabled = nullptr, Object* target = nullptr,
                                                   Selector selector = Selector());
  bool initFromNormalSprite(TesselNode* normal, TesselNode* selected, TesselNode* disabled, Object* target,
                            Selector selector) override;
  void draw() override {}
  void selected() override;
  void unselected() override;
  void setIsEnabled(bool enabled) override;
  void setPosition(Point p) override;
  void setRotation(float degrees) override;
  void setScale(float s) override;
};

// An item that cycles through sub-items on each activation, showing the current one as its child.
class MenuItemToggle : public MenuItem, public TesselNodeRGBA {
 public:
  static MenuItemToggle* node() = delete;
  static MenuItemToggle* itemWithTarget(Object* target, Selector selector, const std::vector<MenuItem*>& items);
  bool initWithTarget(Object* target, Selector selector, const std::vector<MenuItem*>& items);

  unsigned selectedIndex() const { return selectedIndex_; }
  // An index outside the sub-items is refused with a log line.
  void setSelectedIndex(unsigned index);
  MenuItem* selectedItem() const;
  const std::vector<Ref<MenuItem>>& subItems() const { return subItems_; }
  void setSubItems(std::vector<Ref<MenuItem>> items) { subItems_ = std::move(items); }

  void activate() override;
  void selected() override;
  void unselected() override;
  void setIsEnabled(bool enabled) override;

  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B color) override;
  GLubyte opacity() const override { return opacity_; }
  void setOpacity(GLubyte opacity) override;
  bool implementsRGBA(RGBAOptional op) const override { return op == RGBAOptional::RGB; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }

  unsigned selectedIndex_ = ~0u;
  std::vector<Ref<MenuItem>> subItems_;
  GLubyte opacity_ = 0;
  tlColor3B color_{0, 0, 0};
};
