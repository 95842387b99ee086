#pragma once
// The driver's dump sections of the long game: "parties" (per world the party house, whether a party
// runs and the partying entities, with the shared end time), "prestige" (per world the prestiges
// done and the bonus, whether prestige is offered) and "frozen" (per world each building's freeze
// state and times).

class CurrentMain;
namespace platform {
class ScriptDriver;
}

// `main` finds the running game at each dump (none while the loading scene shows).
void AddLongGameDumps(platform::ScriptDriver& driver, const CurrentMain& main);
