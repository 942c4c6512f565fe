// Every input that ever crashed a fuzz target, and every checked-in seed,
// run through its target in the normal suite (under the sanitizers of the
// test build), so a mended reader stays mended.

#include "fuzz_targets.h"

#include <QDir>
#include <QFile>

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

} // namespace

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
