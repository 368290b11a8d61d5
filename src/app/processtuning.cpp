#include "processtuning.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ProcessTuning::apply()
{
    setAllocator();
    setTimeZoneFile();
}

// Left to itself, glibc raises its mmap threshold to the largest block ever
// freed (a full-size picture), after which freed pictures and backing stores
// stay in the heap for good. A fixed threshold keeps them returned. It lies
// above an answer's texts (a 200-tweet answer is about 260 KB as a QString,
// copied several times per parse), which with a lower one were each mapped,
// faulted in page by page and unmapped again on every parse; the trim
// threshold is fixed with it so that freeing them does not shrink and regrow
// the heap each time either.
void ProcessTuning::setAllocator()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
#endif
}

// Without TZ, glibc looks at /etc/localtime again at every local-time
// conversion (several per tweet). The file is the same; naming it stops the
// look-ups. The platform's time zone is applied by the client itself.
void ProcessTuning::setTimeZoneFile()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}
