#pragma once
// The pacing simulator: the real game, headless, played by a simulated player for a number of days
// of device time, far faster than real time.
//
// Frames. The game runs on a 1/64 s frame, so every game time and timer is an exact binary
// fraction and one long frame adds up to the same value as the short frames it replaces. While the
// game's time runs at another speed than real time, frames are stepped one by one; otherwise the
// next frame is made as long as it can be without stepping over anything that could happen: the
// next payout of a building, the next timed crate, the next end of a tween step or delayed call,
// the player's next look at the board (bounded by the longest frame the application counts).
// Each such moment has a frame of its own and so does the frame after it (what the moment started
// acts there), and a party's next note or its start ends a join too.
// Waits for the interface to come to rest join frames the same way. `--every-frame` steps every
// frame, which must end in the same state.
//
// Policies. `active` plays without a break; `casual` plays 10 minutes every 4 hours; `idle` opens
// the game for 5 minutes once a day. While playing, the player looks at the board once a second,
// closes any panel, and in the displayed world opens landed crates and merges equal pairs (up to
// four actions a look, through the real pointer path); when the displayed world has nothing to do
// and the other open world has, it switches over (one camera move, as a player does, rather than
// two every second). The active and the idle player also open the shop of the displayed world
// every ten seconds when its gold pays for something, claim a ready gift box and buy the highest
// house they can pay for, scrolling its row into view (the idle player spends there what its day
// away paid); the casual player does not shop. The floating coin over each payout is not animated (a
// picture only; its tweens would keep every frame busy). Between sessions the game is paused and
// the device clock moves on, so the return pays what the game pays for time away. Rewarded videos
// are declined unless `--videos accept`: then the player watches the video a panel offers (the
// return's doubling, a box's re-roll, ...) and takes the HUD's double-production and
// faster-crates offers again whenever the boost they gave has run out; the advert stand-in
// completes each video as the driver's `ad success` does.
//
// `--until-second-world` ends the run once the second world opens (a check of the first world's
// pacing that need not play on).
//
// Output (in --out DIR): world1.csv and world2.csv (a row a minute of play and at every level
// change), level.svg, gold_per_second.svg and level_wait.svg, and a summary on stdout.

#include <iosfwd>

#include "app/app_options.h"
#include "platform/app/engine.h"

// Exit code: 0, 1 when the game cannot start, 2 when the output folder cannot be written.
int RunSimulation(const AppOptions& options, platform::Engine& engine, std::ostream& summary);
