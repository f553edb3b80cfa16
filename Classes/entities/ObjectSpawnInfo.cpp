// Spawn orders of animation states: construction and copying.
#include "entities/ObjectSpawnInfo.h"

ObjectSpawnInfo* ObjectSpawnInfo::infoWithType(int type, const std::string& spawnTemplate, const std::string& ID,
                                               Point relPoint) {
  // The order's kind is whatever integer the caller passes; Kind values 1 and 3 both name
  // entities, and nothing here checks the range.
  return construct<ObjectSpawnInfo>(
      [&](ObjectSpawnInfo* o) { return o->initWithType(type, spawnTemplate, ID, relPoint); });
}

ObjectSpawnInfo* ObjectSpawnInfo::particleInfoWithTemplate(const std::string& spawnTemplate, Point relPoint,
                                                           int particleCount) {
  return construct<ObjectSpawnInfo>(
      [&](ObjectSpawnInfo* o) { return o->initParticleInfoWithTemplate(spawnTemplate, relPoint, particleCount); });
}

ObjectSpawnInfo* ObjectSpawnInfo::platformInfo(Point relPoint, Rect textureRect) {
  return construct<ObjectSpawnInfo>([&](ObjectSpawnInfo* o) { return o->initPlatformInfo(relPoint, textureRect); });
}

bool ObjectSpawnInfo::initWithType(int type, const std::string& spawnTemplate, const std::string& ID, Point andPos) {
  spawnType_ = type;
  spawnTemplate_ = spawnTemplate;
  ID_ = ID;
  relPoint_ = andPos;
  // The particle count is zeroed here; the texture rectangle keeps its default, since only ledge
  // orders read it.
  particleCount_ = 0;
  return true;
}

bool ObjectSpawnInfo::initParticleInfoWithTemplate(const std::string& spawnTemplate, Point andPos,
                                                   int andParticleCount) {
  // The kind is fixed to particle; the ID stays empty because effects carry no identifier.
  spawnType_ = kParticle;
  spawnTemplate_ = spawnTemplate;
  relPoint_ = andPos;
  particleCount_ = andParticleCount;
  return true;
}

bool ObjectSpawnInfo::initPlatformInfo(Point relPoint, Rect andTextureRect) {
  // A ledge order needs only its offset and atlas rectangle; template and ID stay empty.
  spawnType_ = kPlatform;
  relPoint_ = relPoint;
  textureRect_ = andTextureRect;
  return true;
}

bool ObjectSpawnInfo::initWithCopy(const ObjectSpawnInfo* other) {
  // All six fields are copied, so a copy of an order of any kind describes the same spawn.
  spawnType_ = other->spawnType_;
  spawnTemplate_ = other->spawnTemplate_;
  ID_ = other->ID_;
  relPoint_ = other->relPoint_;
  particleCount_ = other->particleCount_;
  textureRect_ = other->textureRect_;
  return true;
}

ObjectSpawnInfo* ObjectSpawnInfo::copyWithZone() const {
  // Built with plain new and initialised directly rather than through construct; ownership passes
  // to the caller.
  auto* copy = new ObjectSpawnInfo();
  copy->initWithCopy(this);
  return copy;
}
