#include "pages/dev/fit_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace fit_check {
namespace {

QString describe(QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) {
                text = l->text();
                break;
            }
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + QStringLiteral(" '")
        + text.left(40).replace(u'\n', u' ') + u'\'';
}

// Whether `w` lies in a row meant to scroll sideways or in a table's own
// scroll area, below `frame`.
bool scrollsSideways(const QWidget* w, const QWidget* frame)
{
    for (const QWidget* p = w; p && p != frame; p = p->parentWidget())
        if (p->property("scrollsSideways").toBool() || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

bool shownIn(const QWidget* w, const QWidget* frame)
{
    return w->isVisibleTo(frame) && w->window() == frame->window() && w->width() > 1 && w->height() > 1;
}

QRect rectIn(const QWidget* w, const QWidget* frame)
{
    return QRect(w->mapTo(frame, QPoint(0, 0)), w->size());
}

bool reachesPast(const QWidget* w, const QWidget* frame)
{
    const QRect r = rectIn(w, frame);
    return r.left() < 0 || r.right() > frame->width() - 1;
}

bool holds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (const QLayout* inner = item->layout(); inner && holds(inner, w))
            return true;
    }
    return false;
}

// A button its parent's layout does not place: laid over the page.
bool floats(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    const QLayout* layout = parent ? parent->layout() : nullptr;
    return qobject_cast<const QAbstractButton*>(w) && layout && !holds(layout, w);
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w));
}

// The part of `w` its ancestors up to `frame` leave in view.
QRect visiblePart(const QWidget* w, const QWidget* frame)
{
    QRect shown = rectIn(w, frame);
    for (const QWidget* p = w->parentWidget(); p && p != frame; p = p->parentWidget())
        shown &= rectIn(p, frame);
    return shown & frame->rect();
}

// Whether `top` is painted over `under`: of their first ancestors apart,
// the later child of the common one is.
bool paintsOver(const QWidget* top, const QWidget* under)
{
    QList<const QWidget*> a;
    QList<const QWidget*> b;
    for (const QWidget* p = top; p; p = p->parentWidget())
        a.prepend(p);
    for (const QWidget* p = under; p; p = p->parentWidget())
        b.prepend(p);
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    if (i == 0 || i >= a.size() || i >= b.size())
        return false;
    const QObjectList& children = a.at(i - 1)->children();
    return children.indexOf(a.at(i)) > children.indexOf(b.at(i));
}

// Whether `w` is the view of a scroll area: what it clips is scrolled out
// of sight, not cut.
bool isScrollView(const QWidget* w)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

// The height a label's text needs at its width, its margins included.
int neededHeight(const QLabel* l)
{
    if (l->wordWrap())
        return l->heightForWidth(l->width());
    return l->sizeHint().height();
}

bool showsText(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().trimmed().isEmpty();
    return false;
}

} // namespace

QStringList widerThanTheFrame(QWidget* frame)
{
    QStringList wide;
    if (!frame)
        return wide;
    const auto offends
        = [frame](QWidget* w) { return shownIn(w, frame) && !scrollsSideways(w, frame) && reachesPast(w, frame); };
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!offends(w))
            continue;
        const QList<QWidget*> inner = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(inner.begin(), inner.end(), offends))
            continue;
        const QRect r = rectIn(w, frame);
        wide.append(QStringLiteral("wider than the frame (%1..%2 of %3): %4")
                        .arg(r.left())
                        .arg(r.right() + 1)
                        .arg(frame->width())
                        .arg(describe(w)));
    }
    return wide;
}

QStringList cutAtTheSides(QWidget* frame)
{
    QStringList cut;
    if (!frame)
        return cut;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if ((!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) || !shownIn(w, frame)
            || scrollsSideways(w, frame))
            continue;
        const QRect whole = rectIn(w, frame);
        QRect shown = whole;
        for (QWidget* p = w->parentWidget(); p && p != frame; p = p->parentWidget()) {
            const QRect area = rectIn(p, frame);
            shown.setLeft(std::max(shown.left(), area.left()));
            shown.setRight(std::min(shown.right(), area.right()));
        }
        shown.setLeft(std::max(shown.left(), 0));
        shown.setRight(std::min(shown.right(), frame->width() - 1));
        // Only the sides count: a row scrolled out of view vertically is not cut.
        if (shown.left() > whole.left() || shown.right() < whole.right())
            cut.append(QStringLiteral("cut at the side: ") + describe(w));
    }
    return cut;
}

