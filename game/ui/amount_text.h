#pragma once
// The amount text every balance, price and rate is shown with: the amount scaled below 1000
// with its suffix (Util::GetFormattedValue), written with at most two decimals and no zero before
// the point ("1.23k", ".5", "999.5"). Since only the pattern rounds, 999.999 shows as "1000".

#include <string>

// An amount of exactly 0 is written "0".
std::string AmountText(double amount);
// The same without the zero rule: 0 gives the empty text (the gold-per-second rate).
std::string AmountTextEmptyAtZero(double amount);
