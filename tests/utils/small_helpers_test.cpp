// The small shared helpers the screens lean on: a text's row in a table, a
// form's pattern rule, a call queued once for the next turn, and work run
// on the reading pool.

#include "utils/off_thread.h"
#include "utils/queue_once.h"
#include "utils/text_patterns.h"
#include "utils/text_table.h"

#include "../support/test_support.h"

#include <QObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

TEST(SmallHelpersTest, aTextGetsTheValueOfItsFirstRowOrTheFallback)
{
    const auto shown = [](const QString& status) {
        return valueFor(status,
            { { u"sent", QStringLiteral("Sent") }, { u"opened", QStringLiteral("Opened") },
                { u"sent", QStringLiteral("Sent again") } },
            QStringLiteral("Unknown"));
    };
    EXPECT_EQ(shown(QStringLiteral("sent")), QStringLiteral("Sent")); // the first row wins
    EXPECT_EQ(shown(QStringLiteral("opened")), QStringLiteral("Opened"));
    EXPECT_EQ(shown(QStringLiteral("Opened")), QStringLiteral("Unknown")); // compared as written
    EXPECT_EQ(shown(QString()), QStringLiteral("Unknown"));
}

TEST(SmallHelpersTest, aPatternRuleTellsBlankAndInvalidTextsApart)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const struct {
        QString text;
        std::optional<QString> message;
    } cases[] = {
        { QString(), QStringLiteral("Required") }, { QStringLiteral("   "), QStringLiteral("Required") },
        { QStringLiteral("12a"), QStringLiteral("Digits only") },
        { QStringLiteral(" 123 "), std::nullopt }, // the trimmed text is matched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(patterns::checkedText(c.text, digits, QStringLiteral("Required"), QStringLiteral("Digits only")),
            c.message);
    }
}

TEST(SmallHelpersTest, aBurstOfQueuedCallsRunsOnceAndMayQueueTheNext)
{
    QObject context;
    bool queued = false;
    int runs = 0;
    std::function<void()> run = [&] {
        ++runs;
        if (runs == 1)
            queueOnce(queued, &context, run); // the flag is clear again inside the run
    };
    for (int i = 0; i < 3; ++i)
        queueOnce(queued, &context, run);
    EXPECT_EQ(runs, 0); // nothing runs inside the turn that asked
    ASSERT_TRUE(spinUntil([&] { return runs == 2; }));
    EXPECT_FALSE(queued);

    // Nothing runs once the context is gone.
    auto gone = std::make_unique<QObject>();
    bool goneQueued = false;
    bool ran = false;
    queueOnce(goneQueued, gone.get(), [&] { ran = true; });
    gone.reset();
    QObject later;
    bool laterQueued = false;
    bool laterRan = false;
    queueOnce(laterQueued, &later, [&] { laterRan = true; });
    ASSERT_TRUE(spinUntil([&] { return laterRan; }));
    EXPECT_FALSE(ran);
}

// What the reading pool hands back is the worker's result itself: a copy
// sharing its data with the one a future keeps would be copied whole where
// it is first changed, and freed a second time, on the window's thread (a
// hundred thousand agents were, at every load).
TEST(SmallHelpersTest, workOnTheReadingPoolHandsBackItsResultUnshared)
{
    bool detached = false;
    qsizetype size = 0;
    const auto read = [&]() -> QCoro::Task<> {
        QList<int> rows = co_await off_thread::run([] { return QList<int>(100000, 7); });
        detached = rows.isDetached();
        size = rows.size();
    };
    testing_support::await(read());
    EXPECT_EQ(size, 100000);
    EXPECT_TRUE(detached);
}
