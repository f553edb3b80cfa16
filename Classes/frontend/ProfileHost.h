// ProfileHost: what the profiles screen asks of the menu it stands in: the greeting line, the
// menu's touches, its locks for the loaded profile, and the screen itself to close it.
#pragma once

class BitmapFontAtlas;
class ProfileLayer;

class ProfileHost {
 public:
  virtual ~ProfileHost() = default;
  // The greeting line ("Welcome ...!"), or nothing.
  virtual BitmapFontAtlas* bmfProfileName() const = 0;
  // The menu's buttons answer again (or not).
  virtual void setEnableTouch(bool on) = 0;
  // Each lock shows exactly while its mode is locked for the loaded profile.
  virtual void refreshMenu() = 0;
  // The profiles screen the menu shows, or nothing.
  virtual ProfileLayer* profileLyr() const = 0;
};
