/*
 * Checks the bookkeeping of texture and font memory, with the addresses of local ints standing in
 * for textures because the tests need only distinct keys. Enter books an address under a kind and
 * a size, Strike takes it off again, and the queries read totals that those two calls keep up to
 * date. TakeReleased draws on the same traffic, adding up what has been freed since it last said
 * yes.
 */
#include "platform/sdl/memory_ledger.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MemoryLedger, TotalsFollowWhatIsLiveByKind) {
  MemoryLedger ledger;
  int a = 0, b = 0, c = 0, font = 0;
  ledger.Enter(&a, MemoryKind::Sprite, 400);
  ledger.Enter(&b, MemoryKind::Text, 100);
  ledger.Enter(&c, MemoryKind::Panel, 1000);
  ledger.Enter(&font, MemoryKind::Font, 50000);
  EXPECT_EQ(ledger.Textures().count, 3u);
  EXPECT_EQ(ledger.Textures().bytes, 1500u);  // fonts are not texture pixels
  EXPECT_EQ(ledger.Of(MemoryKind::Font).bytes, 50000u);

  // The strike takes 1000 off the live total, from 1500 to 500, while the peak keeps the highest
  // total reached.
  ledger.Strike(&c);
  EXPECT_EQ(ledger.Textures().bytes, 500u);
  EXPECT_EQ(ledger.Of(MemoryKind::Panel).count, 0u);
  EXPECT_EQ(ledger.PeakTextureBytes(), 1500u);
}

TEST(MemoryLedger, ReenteringAnAddressReplacesItsSizeAndKind) {
  // SDL reuses a freed texture's address for the next one; a missed strike must not count it twice.
  MemoryLedger ledger;
  int a = 0;
  ledger.Enter(&a, MemoryKind::Sprite, 400);
  ledger.Enter(&a, MemoryKind::Text, 64);
  EXPECT_EQ(ledger.Of(MemoryKind::Sprite).count, 0u);
  EXPECT_EQ(ledger.Of(MemoryKind::Text).bytes, 64u);
  EXPECT_EQ(ledger.Textures().count, 1u);
}

TEST(MemoryLedger, StrikingAnUnknownAddressChangesNothing) {
  MemoryLedger ledger;
  int a = 0, other = 0;
  ledger.Enter(&a, MemoryKind::Screen, 4096);
  ledger.Strike(&other);
  ledger.Strike(nullptr);
  EXPECT_EQ(ledger.Textures().bytes, 4096u);
  ledger.Strike(&a);
  // A second strike of the same address must find nothing, or its 4096 bytes would come off the
  // total twice.
  ledger.Strike(&a);
  EXPECT_EQ(ledger.Textures().bytes, 0u);
  EXPECT_EQ(ledger.Textures().count, 0u);
}

TEST(MemoryLedger, DescribeNamesEveryKind) {
  MemoryLedger ledger;
  int a = 0;
  // 3 × 1024 × 1024 bytes are described as 3.0, so a megabyte here is 1048576 bytes.
  ledger.Enter(&a, MemoryKind::Sprite, 3u * 1024u * 1024u);
  const std::string line = ledger.Describe();
  EXPECT_NE(line.find("textures 1 (3.0 MB: sprites 3.0"), std::string::npos) << line;
  EXPECT_NE(line.find("fonts 0"), std::string::npos) << line;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(MemoryLedger, TakeReleasedAnswersOnceEnoughWasFreed) {
  MemoryLedger ledger;
  int a = 0, b = 0, c = 0;
  ledger.Enter(&a, MemoryKind::Sprite, 600);
  ledger.Enter(&b, MemoryKind::Panel, 500);
  ledger.Enter(&c, MemoryKind::Font, 5000);
  EXPECT_FALSE(ledger.TakeReleased(1000));  // nothing freed yet
  ledger.Strike(&a);
  EXPECT_FALSE(ledger.TakeReleased(1000));
  // The call that said no left the first 600 bytes counted, so these 500 bring the sum to 1100.
  ledger.Strike(&b);
  EXPECT_TRUE(ledger.TakeReleased(1000));  // 1100 freed in all
  EXPECT_FALSE(ledger.TakeReleased(1000));  // counted afresh after a yes
  // The last yes cleared the sum, so the 2000 bytes replaced below must reach the threshold by
  // themselves.
  ledger.Enter(&a, MemoryKind::Sprite, 2000);
  ledger.Enter(&a, MemoryKind::Sprite, 100);  // the replaced size was freed
  EXPECT_TRUE(ledger.TakeReleased(1000));
}

}  // namespace
}  // namespace platform
