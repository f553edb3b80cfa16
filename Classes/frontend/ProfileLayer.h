// ProfileLayer: the main menu's profiles screen, to choose, create (named in an alert) and delete
// the three save slots; at a first start, a first-run form that only asks for the first name.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "foundation/WeakRef.h"
#include "frontend/ProfileHost.h"
#include "tessel2d/Layer.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"
#include "widgets/ModalHost.h"

class AtlasSprite;
class AtlasSpriteManager;
class Button;
class MessageBox;
class Notification;

class ProfileLayer : public Layer, public AlertViewDelegate, public TextFieldDelegate, public ModalHost {
 public:
  static constexpr int kSlots = 3;
  // Typing stops once a name holds this many characters.
  static constexpr size_t kMaxNameLength = 14;

  // The slots screen.
  static ProfileLayer* node();
  bool init() override;
  // The first-run form: no screen, only the name-entry alert for slot 1, shown at once.
  bool initWithNewProfile();
  ProfileLayer();
  ~ProfileLayer() override;

  // The menu the screen stands in, set by it; without one a choice greets nobody.
  void setHost(ProfileHost* host) { host_ = host; }
  ProfileHost* host() const { return host_; }

  // Captions and delete buttons from the stored slots.
  void refreshProfiles();
  void profileSelected_0();
  void profileSelected_1();
  void profileSelected_2();
  void profileDeleted_0();
  void profileDeleted_1();
  void profileDeleted_2();
  void deleteProfile();
  void cancelDeleteProfile();
  // Opens the name-entry alert of the slots screen.
  void newProfile();
  // Greets the profile just loaded and gives the menu back.
  void setProfile();
  void profileCreated(Notification* n);

  void alertView(AlertView* alertView, int clickedButtonAtIndex) override;
  bool textFieldShouldReturn(TextField* textField) override;
  bool textField(TextField* textField, TextRange shouldChangeCharactersInRange,
                 const std::string& replacementString) override;

  // Its boxes and viewers switch its touches off and on.
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  Button* slotButton(int k) const { return btnsProfile_[k].get(); }
  Button* deleteButton(int k) const { return btnsDelete_[k].get(); }
  MessageBox* deleteMsg() const { return deleteMsg_.get(); }
  TextField* nameField() const { return nameField_.get(); }
  AlertView* profileDialog() const { return profileDialog_.get(); }
  AlertView* forcedProfileDialog() const { return forcedProfileDialog_.get(); }
  int profileIndex() const { return profileIndex_; }
  int deleteIndex() const { return deleteIndex_; }

 private:
  void selectSlot(int k);
  void askToDelete(int k);
  // Opens a name-entry alert with its text field; the platform keeps the alert while it shows.
  AlertView* openNameAlert(bool firstRun);
  void greet(const std::string& text, float popScale);
  static std::string slotName(int n);
  static bool slotExists(int n);

  AtlasSpriteManager* profileAtlas_ = nullptr;
  AtlasSprite* background_ = nullptr;
  Ref<Button> btnsProfile_[kSlots];
  Ref<Button> btnsDelete_[kSlots];
  Ref<MessageBox> deleteMsg_;
  Ref<TextField> nameField_;
  WeakRef<AlertView> profileDialog_;
  WeakRef<AlertView> forcedProfileDialog_;
  int profileIndex_ = 0;
  int deleteIndex_ = 0;
  ProfileHost* host_ = nullptr;
};
