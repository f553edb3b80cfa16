// The profiles screen: the three slots, their choice, creation and deletion, the name-entry
// alerts and their name filter, and the greeting it leaves on the main menu.
#include "frontend/ProfileLayer.h"

#include "common/Events.h"
#include "art/HUDArt.h"
#include "art/SubmenuArt.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StringUtil.h"
#include "foundation/UserDefaults.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/TextureMgr.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"

namespace {
constexpr float kCaptionScale = 0.7f;
// Slot rows run from top to bottom, 45 apart; each slot's delete button sits on the same row at x
// 78.
constexpr float kSlotY[] = {300, 255, 210};
constexpr const char* kAlertTitle = "Please enter a profile name";
// Two tabs make room in the alert for the text field.
constexpr const char* kAlertMessage = "\t\t";

UserDefaults* store() { return UserDefaults::standardUserDefaults(); }
}  // namespace

ProfileLayer::ProfileLayer() = default;

ProfileLayer* ProfileLayer::node() { return TesselNode::node<ProfileLayer>(); }

bool ProfileLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;

  profileAtlas_ = AtlasSpriteManager::spriteManagerWithFile(SubmenuArt::kFile);
  addChild(profileAtlas_, 1);
  background_ = AtlasSprite::spriteWithRect(SubmenuArt::kPanel, profileAtlas_);
  background_->setPosition(Point{160, 240});
  profileAtlas_->addChild(background_, 1);

  // Selector k is bound to slot button k, and index k stands for stored profile k + 1, so the
  // second button (k 1) reads and writes "profile2".
  const Selector chosen[kSlots] = {SEL(ProfileLayer::profileSelected_0), SEL(ProfileLayer::profileSelected_1),
                                   SEL(ProfileLayer::profileSelected_2)};
  const Selector deleted[kSlots] = {SEL(ProfileLayer::profileDeleted_0), SEL(ProfileLayer::profileDeleted_1),
                                    SEL(ProfileLayer::profileDeleted_2)};
  for (int k = 0; k < kSlots; ++k) {
    Button* slot = Button::buttonWithNormalRect(SubmenuArt::kSlot, SubmenuArt::kSlotPressed, profileAtlas_);
    slot->setPosition(Point{160, kSlotY[k]});
    slot->setCallbackObject(this, chosen[k]);
    profileAtlas_->addChild(slot, 2);
    btnsProfile_[k] = slot;
  }
  for (int k = 0; k < kSlots; ++k) {
    Button* del = Button::buttonWithNormalRect(SubmenuArt::kDelete, SubmenuArt::kDeletePressed, profileAtlas_);
    del->setPosition(Point{78, kSlotY[k]});
    del->setCallbackObject(this, deleted[k]);
    profileAtlas_->addChild(del, 3);
    btnsDelete_[k] = del;
  }
  // Needs both button arrays filled first, since refreshProfiles sets every caption and every
  // delete button.
  refreshProfiles();

  // The delete confirmation draws above the buttons at z 5, with this layer as its ModalHost;
  // askToDelete fills in its text and selectors, and the touch handlers ignore input while it
  // shows.
  deleteMsg_ = MessageBox::messageBoxWithOkCancel("", Point{160, 240}, Size{250, 250}, "HUD/HUD.png", HUDArt::kPanel);
  addChild(deleteMsg_.get(), 5);
  deleteMsg_->setHost(this);
  deleteMsg_->setVisible(false);

  NotificationCenter::defaultCenter()->addObserver(this, SEL(ProfileLayer::profileCreated), evt::kProfileCreated);
  return true;
}

bool ProfileLayer::initWithNewProfile() {
  if (!Layer::init()) return false;
  // The first-run form has no buttons or delete box and its touches stay off; profileIndex_ 1 puts
  // the name in slot 1 once the alert answers.
  isTouchEnabled_ = false;
  forcedProfileDialog_ = openNameAlert(true);
  profileIndex_ = 1;
  return true;
}

ProfileLayer::~ProfileLayer() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  if (deleteMsg_) deleteMsg_->setHost(nullptr);
  // The field and the alerts may outlive this layer, so a delegate is cleared only where it still
  // points here.
  if (nameField_ && nameField_->delegate() == this) nameField_->setDelegate(nullptr);
  // An alert still showing must not call back a layer that is gone.
  for (AlertView* alert : {profileDialog_.get(), forcedProfileDialog_.get()}) {
    if (alert && alert->delegate() == this) alert->setDelegate(nullptr);
  }
  for (int k = 0; k < kSlots; ++k) {
    btnsProfile_[k] = nullptr;
    btnsDelete_[k] = nullptr;
  }
  deleteMsg_ = nullptr;
  if (profileAtlas_) profileAtlas_->removeAllChildrenWithCleanup(true);
  removeAllChildrenWithCleanup(true);
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

