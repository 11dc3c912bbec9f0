#pragma once
// Level files: three texture names, the grid size as (X,Z), then one record per object:
// TYPE name (x,z) w h bounds. Items are whitespace-separated; each separator is any one
// non-blank character.
#include <istream>
#include <string>
#include <vector>

#include "app/ContentRecords.h"

// The most records a level may hold: one for every cell of the largest room (100 x 100), a
// guard against a hostile or broken file rather than a limit on real rooms. The reader stops
// one record beyond the cap, so that a longer file is known as too long without being read to
// its end.
constexpr std::size_t kLevelRecordMax = 10000;

// Reads a level from `in`. The header outputs are written only when the whole header reads;
// reading stops at the first item that does not read, keeping the complete records before
// it, so a broken or truncated file ends the list instead of repeating or inventing records;
// and after kLevelRecordMax + 1 records. A word longer than contentlimits::kMaxTokenBytes
// does not read.
std::vector<EntityDesc> ParseLevelFile(std::istream& in, std::string* texture1,
                                       std::string* texture2, std::string* texture3, int* gridSizeX,
                                       int* gridSizeZ);
