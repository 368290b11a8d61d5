#pragma once

#include <QString>

// The JSON text with every integer number written as a string ("ids":[1,2]
// becomes "ids":["1","2"]), so that 64-bit ids and cursors survive a parser
// that reads numbers as doubles digit for digit. Numbers with a fraction or
// an exponent, member names and everything inside strings stay as they are.
// Only strict JSON is rewritten: any other text comes back unchanged, so the
// pass never turns a malformed text into one the parser accepts. *isJson,
// when given, tells which of the two it was.
QString quoteJsonIntegers(const QString &json, bool *isJson = nullptr);
