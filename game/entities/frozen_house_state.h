#pragma once
// Where a frozen house is in its cycle: waiting for the freeze (CoolDown), icing over (Freezing),
// fully frozen (Frozen), or outside any cycle (None).

enum class FrozenHouseState : int { None = 0, CoolDown = 1, Freezing = 2, Frozen = 3 };
