// Entity states: the animation-file reader, copies for each entity, and what a state does when it
// starts (its sound and its spawn events).
#include "entities/EntityState.h"

#include "common/DataFileNumbers.h"
#include "common/Events.h"
#include "audio/SoundPlayer.h"
#include "entities/ObjectSpawnInfo.h"
#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StringUtil.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/QuadParticleSystem.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/Support/Texture2D.h"

const std::array<std::string, kEntityStateCount> masterAnimNameTable = {
    "idle",       "activate",        "walk",           "jump",       "fly",
    "crouch",     "crouch_boss",     "sneak",          "shoot",      "invincible",
    "invincible_boss", "invinciblewalk", "freezetime", "freezetime_boss", "freezetimeidle",
    "hurt",       "die",             "bounce",         "run",        "",
    "",
};

int stateNumberForName(const std::string& name) {
  // The two unnamed slots never match, not even an empty name.
  if (name.empty()) return -1;
  for (int i = 0; i < kEntityStateCount; i++)
    if (masterAnimNameTable[size_t(i)] == name) return i;
  return -1;
}

namespace {
// What the numbers of an animation file may be: pixels of a sprite sheet, which is at most 1024 a
// side (a rectangle value below 0 still means "not given"); seconds; speeds and spawn offsets in
// points, a few screens at most; particles that one effect can hold.
constexpr NumberRange kSheetPixels{-double(kTextureMaxImageSide), double(kTextureMaxImageSide)};
constexpr NumberRange kFrameDelay{0, 60};
constexpr NumberRange kSeconds{0, 1e6};
constexpr NumberRange kPoints{-1e4, 1e4};
constexpr NumberRange kParticles{0, QuadParticleSystem::kMaxParticles};
}  // namespace

// ---------------------------------------------------------------- reading

EntityState* EntityState::parseAnimationFromFile(const std::string& name, CappedLog& refusals) {
  // The name comes from a data file: it must stay inside the bundle (containedPath says why not).
  const bool inside = !Bundle::mainBundle()->containedPath(name).empty();
  const std::string path = inside ? FileUtils::fullPathFromRelativePath(name) : name;
  if (path == name) {
    refusals.fault("Could not find anim file: %@", name);
    return nullptr;
  }
  return parseWith(XMLParser::parserWithContentsOfFile(path), name, refusals);
}

EntityState* EntityState::parseAnimationFromData(std::string bytes) {
  const std::string source = "Animation data";
  CappedLog refusals(source);
  return parseWith(XMLParser::parserWithData(std::move(bytes)), source, refusals);
}

EntityState* EntityState::parseWith(XMLParser* parser, const std::string& file, CappedLog& refusals) {
  EntityState* state = EntityState::state();
  if (!parser || !state) return state;
  state->resetReader();
  parser->setDelegate(state);
  state->readingFile_ = file;
  state->reading_ = parser;
  state->refusals_ = &refusals;
  // Whatever the outcome, the state keeps what was read before an error.
  parser->parse();
  state->reading_ = nullptr;
  state->refusals_ = nullptr;
  parser->setDelegate(nullptr);
  return state;
}

void EntityState::resetReader() { reader_ = Reader{}; }

void EntityState::didStartElement(const std::string& element, const Dictionary& attributes) {
  const std::string name = str::upper(element);
  const DataFileNumbers numbers(readingFile_, reading_, *refusals_);
  auto number = [&](const char* key, NumberRange range) { return numbers.number(attributes, key, range); };
  if (name == "MOVESPEED") {
    speed_ = Point(number("x", kPoints), number("y", kPoints));
  } else if (name == "SOUND") {
    // A sound named by a data file stays inside the bundle like every other path of one (the
    // bundle's refusal goes among the file's); a refused one counts as not given.
    const std::string file = attributes.stringForKey("file");
    std::string refusal;
    soundFile_ = file.empty() || !Bundle::mainBundle()->containedPath(file, &refusal).empty() ? file : std::string();
    if (!refusal.empty()) refusals_->warning("%s", refusal);
  } else if (name == "TRANSITION") {
    // An unknown target keeps the earlier transition but still sets the time.
    int to = attributes.has("to") ? stateNumberForName(attributes.stringForKey("to")) : -1;
    if (to >= 0) transition_ = to;
    transitionTime_ = number("time", kSeconds);
  } else if (name == "DELETEME") {
    transition_ = kStateEnd;
    transitionTime_ = number("delay", kSeconds);
  } else if (name == "SPAWNPARTICLE") {
    // Without a template there is nothing a start could ask for: the order is left out.
    if (!attributes.has("template")) return;
    spawnInfo_.emplace_back(ObjectSpawnInfo::particleInfoWithTemplate(
        attributes.stringForKey("template"), Point(number("x", kPoints), number("y", kPoints)),
        numbers.integer(attributes, "count", kParticles)));
  } else if (name == "SPAWNENTITY") {
    if (!attributes.has("template")) return;
    spawnInfo_.emplace_back(ObjectSpawnInfo::infoWithType(
        ObjectSpawnInfo::kEntityFromAnimation, attributes.stringForKey("template"), attributes.stringForKey("id"),
        Point(number("x", kPoints), number("y", kPoints))));
  } else if (name == "SPAWNPLATFORM") {
    spawnInfo_.emplace_back(ObjectSpawnInfo::platformInfo(
        Point(number("x", kPoints), number("y", kPoints)),
        Rect(number("rect_x", kSheetPixels), number("rect_y", kSheetPixels), number("rect_width", kSheetPixels),
             number("rect_height", kSheetPixels))));
  } else if (name == "ANIMATION") {
    animName_ = attributes.stringForKey("name");
    anim_ = AtlasAnimation::animationWithName(animName_, number("delay", kFrameDelay));
    // A new animation has nothing to play until its element closes; a file cut off before that
    // leaves a state without an action, which templates refuse.
    action_ = nullptr;
    reader_.loop = !attributes.has("loop") || attributes.stringForKey("loop") == "true";
  } else if (name == "POSITION") {
    reader_.frame.origin = Point(number("x", kSheetPixels), number("y", kSheetPixels));
  } else if (name == "SIZE") {
    reader_.frame.size = Size(number("x", kSheetPixels), number("y", kSheetPixels));
  } else if (name == "ANCHOR") {
    reader_.centre = Point(number("x", kSheetPixels), number("y", kSheetPixels));
  }
}

