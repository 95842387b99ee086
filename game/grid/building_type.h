#pragma once
// Building families and crate kinds. Values are stored in configuration and save records: never renumber.

enum class BuildingType : int { None = 0, Residential = 1, Commercial = 2, Service = 3, Park = 4, Monument = 5, Office = 6 };

enum class CrateType : int { Normal = 0, MysteryBox = 1 };
