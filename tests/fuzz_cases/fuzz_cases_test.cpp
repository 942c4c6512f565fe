// Every input that ever crashed a fuzz target, and every checked-in seed,
// run through its target in the normal suite (under the sanitizers of the
// test build), so a mended reader stays mended.

#include "fuzz_targets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#ifndef KESTRUM_FUZZ_DIR
#error "KESTRUM_FUZZ_DIR must point at fuzz/"
#endif

namespace {

QStringList keptInputs(const char* folder, const char* target)
{
    const QDir dir(QStringLiteral(KESTRUM_FUZZ_DIR "/") + QLatin1String(folder) + u'/' + QLatin1String(target));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// The names listed in `set(<list> ...)` of the fuzz build's CMakeLists.txt.
QSet<QString> cmakeList(const QString& list)
{
    QFile file(QStringLiteral(KESTRUM_FUZZ_DIR "/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression set(QStringLiteral("set\\(") + list + QStringLiteral("\\s([^)]*)\\)"));
    const QRegularExpressionMatch m = set.match(text);
    QSet<QString> names;
    for (const QString& name : m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        names.insert(name);
    return names;
}

} // namespace

// Every model file reads outside input, and a target that does not reach it
// leaves its reader unfuzzed: each is in the fuzz build, which links only
// what the targets reach, and each target is run by the smoke step with
// seeds to start from.
TEST(FuzzCases, everyModelReaderAndTheEventStreamAreInTheFuzzBuildAndEveryTargetIsRun)
{
    const QSet<QString> sources = cmakeList(QStringLiteral("KESTRUM_FUZZ_APP_SOURCES"));
    ASSERT_FALSE(sources.isEmpty());
    // Made here, not read: the dashboard's calendar periods and the workflow
    // templates offered.
    const QSet<QString> readNothing { QStringLiteral("models/dashboard/dashboard_date_filter.cpp"),
        QStringLiteral("models/workflow/workflow_template_model.cpp") };
    const QDir app(QStringLiteral(KESTRUM_FUZZ_DIR "/../app"));
    QStringList readers { QStringLiteral("utils/sse_reader.cpp") };
    for (QDirIterator it(app.filePath(QStringLiteral("models")), { QStringLiteral("*.cpp") }, QDir::Files,
             QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = app.relativeFilePath(it.next());
        if (!readNothing.contains(path))
            readers << path;
    }
    EXPECT_GT(readers.size(), 60);
    for (const QString& path : readers)
        EXPECT_TRUE(sources.contains(path)) << path.toStdString() << " is reached by no fuzz target";

    const QSet<QString> smoked = cmakeList(QStringLiteral("KESTRUM_FUZZ_TARGETS"));
    QSet<QString> named;
    for (const kestrum_fuzz::Target& target : kestrum_fuzz::targets()) {
        named.insert(QLatin1String(target.name));
        EXPECT_TRUE(smoked.contains(QLatin1String(target.name))) << target.name << " has no program";
        EXPECT_FALSE(keptInputs("seeds", target.name).isEmpty()) << target.name << " has no seeds";
    }
    EXPECT_EQ(smoked, named);
}

TEST(FuzzCases, everyKeptCrashAndSeedRunsCleanThroughItsTarget)
{
    int inputs = 0;
    for (const kestrum_fuzz::Target& target : kestrum_fuzz::targets()) {
        for (const char* folder : { "crashes", "seeds" }) {
            for (const QString& path : keptInputs(folder, target.name)) {
                SCOPED_TRACE(path.toStdString());
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                target.run(file.readAll());
                ++inputs;
            }
        }
    }
    EXPECT_GT(inputs, 0);
}

TEST(FuzzCases, everyFolderOfKeptInputsNamesATarget)
{
    for (const char* folder : { "crashes", "seeds" }) {
        const QDir dir(QStringLiteral(KESTRUM_FUZZ_DIR "/") + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_NE(kestrum_fuzz::target(name.toUtf8().constData()), nullptr) << folder << "/" << name.toStdString();
    }
}
