#pragma once
// A parsed definition file (a vehicle's or a weapon's tag file) and the readers of its
// values, as every user of a definition reads them.
#include <map>
#include <string>

// A parsed definition file: key to value, both verbatim.
using Definition = std::map<std::string, std::string>;

// The value under `key`, or "" when the table lacks it.
std::string DefinitionString(const Definition& table, const std::string& key);
// The value read as the runtime's atoi and atof read it (leading blanks and a sign, then
// digits; anything else ends the number), 0 when nothing reads. Integers beyond the range of
// int are cut to it, and floats that are not finite read as 0.
int DefinitionInt(const Definition& table, const std::string& key);
float DefinitionFloat(const Definition& table, const std::string& key);