// Reads the "profileN" entry of user defaults; a missing entry, or one that is not a dictionary,
// gives an empty name.
std::string ProfileLayer::slotName(int n) {
  Value slot = store()->objectForKey(Format("profile%d", n));
  const Dictionary* d = slot.asDictionary();
  return d ? d->stringForKey("name") : std::string();
}

bool ProfileLayer::slotExists(int n) { return store()->hasObjectForKey(Format("profile%d", n)); }

void ProfileLayer::refreshProfiles() {
  for (int k = 0; k < kSlots; ++k) {
    const int n = k + 1;
    // A stored slot shows its name and a delete button; an empty one shows "Empty" and no delete
    // button.
    const bool exists = slotExists(n);
    btnsDelete_[k]->setVisible(exists);
    btnsProfile_[k]->setText(exists ? slotName(n) : std::string("Empty"));
    btnsProfile_[k]->setTextScale(kCaptionScale);
  }
}

// ---------------------------------------------------------------------------------------------
// Choosing and creating

void ProfileLayer::profileSelected_0() { selectSlot(0); }
void ProfileLayer::profileSelected_1() { selectSlot(1); }
void ProfileLayer::profileSelected_2() { selectSlot(2); }

void ProfileLayer::selectSlot(int k) {
  const int n = k + 1;
  Profile* profile = Profile::profileManager();
  // The current profile is saved before any switch, so its progress is kept even when another slot
  // loads.
  profile->saveProfile();
  // A freshly built screen remembers no slot, so its first choice logs out even for the slot
  // already loaded.
  if (profileIndex_ != n)
    NotificationCenter::defaultCenter()->postNotification(evt::kDelegateLogoutFacebook, this);
  // For a stored slot, "current" is pointed at n before loadProfile, and setProfile then greets;
  // an empty slot opens the naming alert instead.
  if (slotExists(n)) {
    store()->setInteger(n, "current");
    profile->loadProfile();
    setProfile();
  } else {
    newProfile();
  }
  // Set before the alert answers, so alertView files the new profile under this slot: choosing
  // empty slot 3 makes profileIndex_ 3.
  profileIndex_ = n;
}

void ProfileLayer::newProfile() { profileDialog_ = openNameAlert(false); }

AlertView* ProfileLayer::openNameAlert(bool firstRun) {
  // The first-run alert's cancel title is empty, leaving OK as its only button at index 0; the
  // slots alert has Cancel at 0 and OK at 1, and alertView and textFieldShouldReturn rely on these
  // indices.
  AlertView* alert = firstRun ? AlertView::alertWithTitle(kAlertTitle, kAlertMessage, this, "", {"OK"})
                              : AlertView::alertWithTitle(kAlertTitle, kAlertMessage, this, "Cancel", {"OK"});
  alert->setAlpha(0.95f);
  alert->setTransform(AffineTransform::makeTranslation(0, 100));
  // Places the text field inside the alert, over the space that the message's two tabs leave.
  nameField_ = TextField::textFieldWithFrame(Rect{20, 45, 245, 25});
  nameField_->setBackgroundColor(Color::white());
  nameField_->setAutocorrectionType(AutocorrectionType::No);
  nameField_->setDelegate(this);
  alert->addSubview(nameField_.get());
  alert->show();
  nameField_->becomeFirstResponder();
  return alert;
}

void ProfileLayer::setProfile() {
  const auto& name = Profile::profileManager()->profileName();
  greet(Format("Welcome %@!", name ? *name : std::string()), 1.5f);
}

void ProfileLayer::profileCreated(Notification* n) {
  std::string name;
  if (n) name = n->userInfo().stringForKey(key::kName);
  greet(Format("Welcome %@!", name), 3.0f);
}

// Scales the greeting to popScale in 0.3 s and back to 0.7 in another 0.3 s, then gives the menu
// back: touches on, locks refreshed, profiles screen hidden. Without a host nothing happens.
void ProfileLayer::greet(const std::string& text, float popScale) {
  if (!host_) return;
  if (BitmapFontAtlas* greeting = host_->bmfProfileName()) {
    greeting->setString(text);
    greeting->runAction(Sequence::actions(
        {ScaleTo::actionWithDuration(0.3f, popScale), ScaleTo::actionWithDuration(0.3f, 0.7f)}));
  }
  host_->setEnableTouch(true);
  host_->refreshMenu();
  if (ProfileLayer* screen = host_->profileLyr()) screen->setVisible(false);
}

