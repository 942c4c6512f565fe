/*
 * Gives a group of screens one look for text, cards, pills, scrolling columns and clickable areas.
 * The builders mostly fill in a look structure and pass it to the shared painted widgets, so sizes
 * and colours are decided here and drawing happens there. Clickable is the exception: it keeps its
 * own callback and optional look, and paints itself. clear() empties a layout so that it can be
 * filled again.
 */
#include "pages/shared/email_ui.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace email_ui {

QLabel* text(const QString& text, double px, int weight, tokens::Colour color, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, color, parent);
    // Without this QLabel guesses the format, and a text holding tags could be shown as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

DtPaintedCard* card(QWidget* parent, double radius)
{
    DtCardLook look;
    look.fill = Qt::white;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = radius;
    return new DtPaintedCard(look, parent);
}

DtPaintedLabel* pill(const QString& label, const QColor& color, QWidget* parent, bool filled)
{
    DtCardLook look;
    QColor ground = color;
    // Only the copy is made faint; `color` stays as given for the label's text.
    ground.setAlphaF(0.1f);
    look.fill = filled ? color : ground;
    look.radius = 11;
    auto* p = new DtPaintedLabel(shown_text::forLabel(label, 1, 320), look, QMargins(8, 2, 8, 2), parent);
    p->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(p, 12, 600, filled ? QColor(Qt::white) : color);
    // Maximum keeps the pill from stretching past its hint in a wide row.
    p->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return p;
}

DtPaintedLabel* outlinedPill(const QString& label, QWidget* parent)
{
    DtCardLook look;
    look.fill = Qt::white;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 11;
    auto* p = new DtPaintedLabel(shown_text::forLabel(label, 1, 320), look, QMargins(8, 2, 8, 2), parent);
    p->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(p, 12, 500, tokens::color(tokens::kSecondaryGrey));
    p->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return p;
}

void clear(QLayout* layout)
{
    // takeAt(0) hands over the item and shortens the layout, so the loop ends when it returns
    // null. Nested layouts are emptied by recursion before they are deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once, so nothing finds it before it goes.
            w->hide();
            w->setParent(nullptr);
            // Deferred, so a widget may have its layout cleared from within its own signal
            // handler.
            w->deleteLater();
        } else if (QLayout* inner = item->layout())
            clear(inner);
        // Deleting a widget's item leaves the widget itself alone, hence the separate
        // deleteLater() above.
        delete item;
    }
}

QVBoxLayout* scrollColumn(QWidget* parent, QScrollArea** area, const QString& name)
{
    auto* scroll = clearScroll(parent, name);
    // The phone screens' thin bar, not the platform's.
    useThinScrollBars(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    // Must follow setWidget(), which turns the background fill on.
    content->setAutoFillBackground(false);
    auto* column = box::column(content, QMargins(16, 12, 16, 16), 10);
    if (area)
        *area = scroll;
    return column;
}

Clickable::Clickable(std::function<void()> onClick, QWidget* parent)
    : QWidget(parent)
    , m_onClick(std::move(onClick))
{
    setCursor(Qt::PointingHandCursor);
}

void Clickable::setLook(const DtCardLook& look)
{
    m_look = look;
    // Margins as wide as the border keep a layout inside from covering it.
    setContentsMargins(look.borderWidth, look.borderWidth, look.borderWidth, look.borderWidth);
    update();
}

void Clickable::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the widget before the release does not count as a click. The callback
    // comes last, and nothing here touches the widget after it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick && isEnabled())
        m_onClick();
}

void Clickable::paintEvent(QPaintEvent*)
{
    // Until setLook() is called the widget draws nothing of its own.
    if (!m_look)
        return;
    QPainter p(this);
    dt::paintCard(p, rect(), *m_look);
}

BottomBar bottomBar(const QString& secondaryLabel, std::function<void()> onSecondary, const QString& primaryLabel,
    std::function<void()> onPrimary, QWidget* parent)
{
    TwoButtonBarLook look;
    look.barName = QStringLiteral("settingsBottomBar");
    look.secondaryName = QStringLiteral("bottomSecondary");
    look.primaryName = QStringLiteral("bottomPrimary");
    look.primaryStretch = 2;
    return twoButtonBar(look, secondaryLabel, std::move(onSecondary), primaryLabel, std::move(onPrimary), parent);
}

} // namespace email_ui
