#pragma once
// Reading a driver command's words: numbers within the range a command can act on, and texts cut
// short before they are echoed back. Every command (the engine's and the game's) parses through
// these so a number that does not fit is an error, never a silent wrap or an endless loop.

#include <string>

namespace platform {

// False when the text is not a whole number (or not a finite number) of that kind.
bool ParseInt(const std::string& text, long long& out);
bool ParseDouble(const std::string& text, double& out);

// As above, and false when the number lies outside [low, high].
bool ParseIntIn(const std::string& text, long long low, long long high, long long& out);
bool ParseIntIn(const std::string& text, int low, int high, int& out);
bool ParseDoubleIn(const std::string& text, double low, double high, double& out);

// The text as it may be echoed in a message: at most `limit` bytes, cut at a character boundary and
// marked with "..." when it was longer.
std::string ShortForEcho(const std::string& text, std::size_t limit = 40);

// Largest counts and lengths a script may ask for: about a day of frames at 60 frames a second, a
// century of device-clock shift, and screen coordinates far beyond any screen yet well inside float.
inline constexpr long long kMaxScriptFrames = 6'000'000;
inline constexpr double kMaxScriptAdvanceSeconds = 100'000.0;
inline constexpr double kMaxScriptClockSeconds = 100.0 * 366 * 24 * 3600;
inline constexpr double kMaxScriptScreenCoordinate = 1'000'000.0;

}  // namespace platform