void EntityState::didEndElement(const std::string& element) {
  const std::string name = str::upper(element);
  if (name == "FRAME") {
    const Rect& f = reader_.frame;
    // A frame outside any animation has nowhere to go.
    if (anim_) {
      if (f.origin.x < 0 || f.origin.y < 0 || f.size.width < 0 || f.size.height < 0)
        refusals_->fault("Error - incomplete frame definition for frame %d of animation %@",
            int(anim_->frames().size()), anim_->name());
      else
        anim_->addFrameWithRect(f, reader_.centre);
    }
    const bool loop = reader_.loop;
    resetReader();
    reader_.loop = loop;
  } else if (name == "ANIMATION" && anim_) {
    if (reader_.loop)
      action_ = Speed::actionWithAction(RepeatForever::actionWithAction(Animate::actionWithAnimation(anim_, true)), 1.0f);
    else
      action_ = Speed::actionWithAction(Animate::actionWithAnimation(anim_, false), 1.0f);
  }
}

// ---------------------------------------------------------------- construction and copies

EntityState* EntityState::state() {
  return construct<EntityState>([](EntityState* s) { return s->init(); });
}

bool EntityState::init() {
  speed_ = PointZero;
  transition_ = kStateIdle;
  transitionTime_ = kNoTransition;
  resetReader();
  return true;
}

bool EntityState::initWithCopy(const EntityState* other) {
  myEntity_ = other->myEntity_;
  animName_ = other->animName_;
  anim_ = other->anim_;
  soundFile_ = other->soundFile_;
  if (other->action_) action_ = Ref<Speed>::adopt(other->action_->copyWithZone());
  speed_ = other->speed_;
  transition_ = other->transition_;
  transitionTime_ = other->transitionTime_;
  spawnInfo_.clear();
  for (const auto& info : other->spawnInfo_) spawnInfo_.push_back(Ref<ObjectSpawnInfo>::adopt(info->copyWithZone()));
  return true;
}

EntityState* EntityState::copyWithZone() const {
  auto* copy = new EntityState();
  copy->initWithCopy(this);
  return copy;
}

EntityState::~EntityState() = default;

// ---------------------------------------------------------------- starting

void EntityState::onStart() {
  if (!soundFile_.empty()) SoundPlayer::sharedPlayer()->playEffect(soundFile_);
  const Point base = myEntity_ ? myEntity_->position() : PointZero;
  // Observers may change things while we post: walk a copy of the orders, kept alive.
  const std::vector<Ref<ObjectSpawnInfo>> orders = spawnInfo_;
  for (const auto& info : orders) {
    const float x = base.x + info->relPoint().x, y = base.y + info->relPoint().y;
    switch (info->spawnType()) {
      case ObjectSpawnInfo::kEntity:
      case ObjectSpawnInfo::kEntityFromAnimation: {
        const std::string& name = info->spawnTemplate();
        if ((name == "Golden Gnome" || name == "Giant Gnome") &&
            Profile::profileManager()->hasGnomeWithID(info->ID()))
          break;
        NotificationCenter::defaultCenter()->postNotification(
            evt::kSpawnEntity, this, {{key::kName, name}, {key::kId, info->ID()}, {key::kX, x}, {key::kY, y}});
        break;
      }
      case ObjectSpawnInfo::kParticle:
        NotificationCenter::defaultCenter()->postNotification(
            evt::kSpawnParticle, this,
            {{key::kType, info->spawnTemplate()}, {key::kCount, info->particleCount()}, {key::kX, x}, {key::kY, y}});
        break;
      case ObjectSpawnInfo::kPlatform: {
        const Rect r = info->textureRect();
        NotificationCenter::defaultCenter()->postNotification(
            evt::kSpawnPlatform, this,
            {{key::kRectX, r.origin.x},
             {key::kRectY, r.origin.y},
             {key::kRectWidth, r.size.width},
             {key::kRectHeight, r.size.height},
             {key::kX, x},
             {key::kY, y}});
        break;
      }
      default:
        break;
    }
  }
}
