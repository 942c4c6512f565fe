#pragma once

// The export menu of a desktop list page, its entries chosen as a user does,
// one case after another: `entry` of the menu that `button` opens, with the
// save dialog answering `file` under a folder of the test's own. Each says
// `preparing` as the export sets off, then the success once the file is
// written, or `unsaved` (and no success) where it cannot be. `shownMenu`
// finds the menu while it shows.

#include "screen_support.h"
#include "test_support.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "controller/contact_export_helper.h"

#include <QFileInfo>
#include <QList>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

namespace testing_support {

struct ExportMenuCase {
    int entry; // 0: page wise, 1: all data
    QString file;
    bool written;
};

inline void expectTheExportSaysSuccessOnlyOnceWritten(QWidget* button, const std::function<DtMenu*()>& shownMenu,
    const QString& preparing, const QString& unsaved, const QList<ExportMenuCase>& cases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString target;
    const auto previous = ContactExportHelper::setSaveDialog(
        [&target](QString, QString, QString) -> QCoro::Task<QString> { co_return QString(target); });
    const auto restore = qScopeGuard([&previous] { ContactExportHelper::setSaveDialog(previous); });
    for (const ExportMenuCase& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        target = dir.filePath(c.file);
        ToastCapture toasts;
        click(button);
        DtMenu* menu = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (menu = shownMenu()) != nullptr; }));
        click(menu->list(), menu->itemRect(c.entry).center());
        ASSERT_TRUE(spinUntil([&] { return toasts.messages().size() == 2; }))
            << toasts.messages().join(u'|').toStdString();
        EXPECT_EQ(toasts.messages().first(), preparing);
        if (c.written) {
            EXPECT_EQ(toasts.successes(), QStringList { QStringLiteral("Saved ") + QFileInfo(target).fileName() });
            EXPECT_TRUE(QFileInfo::exists(target));
        } else {
            EXPECT_TRUE(toasts.successes().isEmpty()) << toasts.successes().join(u'|').toStdString();
            EXPECT_EQ(toasts.failures(), QStringList { unsaved });
        }
        ASSERT_TRUE(spinUntil([&] { return shownMenu() == nullptr; }));
        waitForAnswers();
    }
}

} // namespace testing_support
