#pragma once

#include <QString>

// The JSON text with every integer number written as a string ("ids":[1,2]
// becomes "ids":["1","2"]), so that 64-bit ids and cursors survive a parser
// that reads numbers as doubles digit for digit. Numbers with a fraction or
// an exponent, and everything inside strings, stay as they are.
QString quoteJsonIntegers(const QString &json);
