/*
 * Checks how settings are read from dotenv text and from files; the settings belong to the whole
 * process, so the fixture resets them around each test.
 */
#include "utils/env.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

class EnvTest : public ::testing::Test {
protected:
    void SetUp() override { env::resetForTests(); }
    void TearDown() override
    {
        env::resetForTests();
        env::captureServerAddresses();
    }
};

TEST_F(EnvTest, readsDotenvLinesAndAMissingKeyReadsEmpty)
{
    // One odd line does not fail the load: "not a pair" is passed over. Only the first equals sign
    // splits a line, and blanks and the carriage return around the value go, so EXTRA reads "with
    // = signs".
    ASSERT_TRUE(env::loadText(QStringLiteral("# the local stand-in\n"
                                             "BASE_URL=http://127.0.0.1:8765\n"
                                             "export AI_BASE_URL=\"http://127.0.0.1:8766\"\n"
                                             "\n"
                                             "EXTRA = with = signs \r\n"
                                             "not a pair\n")));
    env::captureServerAddresses();
    EXPECT_EQ(env::baseUrl(), QStringLiteral("http://127.0.0.1:8765"));
    EXPECT_EQ(env::aiBaseUrl(), QStringLiteral("http://127.0.0.1:8766"));
    EXPECT_EQ(env::appcastUrl(), QString());
    EXPECT_EQ(env::value("EXTRA"), QStringLiteral("with = signs"));
    EXPECT_EQ(env::value("MISSING"), QString());
    // A setting with a documented default keeps it until the asset names it.
    EXPECT_EQ(env::value(env::kAnalyticsProjectId), QStringLiteral("kestrumapp"));
}

TEST_F(EnvTest, missingOrEmptyAssetIsAFailure)
{
    QTemporaryDir dir;
    EXPECT_FALSE(env::loadFile(dir.filePath(QStringLiteral(".env"))));
    QFile f(dir.filePath(QStringLiteral("empty.env")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two blanks and a newline hold no pair, so this file fails as the missing one does.
    f.write("  \n");
    // Closing writes out the buffered bytes before loadFile opens the file by name.
    f.close();
    EXPECT_FALSE(env::loadFile(f.fileName()));
    EXPECT_TRUE(env::baseUrl().isEmpty());
}
