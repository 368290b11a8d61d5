#pragma once

#include <QLoggingCategory>

// Diagnostics written for every record or value of an answer. They go to the
// debug stream like every other line, but are formatted only while their
// category is enabled, so that parsing a long timeline does not pay for
// them. Off unless switched on: by "Log/Details" in the configuration, or
// QT_LOGGING_RULES="murmelo.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcRecords) // "murmelo.records": one dump per record built
Q_DECLARE_LOGGING_CATEGORY(lcJson)    // "murmelo.json": the JSON walk's remarks
