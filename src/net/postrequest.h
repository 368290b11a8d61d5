#pragma once

#include <QString>

// Sends a whole request text ("URL?parameters", the parameters as the form
// body) as a synchronous POST. Returns 0 when the answer is a JSON object;
// the answer's text goes to *reply whenever it could be read.
int postRequest(const QString &request, QString *reply);
// 0 when the text is a JSON object, else -1.
int checkReply(const QString &text);
