/*
 * Splits a comma-joined text into a selection, lets the user change it in a sheet and writes it
 * back joined. The only write is the last step, after both checks.
 */
#include "common_widgets/bottom_sheet/pick_multi.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "core/observable.h"
#include "utils/search_rank.h"

#include <QPointer>

QCoro::Task<> pickMulti(QString title, QStringList options, core::Rx<QString>& target)
{
    // The observable's notifier dies with it: the guard for after the sheet.
    QPointer<core::RxNotifier> alive(target.notifier());
    QStringList selected;
    // Blank pieces are dropped: "a,,b" selects "a" and "b", and an empty text selects nothing
    // instead of one empty choice.
    for (const QString& piece : target.peek().split(u','))
        if (!piece.trimmed().isEmpty())
            selected << piece;
    const auto labelOf = [](const QString& s) { return s; };
    MultiSheetOptions<QString> sheetOptions;
    sheetOptions.onSearch = [options](QString query) -> QCoro::Task<std::optional<QList<QString>>> {
        QList<QString> found;
        for (const int i : search_rank::ranked(options, query))
            found << options.at(i);
        co_return found;
    };
    const auto chosen
        = co_await CustomBottomSheet::showMulti<QString>(labelOf, options, selected, title, std::move(sheetOptions));
    if (!chosen || !alive)
        co_return;
    target.set(QStringList(*chosen).join(u','));
}