void ProfileLayer::alertView(AlertView* alert, int clickedButtonAtIndex) {
  // Only the first-run alert is held as forcedProfileDialog_, so any other alert is handled as the
  // slots alert.
  const bool firstRun = alert == forcedProfileDialog_.get();
  // The slots alert's Cancel: the platform closes it and the loaded profile stays.
  if (!firstRun && clickedButtonAtIndex == 0) return;
  // The field is dropped once a profile has been made, so a second answer for the same alert
  // returns here.
  if (!nameField_) return;
  std::string name = nameField_->text();
  // An empty name becomes "Profile N" after the slot: with profileIndex_ 2 the profile is named
  // "Profile 2", and the field shows that name too.
  if (name.empty()) {
    name = Format("Profile %d", profileIndex_);
    nameField_->setText(name);
  }
  Profile* profile = Profile::profileManager();
  // The slot index goes to the manager before newProfile, so the profile is created in that slot.
  profile->setProfileIndex(profileIndex_);
  profile->newProfile(name);
  // Dismissed with its OK index: 0 for the first-run alert, 1 for the slots alert.
  alert->dismissWithClickedButtonIndex(firstRun ? 0 : 1, true);
  Dictionary payload;
  payload.set(key::kName, Value(name));
  NotificationCenter::defaultCenter()->postNotification(evt::kProfileCreated, this, payload);
  nameField_ = nullptr;
}

bool ProfileLayer::textFieldShouldReturn(TextField* field) {
  field->resignFirstResponder();
  // The return key stands for OK on whichever alert is visible, checking the first-run one first;
  // with neither visible it only hides the keyboard.
  if (AlertView* forced = forcedProfileDialog_.get(); forced && forced->isVisible()) {
    alertView(forced, 0);
  } else if (AlertView* slots = profileDialog_.get(); slots && slots->isVisible()) {
    alertView(slots, 1);
  }
  return true;
}

bool ProfileLayer::textField(TextField* field, TextRange range, const std::string& replacement) {
  // Once the text holds 14 characters, pure insertions (empty range) are refused, while edits that
  // replace a selection still pass; a replacement that is exactly one double quote is always
  // refused.
  if (str::length(field->text()) >= kMaxNameLength && range.length == 0) return false;
  if (replacement == "\"") return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Deleting

void ProfileLayer::profileDeleted_0() { askToDelete(0); }
void ProfileLayer::profileDeleted_1() { askToDelete(1); }
void ProfileLayer::profileDeleted_2() { askToDelete(2); }

void ProfileLayer::askToDelete(int k) {
  // Kept for deleteProfile, which the box's OK calls later; k is 0-based, so deleting the top row
  // removes profile 1.
  deleteIndex_ = k;
  deleteMsg_->setText(Format("Are you sure you want to delete %@?", slotName(k + 1)));
  deleteMsg_->setOkSelector(SEL(ProfileLayer::deleteProfile));
  deleteMsg_->setCancelSelector(SEL(ProfileLayer::cancelDeleteProfile));
  deleteMsg_->displayWithScaleEffect();
}

void ProfileLayer::cancelDeleteProfile() { deleteMsg_->setVisible(false); }

void ProfileLayer::deleteProfile() {
  btnsDelete_[deleteIndex_]->setVisible(false);
  btnsProfile_[deleteIndex_]->setText("Empty");
  btnsProfile_[deleteIndex_]->setTextScale(kCaptionScale);
  Profile* profile = Profile::profileManager();
  // removeProfile's result picks the greeting: if it returns true and a profile name is present,
  // the greeting welcomes that name; otherwise it shows "No profile found".
  const bool loaded = profile->removeProfile(deleteIndex_ + 1);
  if (host_) {
    if (BitmapFontAtlas* greeting = host_->bmfProfileName()) {
      const auto& name = profile->profileName();
      greeting->setString(loaded && name ? Format("Welcome %@!", *name) : std::string("No profile found"));
    }
  }
  deleteMsg_->setVisible(false);
  if (host_) host_->refreshMenu();
}

// ---------------------------------------------------------------------------------------------
// Touches

bool ProfileLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  // No touch reaches the buttons while the screen is hidden or the delete box is up.
  if (!visible_ || (deleteMsg_ && deleteMsg_->visible())) return false;
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  // Each call comes before "|| used", so every button sees the touch even after another one has
  // taken it.
  for (int k = 0; k < kSlots; ++k) used = btnsProfile_[k]->onTouchDown(p) || used;
  for (int k = 0; k < kSlots; ++k) used = btnsDelete_[k]->onTouchDown(p) || used;
  return used;
}

bool ProfileLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_ || (deleteMsg_ && deleteMsg_->visible())) return false;
  const Point p = widgetTouchPoint(touches);
  for (int k = 0; k < kSlots; ++k) btnsProfile_[k]->onTouchMove(p);
  for (int k = 0; k < kSlots; ++k) btnsDelete_[k]->onTouchMove(p);
  return false;
}

bool ProfileLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (!visible_ || (deleteMsg_ && deleteMsg_->visible())) return false;
  const Point p = widgetTouchPoint(touches);
  // A button's action may hide this screen or reload the profile: finish the round regardless.
  Ref<ProfileLayer> keep(this);
  for (int k = 0; k < kSlots; ++k) btnsProfile_[k]->onTouchUp(p);
  for (int k = 0; k < kSlots; ++k) btnsDelete_[k]->onTouchUp(p);
  return false;
}
