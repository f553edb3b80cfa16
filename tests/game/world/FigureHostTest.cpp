// The world is the host of the figures it holds, and only while it holds them: a figure it takes
// away, or one that outlives it, reaches no world.
#include "world/WorldTestSupport.h"

#include "foundation/AutoreleasePool.h"
#include "foundation/WeakRef.h"

TEST_F(WorldTest, TheWorldHostsTheFiguresItHoldsAndOnlyThose) {
  ScrollingWorld* w = walking(R"(<entity id="g" type="Golden Gnome" x="80"/><entity id="b" type="Beetle" x="900"/>)"
                              R"(<entity id="r" type="Rock" x="1200"/><entity id="d" type="Devuzar" x="1400"/>)");
  Ref<PickupEntity> gnome(pickup("g"));
  Ref<Entity> beetle(enemy("b"));
  Ref<Entity> rock(w->getStaticByID("r"));
  ASSERT_TRUE(gnome && beetle && rock);
  ASSERT_EQ(w->bosses().size(), 1u);
  Ref<Entity> boss(w->bosses().front());
  Ref<PlayerEntity> hero(this->hero());
  for (Entity* e : {static_cast<Entity*>(gnome.get()), beetle.get(), rock.get(), boss.get(),
                    static_cast<Entity*>(hero.get())})
    EXPECT_EQ(e->host(), w) << e->ID();

  // Taken, the gnome is the world's no longer.
  ASSERT_TRUE(stepUntil([&] { return pickup("g") == nullptr; }, 5));
  EXPECT_EQ(gnome->host(), nullptr);

  // The world goes with its scene; what is still held of it reaches nothing.
  WeakRef<ScrollingWorld> gone(w);
  load(writeLevel("", 6, "", "next.xml"));
  frame();
  if (AutoreleasePool* pool = AutoreleasePool::current()) pool->drain();
  ASSERT_EQ(gone.get(), nullptr);
  for (Entity* e : {beetle.get(), rock.get(), boss.get(), static_cast<Entity*>(hero.get())})
    EXPECT_EQ(e->host(), nullptr) << e->ID();
}
