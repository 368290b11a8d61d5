#include "logcategories.h"

Q_LOGGING_CATEGORY(lcRecords, "murmelo.records")
Q_LOGGING_CATEGORY(lcJson, "murmelo.json")
