#pragma once
// Windowed and screenshot runs live in a second executable, quenby-window, built beside quenby
// from the same sources plus the SDL backend. quenby itself links no SDL library, so a headless
// run starts without loading the window, font, image and sound libraries (about 80 shared
// objects); asked for a window or a picture, it hands the whole command line to quenby-window.

// Returned by RunWindowProgram when this executable opens windows itself.
inline constexpr int kRunWindowHere = -1;

// In quenby: replaces the process with quenby-window and the same arguments; returns only when
// that fails (after a message), with exit code 1. In quenby-window: kRunWindowHere.
int RunWindowProgram(int argc, char** argv);
