// The Notes tab of a contact with a long log builds its entries a screenful
// at a time, as they scroll into view, and ends with every entry under its
// day, in the log's order.

#include "../contacts/window_fixture.h"

#include "common_widgets/lazy_column/lazy_column.h"
#include "controller/contact_detail_controller.h"
#include "pages/contacts/compact/contact_profile_tabs.h"

#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

namespace {

ContactLogsResponse longLog(int count)
{
    ContactLogsResponse r;
    for (int i = 0; i < count; ++i) {
        ContactLog log;
        log.action = QStringLiteral("contact_updated");
        // Newest first, four entries a day; a wall time (no zone), on its day
        // in every zone.
        log.timestamp = QDateTime(QDate(2025, 3, 28).addDays(-i / 4), QTime(10, 0)).toString(Qt::ISODate);
        log.performedBy.name = QStringLiteral("Daniel Okafor");
        log.contactName = QStringLiteral("Aisha Bello");
        r.logs.append(log);
    }
    return r;
}

class LongLogTest : public ContactsPhoneWindowTest {
protected:
    void TearDown() override
    {
        window.reset();
        controller.reset();
        ContactsPhoneWindowTest::TearDown();
    }

    // One notch of the wheel down, over the middle of the list.
    void wheelDown()
    {
        QWidget* viewport = scroll->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        testing_support::flushEvents();
    }

    std::unique_ptr<ContactDetailController> controller = std::make_unique<ContactDetailController>();
    QScrollArea* scroll = nullptr;
};

TEST_F(LongLogTest, entriesAreBuiltAsTheyScrollIntoViewUntilAllAreThereUnderTheirDays)
{
    constexpr int kEntries = 200;
    controller->contactLogs = std::optional<ContactLogsResponse>(longLog(kEntries));
    scroll = place(new QScrollArea);
    scroll->setWidgetResizable(true);
    QWidget* tab = compact_profile::activityLogsTab(9, controller.get(), {});
    scroll->setWidget(tab);
    testing_support::flushEvents();
    auto* list = tab->findChild<LazyColumn*>(QStringLiteral("activityList"));
    ASSERT_NE(list, nullptr);
    const auto built = [tab] { return int(tab->findChildren<QWidget*>(QStringLiteral("contactLogItem")).size()); };

    // The first screen and the next are there; the rest is not built yet.
    EXPECT_GT(built(), 0);
    EXPECT_LT(built(), kEntries);
    EXPECT_EQ(built(), list->builtCount());
    QWidget* last = tab->findChildren<QWidget*>(QStringLiteral("contactLogItem")).last();
    EXPECT_GT(last->mapTo(scroll->viewport(), QPoint(0, last->height())).y(), scroll->viewport()->height());

    for (int notch = 0; notch < 2000 && built() < kEntries; ++notch)
        wheelDown();
    ASSERT_EQ(built(), kEntries);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);

    // Every day once, newest first, each over its four entries.
    QStringList days;
    for (QWidget* sep : tab->findChildren<QWidget*>(QStringLiteral("daySeparator")))
        days << sep->property("dayLabel").toString();
    ASSERT_EQ(days.size(), kEntries / 4);
    EXPECT_EQ(days.first(), QStringLiteral("MAR 28, 2025"));
    EXPECT_EQ(days.last(), QStringLiteral("FEB 07, 2025"));
    EXPECT_EQ(QSet<QString>(days.begin(), days.end()).size(), days.size());

    // A new log starts again from its first screen.
    controller->contactLogs = std::optional<ContactLogsResponse>(longLog(3));
    testing_support::flushEvents();
    EXPECT_EQ(built(), 3);
    EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("daySeparator")).size(), 1);
}

} // namespace
