#pragma once
// Which shop item the rewarded-video offer goes to: counted from the most advanced open item
// (Highest the last, Mid the one before, Lowest the third from last), or none during the cool-down.

enum class PlayerRewardedVideoState : int { CoolDown = -1, Highest = 0, Mid = 1, Lowest = 2 };
