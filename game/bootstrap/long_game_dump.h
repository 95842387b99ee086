#pragma once
// The driver's dump sections of the long game: "parties" (per world the party house, whether a party
// runs and the partying entities, with the shared end time), "prestige" (per world the prestiges
// done and the bonus, whether prestige is offered) and "frozen" (per world each building's freeze
// state and times).

class Main;
namespace platform {
class ScriptDriver;
}

void AddLongGameDumps(platform::ScriptDriver& driver, Main& main);
