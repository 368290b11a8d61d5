#pragma once

#include <QString>
#include <QtTest>

// A really full disk for the account store. The test row runs again in a
// child process with a mount namespace of its own, where a small tmpfs sits
// on a folder of the test's; there it fills the disk and frees it again.
// Mounting needs root and a kernel and container that allow it; where they
// do not, the row says so and is skipped.
class SmallDisk
{
public:
    // In the child: the small file system's folder; empty in the parent.
    static QString folder();
    // In the parent: whether a small file system can be mounted here, and
    // if not, why.
    static bool isPossible(QString *reason);
    // In the parent: runs the current test row in the child; true when it
    // passed. Its output goes to output.
    static bool runCurrentRow(QString *output);
    // In the child: fills the file system to the last byte / frees it.
    static bool fill();
    static bool free();
};

// In a test function that needs the small disk: in the parent, runs the
// current row in the child (or skips it where no small disk can be had)
// and returns; in the child, goes on with the row.
#define SMALL_DISK_ROW_IN_CHILD()                                                                   \
    do {                                                                                           \
        if (SmallDisk::folder().isEmpty()) {                                                       \
            QString smallDiskReason;                                                               \
            if (!SmallDisk::isPossible(&smallDiskReason))                                          \
                QSKIP(qPrintable(smallDiskReason));                                                \
            QString smallDiskOutput;                                                               \
            QVERIFY2(SmallDisk::runCurrentRow(&smallDiskOutput), qPrintable(smallDiskOutput));     \
            return;                                                                                \
        }                                                                                          \
    } while (false)
