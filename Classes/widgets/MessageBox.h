// MessageBox: the game's modal box, a panel with a word-wrapped message and an OK button, OK and
// Cancel, or one invisible button over a hot rectangle. While shown it holds its host layer's
// touches and takes them itself; its buttons call actions of its parent.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"
#include "widgets/ModalHost.h"

class AtlasSprite;
class AtlasSpriteManager;
class Button;
class TextBox;

class MessageBox : public ColorLayer {
 public:
  static MessageBox* node() = delete;
  // Each builds a box shown at once; position and size are the panel's centre and extent in the
  // parent's coordinates, `withRect` the panel's picture (drawn 250 x 250 texels) in the atlas.
  static MessageBox* messageBoxWithOk(const std::string& message, Point withPosition, Size withSize,
                                      const std::string& withAtlasFile, Rect withRect);
  static MessageBox* messageBoxWithOkCancel(const std::string& message, Point withPosition, Size withSize,
                                            const std::string& withAtlasFile, Rect withRect);
  // The hot rectangle's origin is the centre of the area the invisible button covers.
  static MessageBox* messageBoxWithHotRect(Rect hot, const std::string& text, Point withPosition, Size withSize,
                                           const std::string& withAtlasFile, Rect withRect);
  bool initWithOk(const std::string& message, Point withPosition, Size withSize, const std::string& withAtlasFile,
                  Rect withRect);
  bool initWithOkCancel(const std::string& message, Point withPosition, Size withSize,
                        const std::string& withAtlasFile, Rect withRect);
  bool initWithHotRect(Rect hot, const std::string& text, Point withPosition, Size withSize,
                       const std::string& withAtlasFile, Rect withRect);
  ~MessageBox() override;

  // The buttons call these actions of the box's parent at the time of the call: add the box first.
  void setOkSelector(Selector action);
  // Nothing for a box without Cancel.
  void setCancelSelector(Selector action);
  void setText(const std::string& text);

  // The layer the box stands over, set by whoever adds the box (normally its parent) and cleared
  // when that layer goes; without one the box switches no touches.
  void setHost(ModalHost* host) { host_ = host; }
  ModalHost* host() const { return host_; }

  // Showing takes the host's touches away, hiding gives them back, then the box shows or hides.
  void setVisible(bool visible) override;
  void onShow();
  void onHide();
  // Shows the box with a short pop: up to 1.2 and back, with a small hop, over 0.4 s.
  void displayWithScaleEffect();

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  // An OK whose action ran ends it: the action may have destroyed the box.
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  AtlasSpriteManager* atlas() const { return myAtlas_; }
  AtlasSprite* background() const { return background_; }
  Button* okButton() const { return btnOK_.get(); }
  Button* cancelButton() const { return btnCancel_.get(); }
  TextBox* textBox() const { return text_.get(); }

 private:
  enum class Kind { Ok, OkCancel, HotRect };
  bool initWithKind(Kind kind, Rect hot, const std::string& message, Point position, Size size,
                    const std::string& atlasFile, Rect panel);

  AtlasSpriteManager* myAtlas_ = nullptr;
  AtlasSprite* background_ = nullptr;
  Ref<Button> btnOK_;
  Ref<Button> btnCancel_;
  Ref<TextBox> text_;
  ModalHost* host_ = nullptr;
};
