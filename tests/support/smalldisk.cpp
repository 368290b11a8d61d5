/*
 * Lets a test row run against a 256k tmpfs. In the parent, isPossible checks for emulation, root,
 * unshare and a trial mount, and runCurrentRow starts the test binary again for this row only. It
 * runs under unshare, whose shell mounts the tmpfs on a temporary folder and then execs the
 * command. The child finds that folder in MURMELO_SMALL_DISK, which also marks it as the child,
 * and fill and free work on one file there.
 */
#include "smalldisk.h"

#include "emulation.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const char FolderVariable[] = "MURMELO_SMALL_DISK";
const int WaitMs = 120000;

// Mounts the small file system on $1 in a mount namespace of its own, then
// runs the rest of the arguments there.
const char MountThenRun[] = "mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 99; shift; exec \"$@\"";

QString filler()
{
    return SmallDisk::folder() + QStringLiteral("/filler");
}

int runInNamespace(const QString &folder, const QStringList &command, QString *output)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(FolderVariable, folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // In the script, $0 is "sh", $1 the folder and the rest the command; a failed mount exits with
    // 99.
    child.start("unshare", QStringList{"--mount", "--propagation", "private", "sh", "-c", MountThenRun, "sh", folder}
                               + command);
    // A child that does not start, or runs past 120 s, is killed and counts as -1, as does one
    // that crashed.
    if (!child.waitForStarted() || !child.waitForFinished(WaitMs)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace

QString SmallDisk::folder()
{
    return qEnvironmentVariable(FolderVariable);
}

bool SmallDisk::isPossible(QString *reason)
{
    if (UnderEmulation) {
        *reason = QStringLiteral("under user-mode emulation no child process can be started");
        return false;
    }
    if (geteuid() != 0) {
        *reason = QStringLiteral("mounting a small file system needs root");
        return false;
    }
    if (QStandardPaths::findExecutable("unshare").isEmpty()) {
        *reason = QStringLiteral("no unshare to give the test a mount namespace of its own");
        return false;
    }
    // Only a trial run of "true" in a throw-away folder shows whether the kernel and container
    // allow the mount; reason must not be null.
    QTemporaryDir folder;
    if (runInNamespace(folder.path(), {"true"}, nullptr) != 0) {
        *reason = QStringLiteral("mounting a tmpfs in a mount namespace of its own is not permitted here");
        return false;
    }
    return true;
}

bool SmallDisk::runCurrentRow(QString *output)
{
    QTemporaryDir folder;
    const QString row = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':')
                        + QString::fromLatin1(QTest::currentDataTag());
    // The argument "function:tag" makes Qt Test run just this row in the child.
    return runInNamespace(folder.path(), {QCoreApplication::applicationFilePath(), row}, output) == 0;
}

bool SmallDisk::fill()
{
    QFile file(filler());
    // Unbuffered, each write reaches the file system, so the first short write means the disk is
    // full; only a failed open returns false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(512, 'x');
    while (file.write(block) == block.size()) {
    }
    // A last byte, should less than a block be left.
    while (file.write("x", 1) == 1) {
    }
    return true;
}

bool SmallDisk::free()
{
    return QFile::remove(filler());
}
