/*
 * Assembles the detail page of one record: `build` puts a collapsing bar over a column of an
 * optional notice, the tab strip and the tabs' pages, while `missedBody` and `centredNote` give
 * what stands there when no record can be shown. `routeId` reads which record to open from the
 * navigation arguments. The tab controller joins strip and pages: a change of its index shows one
 * page and hides the others. The caller's guarded pointer to it carries the chosen tab from one
 * build to the next.
 */
#include "pages/shared/records/compact_record_screen.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/empty_state/record_not_found.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/profile/profile_widgets.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace compact_record_screen {

QLabel* centredNote(const QString& text, const char* name)
{
    QLabel* l = profile::label(text, 15, 500, tokens::kSecondaryGrey);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QWidget* missedBody(const QString& error, bool missing, const Missed& what, std::function<void()> retryFailure,
    std::function<void()> retryMissing)
{
    // The failure page needs both a reason and a record not known to be missing; an empty `error`
    // therefore ends in the not-found state even when `missing` is false.
    if (!missing && !error.isEmpty())
        return compact_list::FailureLine::page(error, std::move(retryFailure));
    EmptyStateWidget* state = recordNotFoundState(
        what.noun, what.imagePath, std::move(retryMissing), [] { core::Navigator::instance().back(); });
    state->setObjectName(QString::fromLatin1(what.name));
    return state;
}

std::optional<qint64> routeId(const QVariant& arguments)
{
    // Other argument types give no id. Inside the map the id may be a number or a text: "42" reads
    // as 42, "abc" leaves `ok` false.
    if (arguments.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant v = arguments.toMap().value(QStringLiteral("id"));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (v.isValid() && !v.isNull() && ok)
        return n;
    return std::nullopt;
}

CustomSliverAppBar* build(const Frame& frame, QWidget* screen, QPointer<TabController>& tabs)
{
    auto* bar = new CustomSliverAppBar(
        frame.title, frame.expandedHeight, frame.header, frame.menu, [] { core::Navigator::instance().back(); },
        screen);
    bar->setObjectName(frame.prefix + QStringLiteral("AppBar"));
    if (frame.whiteUnderTabs) {
        QPalette white = bar->scrollArea()->viewport()->palette();
        white.setColor(QPalette::Window, Qt::white);
        bar->scrollArea()->viewport()->setPalette(white);
        bar->scrollArea()->viewport()->setAutoFillBackground(true);
    }

    auto* content = new QWidget;
    content->setObjectName(frame.prefix + QStringLiteral("Content"));
    auto* cv = box::column(content, QMargins(0, 0, 0, 0), 0);
    if (frame.aboveTabs)
        frame.aboveTabs(cv);
    // Read before `tabs` is overwritten below; on a rebuild this keeps the user on the same tab,
    // and it is 0 when the old controller is gone.
    const int previous = tabs ? tabs->index() : 0;
    tabs = new TabController(int(frame.tabs.size()), content, previous);
    auto* strip = new AppTabBarCommonWidget(frame.tabs, {}, tabs, content);
    strip->setObjectName(frame.prefix + QStringLiteral("Tabs"));
    cv->addWidget(strip);
    // Only the shown tab is laid out, so each tab is as tall as it is.
    auto* pages = new QWidget(content);
    pages->setObjectName(frame.prefix + QStringLiteral("TabPages"));
    auto* pv = box::column(pages, QMargins(0, 0, 0, 0), 0);
    const QList<QWidget*> tabPages = frame.pages(pages);
    for (QWidget* page : tabPages)
        pv->addWidget(page);
    const auto fit = [tabPages](int index) {
        for (int i = 0; i < tabPages.size(); ++i)
            tabPages.at(i)->setVisible(i == index);
    };
    // Called once by hand because the connection reports later changes only; with `previous` at 1,
    // the second page alone is visible from the start.
    fit(previous);
    QObject::connect(tabs, &TabController::indexChanged, pages, fit);
    cv->addWidget(pages);
    // Takes up the spare height, so a short tab stays at the top.
    cv->addStretch(1);
    bar->setBody(content);
    return bar;
}

} // namespace compact_record_screen
