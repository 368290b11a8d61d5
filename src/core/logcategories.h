#pragma once

#include <QLoggingCategory>

// Diagnostics written for every record or value of an answer. They go to the
// debug stream like every other line, but are formatted only while their
// category is enabled (QT_LOGGING_RULES="murmelo.*.debug=false" drops them
// at no cost), so that parsing a long timeline does not pay for them.
Q_DECLARE_LOGGING_CATEGORY(lcRecords) // "murmelo.records": one dump per record built
Q_DECLARE_LOGGING_CATEGORY(lcJson)    // "murmelo.json": the JSON walk's remarks