QStringList cutAtTopOrBottom(QWidget* frame)
{
    QStringList cut;
    if (!frame)
        return cut;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!showsText(w) || !shownIn(w, frame))
            continue;
        const QRect whole = rectIn(w, frame);
        int top = whole.top();
        int bottom = whole.bottom();
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != frame; p = p->parentWidget()) {
            if (isScrollView(p)) {
                scrolled = true;
                break;
            }
            const QRect area = rectIn(p, frame);
            top = std::max(top, area.top());
            bottom = std::min(bottom, area.bottom());
        }
        if (!scrolled) {
            top = std::max(top, 0);
            bottom = std::min(bottom, frame->height() - 1);
        }
        // Hidden whole is not cut; a pixel's rounding is not either.
        if (bottom <= top)
            continue;
        if (top > whole.top() + 1 || bottom < whole.bottom() - 1) {
            cut.append(QStringLiteral("cut at the %1: ").arg(top > whole.top() + 1 ? u"top" : u"bottom") + describe(w));
            continue;
        }
        const auto* l = qobject_cast<const QLabel*>(w);
        if (!l || l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))
            || l->inherits("ElidedLabel") || l->property("elidesItself").toBool())
            continue;
        if (const int needed = neededHeight(l); needed > l->height() + 2)
            cut.append(
                QStringLiteral("text cut at the bottom (%1 of %2 high): ").arg(l->height()).arg(needed) + describe(w));
    }
    return cut;
}

QStringList widerThanTheirView(QWidget* frame)
{
    QStringList wide;
    if (!frame)
        return wide;
    for (QScrollArea* area : frame->findChildren<QScrollArea*>()) {
        QWidget* content = area->widget();
        if (!content || !shownIn(area, frame) || scrollsSideways(area, frame)
            || content->width() <= area->viewport()->width())
            continue;
        // A view that shows its bar can be scrolled: the bar is told apart.
        if (area->horizontalScrollBar()->isVisible())
            continue;
        // The innermost shown widget that asks for the room: the widest whose
        // own minimum reaches past the view.
        QWidget* widest = nullptr;
        for (QWidget* w : content->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(content))
                continue;
            const int right
                = w->mapTo(content, QPoint(0, 0)).x() + std::max(w->minimumSizeHint().width(), w->minimumWidth());
            if (right > area->viewport()->width())
                widest = w;
        }
        wide.append(QStringLiteral("wider than its view (%1 of %2): %3%4")
                        .arg(content->width())
                        .arg(area->viewport()->width())
                        .arg(describe(area))
                        .arg(widest ? QStringLiteral(", asked by ") + describe(widest) : QString()));
    }
    return wide;
}

QStringList sidewaysScrollBars(QWidget* frame)
{
    QStringList bars;
    if (!frame)
        return bars;
    for (QScrollBar* bar : frame->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Horizontal && bar->maximum() > 0 && shownIn(bar, frame)
            && !scrollsSideways(bar, frame))
            bars.append(QStringLiteral("horizontal scroll bar of ")
                + (bar->parentWidget() ? describe(bar->parentWidget()) : QString()));
    return bars;
}

QStringList textsCutShort(QWidget* frame)
{
    QStringList cut;
    if (!frame)
        return cut;
    for (QLabel* l : frame->findChildren<QLabel*>()) {
        if (!shownIn(l, frame) || l->wordWrap() || l->text().isEmpty() || l->text().contains(u'\n'))
            continue;
        // Rich text lays itself out; a label that paints its own shortened text keeps the whole one.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))
            || l->inherits("ElidedLabel") || l->property("elidesItself").toBool())
            continue;
        // The width its whole text asks for, its padding and margins included.
        if (l->sizeHint().width() > l->width() + 1)
            cut.append(QStringLiteral("text cut short: ") + describe(l));
    }
    return cut;
}

QStringList floatingOverControls(QWidget* frame)
{
    QStringList over;
    if (!frame)
        return over;
    const QList<QWidget*> all = frame->findChildren<QWidget*>();
    for (QWidget* button : all) {
        if (!shownIn(button, frame) || !floats(button))
            continue;
        const QRect mine = visiblePart(button, frame);
        for (QWidget* other : all) {
            // Its own parts, its own parent's (a field's clear button) and other floating buttons aside.
            if (other == button || !isControl(other) || !shownIn(other, frame) || floats(other)
                || button->isAncestorOf(other) || other->isAncestorOf(button)
                || other->parentWidget() == button->parentWidget() || !paintsOver(button, other))
                continue;
            const QRect both = mine & visiblePart(other, frame);
            if (both.width() > 2 && both.height() > 2) {
                over.append(QStringLiteral("floating %1 over %2").arg(describe(button), describe(other)));
                break;
            }
        }
    }
    return over;
}

QStringList faults(QWidget* frame)
{
    return widerThanTheFrame(frame) + cutAtTheSides(frame) + cutAtTopOrBottom(frame) + widerThanTheirView(frame)
        + sidewaysScrollBars(frame) + textsCutShort(frame) + floatingOverControls(frame);
}

} // namespace fit_check
