/*
 * Adds no shots: main's concatenation starts with this empty list.
 */
#include "shots.h"

QList<Shot> Shots::appShots()
{
    return {};
}
