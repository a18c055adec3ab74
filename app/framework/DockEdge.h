// Where a docking bar sits: along one side of the frame, or floating.
#pragma once

enum DockEdge { kDockLeft = 0, kDockTop = 1, kDockRight = 2, kDockBottom = 3, kDockFloating = 4 };

inline bool IsHorizontalEdge(DockEdge edge) { return edge == kDockTop || edge == kDockBottom; }
inline bool IsDockedEdge(int edge) { return edge >= kDockLeft && edge <= kDockBottom; }
