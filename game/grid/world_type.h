#pragma once
// The two worlds the player owns. Values are stored in save records: never renumber.

enum class WorldType : int { First = 0, Second = 1, NumOfWorlds = 2 };
