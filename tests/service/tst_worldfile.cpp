/*
 * Checks the world file format with the demo world. Saving, parsing and saving again must give the
 * same bytes, and user ids beyond double precision must survive loading and be written back as
 * exact integer literals.
 */
#include "world.h"
#include "worldfile.h"

#include <QtTest>

class TestWorldFile : public QObject
{
    Q_OBJECT

private slots:
    void savedWorldReadsBackUnchanged();
    void idsAboveDoublePrecisionStayExact();
};

namespace {
World demoWorld()
{
    World world;
    QString error;
    // A failed load is only logged; the empty world then makes the tests' own checks fail.
    if (!WorldFile::load(QStringLiteral(MURMELO_SERVICE_DATA_DIR "/world.json"), &world, &error))
        qWarning() << error;
    return world;
}
}

void TestWorldFile::savedWorldReadsBackUnchanged()
{
    const QByteArray saved = WorldFile::toJson(demoWorld());
    World reloaded;
    QString error;
    QVERIFY2(WorldFile::parse(saved, &reloaded, &error), qPrintable(error));
    QCOMPARE(WorldFile::toJson(reloaded), saved);
}

void TestWorldFile::idsAboveDoublePrecisionStayExact()
{
    const World world = demoWorld();
    // 2^53 + 1 is the first integer a double cannot hold.
    QVERIFY(world.user(Q_INT64_C(9007199254740993)));
    QVERIFY(world.user(Q_INT64_C(9123456789012345679)));
    QVERIFY(WorldFile::toJson(world).contains("\"id\":9123456789012345679"));
}

QTEST_GUILESS_MAIN(TestWorldFile)
#include "tst_worldfile.moc"
