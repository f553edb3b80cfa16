// ObjectSpawnInfo: one order of an animation state to make something appear when the state
// starts (an entity, a particle effect or a ledge), at an offset from the entity that spawns it.
#pragma once

#include <string>

#include "foundation/Object.h"
#include "graphics/Geometry.h"

class ObjectSpawnInfo : public Object {
 public:
  // What a spawn order makes. The animation reader writes entities as 3; 1 is read the same way.
  enum Kind : int { kEntity = 1, kParticle = 2, kEntityFromAnimation = 3, kPlatform = 4 };

  static ObjectSpawnInfo* infoWithType(int type, const std::string& spawnTemplate, const std::string& ID,
                                       Point relPoint);
  static ObjectSpawnInfo* particleInfoWithTemplate(const std::string& spawnTemplate, Point relPoint,
                                                   int particleCount);
  static ObjectSpawnInfo* platformInfo(Point relPoint, Rect textureRect);

  bool initWithType(int type, const std::string& spawnTemplate, const std::string& ID, Point andPos);
  bool initParticleInfoWithTemplate(const std::string& spawnTemplate, Point andPos, int andParticleCount);
  bool initPlatformInfo(Point relPoint, Rect andTextureRect);
  bool initWithCopy(const ObjectSpawnInfo* other);
  // A new descriptor describing the same spawn; the caller owns it.
  ObjectSpawnInfo* copyWithZone() const;

  int spawnType() const { return spawnType_; }
  // Entity type name or effect name; empty for a ledge.
  const std::string& spawnTemplate() const { return spawnTemplate_; }
  // Identifier of a spawned entity; empty for effects and ledges.
  const std::string& ID() const { return ID_; }
  Point relPoint() const { return relPoint_; }
  int particleCount() const { return particleCount_; }
  // The ledge sprite's rectangle in the ledge atlas.
  Rect textureRect() const { return textureRect_; }

 private:
  int spawnType_ = 0;
  std::string spawnTemplate_;
  std::string ID_;
  Point relPoint_;
  int particleCount_ = 0;
  Rect textureRect_;
};
