// BossFactory: the registry of boss templates, kept by upper-cased name from one level to the
// next, the table from a template name to its boss class, and the test whether an entity is a boss.
#pragma once

#include <string>

class Entity;
class EntityTemplate;

class BossFactory {
 public:
  // Stores the template under its upper-cased name, replacing an earlier one of that name.
  static void addBossTemplate(EntityTemplate* bossTemplate);
  // The template stored under exactly that key (the boss classes ask with their upper-case
  // names), or nothing.
  static EntityTemplate* getBossTemplate(const std::string& key);
  // A new boss of the class the upper-cased name stands for, built with the identifier from its
  // stored template; autoreleased. Nothing for any other name, or when the boss cannot be built.
  static Entity* makeBoss(const std::string& name, const std::string& andID);
  // The entity itself when its template's upper-cased name is one of the bosses', else nothing.
  static Entity* getBossFromEntity(Entity* entity);
  // Whether an upper-cased template name is one of the six bosses'.
  static bool isBossName(const std::string& upperName);
};
