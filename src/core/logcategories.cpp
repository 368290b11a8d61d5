/*
 * Defines both categories with QtInfoMsg as the threshold, so their debug lines start disabled.
 */
#include "logcategories.h"

Q_LOGGING_CATEGORY(lcRecords, "murmelo.records", QtInfoMsg)
Q_LOGGING_CATEGORY(lcJson, "murmelo.json", QtInfoMsg)
