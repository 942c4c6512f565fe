/*
 * Draws the phone-width customization home from a CustomizationController: a back bar, a search
 * field and a scrolling list of section cards. Typing goes to onSearchChanged() and a tap on a
 * header goes to toggleSection(); both change the controller's lists, whose notifiers queue a
 * rebuild() that throws the cards away and makes new ones. The cards keep no state of their own:
 * which sections are shown and which are open is read from the controller on each rebuild.
 */
#include "pages/customization/compact/customization_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/tap_row/tap_row.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/customization/compact/sub_category_page.h"
#include "pages/customization/customization_controller.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

class SectionCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, rect(), 12, Qt::white, dt::c(tokens::kBorderGrey));
    }
};

} // namespace

CustomizationScreen::CustomizationScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customizationScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute. The
    // #customizationScreen selector has to match the object name, and it keeps the colour from
    // spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customizationScreen{background:%1;}").arg(tokens::css(tokens::kShellBackground)));
    core::ServiceLocator::instance().lazyPut<CustomizationController>();
    m_ctrl = core::find<CustomizationController>();
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    column->addWidget(compact_screen::backBar(QStringLiteral("Customization"), this));
    auto* body = box::column(nullptr, { 16, 12, 16, 0 }, 12);
    // The callbacks hold a QPointer rather than the raw pointer, so they do nothing once the
    // controller has been destroyed.
    QPointer<CustomizationController> ctrl(m_ctrl);
    InlineSearchBar::Options so;
    so.controller = &m_ctrl->searchController;
    so.onChanged = [ctrl](const QString& text) {
        if (ctrl)
            ctrl->onSearchChanged(text);
    };
    body->addWidget(new InlineSearchBar(so, this));
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("customizationSectionsList"));
    box::column(m_list, { 0, 0, 0, 16 }, 12);
    area->setWidget(m_list);
    body->addWidget(area, 1);
    column->addLayout(body, 1);
    useThinScrollBars(this);
    // Queued because a header's tap runs toggleSection() and rebuild() deletes that same header:
    // the cards may go only after the tap handler has returned. It also means that a search, which
    // assigns sections and then expandedSections, is drawn after both are set.
    for (const core::RxNotifier* n : { m_ctrl->sections.notifier(), m_ctrl->expandedSections.notifier() })
        connect(
            n, &core::RxNotifier::changed, this, [this] { rebuild(); }, Qt::QueuedConnection);
    rebuild();
}

void CustomizationScreen::rebuild()
{
    auto* column = static_cast<QVBoxLayout*>(m_list->layout());
    // The closing stretch is a layout item without a widget, so widget() gives null there and the
    // delete does nothing.
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<CustomizationController> ctrl(m_ctrl);
    for (const CustomizationSectionData& s : m_ctrl->sections.peek()) {
        const bool open = m_ctrl->expandedSections.peek().contains(s.title);
        auto* card = new SectionCard(m_list);
        card->setObjectName(QStringLiteral("sectionCard:") + s.title);
        auto* v = box::column(card, { 14, 10, 14, 10 }, 0);
        // Copied because s refers into the controller's list, which a later search replaces while
        // the lambda may still live.
        const QString title = s.title;
        auto* header = new TapRow(
            [ctrl, title] {
                if (ctrl)
                    ctrl->toggleSection(title);
            },
            card);
        header->setObjectName(QStringLiteral("sectionHeader:") + s.title);
        header->setFixedHeight(44);
        auto* h = box::row(header, { 0, 0, 0, 0 }, 10);
        auto* icon = new MaterialIcon(s.icon, 20, dt::c(tokens::kBrandBlue), header);
        // A radius of 17 on a box of 34 by 34 gives a full circle.
        icon->setFixedSize(34, 34);
        icon->setStyleSheet(
            QStringLiteral("background:%1;border-radius:17px;").arg(tokens::css(tokens::kBrandBlueWash)));
        h->addWidget(icon);
        h->addWidget(dt::label(s.title, 15, 600, tokens::kTextStandard, header), 1);
        h->addWidget(
            new MaterialIcon(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), 22,
                dt::c(tokens::kTextCaptionSlate), header));
        v->addWidget(header);
        // A closed section has no row widgets at all, so moduleRow() finds its modules only while
        // it is open.
        if (open)
            for (const CustomizationItem& item : s.items) {
                const CustomizationItem it = item;
                auto* row = new TapRow(
                    [it] {
                        core::Navigator::instance().push(
                            new SubCategoryPage(it.subCategory, it.category), QStringLiteral("/sub-category"));
                    },
                    card);
                // The section is part of the name because Contacts and Leads both have a module
                // labelled Call Remark.
                row->setObjectName(QStringLiteral("moduleRow:") + s.title + QLatin1Char('/') + item.label);
                row->setFixedHeight(48);
                auto* r = box::row(row, { 0, 0, 0, 0 }, 10);
                r->addWidget(new MaterialIcon(item.icon, 18, dt::c(tokens::kTextCaptionSlate), row));
                r->addWidget(dt::label(item.label, 14, 500, tokens::kTextStandard, row), 1);
                r->addWidget(new MaterialIcon(QStringLiteral("chevron_right"), 20, dt::c(tokens::kDisabledText), row));
                v->addWidget(dt::horizontalDivider(card));
                v->addWidget(row);
            }
        column->addWidget(card);
    }
    column->addStretch(1);
}

// Returns null when the search has filtered the section out. After a change, the old widgets are
// still found until the queued rebuild() has run.
QWidget* CustomizationScreen::sectionHeader(const QString& title) const
{
    return m_list->findChild<QWidget*>(QStringLiteral("sectionHeader:") + title);
}

QWidget* CustomizationScreen::moduleRow(const QString& section, const QString& label) const
{
    return m_list->findChild<QWidget*>(QStringLiteral("moduleRow:") + section + QLatin1Char('/') + label);
}
