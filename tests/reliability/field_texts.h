#pragma once
// What a player may paste into the Puzzle ID field: numbers in every form
// the field reads, at and beyond the 32-bit range, and hostile texts:
// random bytes, control characters, very long and non-ASCII texts.
#include "tests/reliability/dice.h"

#include <QString>

QString NumberFieldText(Dice& dice);
QString HostileFieldText(Dice& dice);
