// The line-up record: one player's Player_Details as the single text the match snapshot
// stores under "player" / "opponent" + PlayerId. The 26 fields in field order, joined by
// one "-" with no escaping: enumerations by name, integers in decimal, booleans as "True" or
// "False", texts as they are, floats in the shortest form that reads back as the same value.
//
// Without escaping, a name with a hyphen yields more than 26 parts; a reader has to take the
// fixed fields from both ends. A negative figure (never made by the rules) would do the same.
#pragma once

#include <string>

#include "rules/PlayerDetails.h"

std::string lineUpRecord(const Player_Details& player);

// The shortest decimal text of a float that reads back bit for bit ("0", "1", "2.5").
std::string shortestFloatText(float value);
