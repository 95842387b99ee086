#pragma once
// The amount text every balance, price and rate is shown with: the amount scaled below 1000
// with its suffix (Util::GetFormattedValue), written with at most two decimals and no zero before
// the point ("1.23k", ".5", "999.5"). Since only the pattern rounds, 999.999 shows as "1000".

#include <string>

// An amount of exactly 0 is written "0".
std::string AmountText(double amount);
// A rate (gold per second): as AmountText, but a positive rate too small for two decimals reads
// "0" as well, so the rate is never shown as a bare unit.
std::string RateText(double amount);
