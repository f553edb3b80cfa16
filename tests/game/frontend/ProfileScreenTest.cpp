// The profiles screen: the first start's name prompt, the name filter, choosing a slot (with the
// social network's logout on the first choice), cancelling a new name and deleting slots.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "foundation/UserDefaults.h"
#include "frontend/FrontendTest.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/ProfileLayer.h"
#include "profile/Profile.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"

namespace {

class ProfileScreenTest : public FrontendTest {
 protected:
  void TearDown() override {
    for (AlertView* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    FrontendTest::TearDown();
  }
  MenuLayer* openMenu() {
    MenuScene* menu = MenuScene::node();
    show(menu);
    return menu->content();
  }
  // The only alert shown, or nullptr.
  static AlertView* alert() {
    std::vector<AlertView*> shown = AlertView::visibleAlerts();
    return shown.size() == 1 ? shown[0] : nullptr;
  }
  // A finger on an alert's button.
  void tapAlertButton(AlertView* a, int index) {
    Rect r = a->buttonRectAtIndex(index);
    Point view = a->convertPointToView(Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr);
    tap(Point{view.x, 480 - view.y});
    frame();
  }
  // Two stored profiles, the second one loaded.
  void twoProfiles() {
    Profile* profile = Profile::profileManager();
    profile->setProfileIndex(1);
    profile->newProfile("Ann");
    profile->setProfileIndex(2);
    profile->newProfile("Bob");
  }
  static constexpr Point kSlot[] = {{160, 300}, {160, 255}, {160, 210}};
  static constexpr Point kDelete[] = {{78, 300}, {78, 255}, {78, 210}};
};

}  // namespace

TEST_F(ProfileScreenTest, TheFirstStartAsksForANameAndAnEmptyOneIsProfile1) {
  recordEvents({evt::kProfileCreated});
  MenuLayer* menu = openMenu();
  EXPECT_EQ(menu->bmfProfileName()->string(), "No profile found");
  AlertView* prompt = alert();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->title(), "Please enter a profile name");
  EXPECT_EQ(prompt->numberOfButtons(), 1);
  EXPECT_TRUE(menu->firstRunPrompt()->nameField()->isFirstResponder());
  step(0.7);
  saveScreenshot("profiles-0-first-start");

  tapAlertButton(prompt, 0);
  EXPECT_EQ(alert(), nullptr);
  Profile* profile = Profile::profileManager();
  ASSERT_TRUE(profile->profileName());
  EXPECT_EQ(*profile->profileName(), "Profile 1");
  EXPECT_EQ(profile->profileIndex(), 1);
  EXPECT_TRUE(UserDefaults::standardUserDefaults()->hasObjectForKey("profile1"));
  EXPECT_EQ(events().strings(evt::kProfileCreated, key::kName), std::vector<std::string>{"Profile 1"});
  EXPECT_EQ(menu->bmfProfileName()->string(), "Welcome Profile 1!");
  step(0.3);
  EXPECT_NEAR(menu->bmfProfileName()->scale(), 3.0f, 0.05f);
  step(0.35);
  EXPECT_NEAR(menu->bmfProfileName()->scale(), 0.7f, 0.01f);
  saveScreenshot("profiles-1-greeted");
}

TEST_F(ProfileScreenTest, TheNameFilter) {
  Ref<ProfileLayer> screen(ProfileLayer::node());
  Ref<TextField> field(TextField::textFieldWithFrame(Rect{0, 0, 100, 20}));
  struct Case {
    const char* text;
    TextRange range;
    const char* replacement;
    bool accepted;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLM", {13, 0}, "N", true},     // the 14th character
      {"ABCDEFGHIJKLMN", {14, 0}, "O", false},   // no 15th
      {"ABCDEFGHIJKLMN", {13, 1}, "", true},     // a deletion
      {"ABCDEFGHIJKLMN", {0, 2}, "Z", true},     // a selection replaced
      {"Ann", {3, 0}, "\"", false},              // a typed double quote
      {"Ann", {3, 0}, "a\"b", true},             // a pasted text holding one
      {"ÉÉÉÉÉÉÉÉÉÉÉÉÉ", {13, 0}, "É", true},     // counted in characters, not bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " + " + c.replacement);
    field->setText(c.text);
    EXPECT_EQ(screen->textField(field.get(), c.range, c.replacement), c.accepted);
  }
}

