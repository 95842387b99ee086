#pragma once
// What a cell's tile shows: resting (Normal), marking a merge partner of the dragged building
// (MergeHighlighted), under the dragged building (Highlighted), or locked (Hidden).

enum class CellState : int { Normal = 0, MergeHighlighted = 1, Highlighted = 2, Hidden = 3 };
