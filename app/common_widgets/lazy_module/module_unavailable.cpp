/*
 * Builds the notes that stand in for features whose module did not load. Both public functions
 * pass a fixed opening, a module key and an object name to one helper, which asks lazy_module for
 * the reason and falls back to a general one.
 */
#include "common_widgets/lazy_module/module_unavailable.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/lazy_module.h"

#include <QLabel>

namespace module_unavailable {
namespace {

QWidget* note(const QString& what, const char* module, const char* objectName, QWidget* parent)
{
    QString why = lazy_module::failure(module);
    if (why.isEmpty())
        why = QStringLiteral("its module is missing.");
    QLabel* label = dt::label(what + QStringLiteral(": ") + why, 12, 400, tokens::kSecondaryGrey, parent);
    // The reason is text made elsewhere, so plain format keeps characters such as < or & literal.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

} // namespace

QWidget* chart(QWidget* parent)
{
    return note(QStringLiteral("The chart cannot be drawn"), lazy_module::kCharts, "chartUnavailable", parent);
}

QWidget* webPages(QWidget* parent)
{
    return note(QStringLiteral("Web pages cannot be shown"), lazy_module::kWebEngine, "webPagesUnavailable", parent);
}

} // namespace module_unavailable