TEST_F(ProfileScreenTest, ChoosingASlotGreetsItAndTheFirstChoiceLogsOut) {
  twoProfiles();
  recordEvents({evt::kDelegateLogoutFacebook});
  MenuLayer* menu = openMenu();
  ProfileLayer* screen = menu->profileLyr();
  tap(Point{115, 418});
  frame();
  EXPECT_EQ(screen->slotButton(0)->text()->string(), "Ann");
  EXPECT_EQ(screen->slotButton(2)->text()->string(), "Empty");
  EXPECT_FALSE(screen->deleteButton(2)->visible());
  expectScreen("profiles-2-slots");

  // The loaded slot, chosen first on this screen, still logs out.
  tap(kSlot[1]);
  EXPECT_EQ(events().count(evt::kDelegateLogoutFacebook), 1u);
  EXPECT_FALSE(screen->visible());
  EXPECT_TRUE(menu->enableTouch());
  EXPECT_EQ(menu->bmfProfileName()->string(), "Welcome Bob!");
  tap(Point{115, 418});
  tap(kSlot[1]);
  EXPECT_EQ(events().count(evt::kDelegateLogoutFacebook), 1u);

  // An empty slot asks for a name; cancelled, the old profile stays and the empty slot is the
  // one remembered.
  tap(Point{115, 418});
  tap(kSlot[2]);
  AlertView* prompt = alert();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->numberOfButtons(), 2);
  TextField::firstResponder()->insertText("Cy");
  step(0.5);
  saveScreenshot("profiles-3-new-name");
  tapAlertButton(prompt, 0);
  EXPECT_EQ(*Profile::profileManager()->profileName(), "Bob");
  EXPECT_FALSE(UserDefaults::standardUserDefaults()->hasObjectForKey("profile3"));
  tap(kSlot[1]);
  EXPECT_EQ(events().count(evt::kDelegateLogoutFacebook), 3u);

  // Typing stops at 14 characters and refuses a double quote; Return confirms like OK.
  tap(Point{115, 418});
  tap(kSlot[2]);
  TextField* field = TextField::firstResponder();
  ASSERT_NE(field, nullptr);
  for (char c : std::string("Dee\"ABCDEFGHIJKLMNOP")) field->insertText(std::string(1, c));
  EXPECT_EQ(field->text(), "DeeABCDEFGHIJK");
  field->returnKey();
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(*Profile::profileManager()->profileName(), "DeeABCDEFGHIJK");
  EXPECT_EQ(Profile::profileManager()->profileIndex(), 3);
  EXPECT_EQ(menu->bmfProfileName()->string(), "Welcome DeeABCDEFGHIJK!");
}

TEST_F(ProfileScreenTest, DeletingTheLoadedSlotLoadsTheFirstLeft) {
  twoProfiles();
  MenuLayer* menu = openMenu();
  ProfileLayer* screen = menu->profileLyr();
  tap(Point{115, 418});
  tap(kDelete[1]);
  step(0.5);
  EXPECT_TRUE(screen->deleteMsg()->visible());
  saveScreenshot("profiles-4-delete");
  // While the box asks, the slots do nothing.
  tap(kSlot[0]);
  EXPECT_EQ(*Profile::profileManager()->profileName(), "Bob");
  tap(Point{112, 178});  // OK
  EXPECT_FALSE(screen->deleteMsg()->visible());
  EXPECT_TRUE(screen->visible());
  EXPECT_EQ(screen->slotButton(1)->text()->string(), "Empty");
  EXPECT_FALSE(screen->deleteButton(1)->visible());
  EXPECT_EQ(*Profile::profileManager()->profileName(), "Ann");
  EXPECT_EQ(menu->bmfProfileName()->string(), "Welcome Ann!");

  tap(kDelete[0]);
  step(0.5);
  tap(Point{112, 178});
  EXPECT_EQ(menu->bmfProfileName()->string(), "No profile found");
  EXPECT_EQ(Profile::profileManager()->profileIndex(), 0);
}
