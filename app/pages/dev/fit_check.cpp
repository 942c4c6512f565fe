#include "pages/dev/fit_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <functional>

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

namespace {

// The shown floating buttons that lie over a shown widget `under` accepts,
// named as `what` says: its own parts, its parent's other children (a
// field's clear button) and what it is painted under aside.
QStringList floatingOver(QWidget* frame, const std::function<bool(QWidget*, QWidget*)>& under, const QString& what)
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
            if (other == button || !under(button, other) || !shownIn(other, frame) || button->isAncestorOf(other)
                || other->parentWidget() == button->parentWidget() || !paintsOver(button, other))
                continue;
            const QRect both = mine & visiblePart(other, frame);
            if (both.width() > 2 && both.height() > 2) {
                over.append(what.arg(describe(button), describe(other)));
                break;
            }
        }
    }
    return over;
}

} // namespace

QStringList floatingOverControls(QWidget* frame)
{
    // Other floating buttons aside.
    return floatingOver(
        frame,
        [](QWidget* button, QWidget* other) {
            return isControl(other) && !floats(other) && !other->isAncestorOf(button);
        },
        QStringLiteral("floating %1 over %2"));
}

QStringList floatingOverTexts(QWidget* frame)
{
    // The page is looked at at rest, as it first shows: a text a scroll
    // brings under a button at the view's edge moves on.
    return floatingOver(
        frame,
        [](QWidget*, QWidget* other) {
            auto* label = qobject_cast<QLabel*>(other);
            return label && !label->text().trimmed().isEmpty();
        },
        QStringLiteral("floating %1 over the text %2"));
}

QStringList stockControls(QWidget* frame)
{
    QStringList stock;
    if (!frame)
        return stock;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!shownIn(w, frame))
            continue;
        const bool stockBox = qobject_cast<QCheckBox*>(w) && !w->inherits("DtCheckBox");
        const bool stockSlider = qobject_cast<QSlider*>(w) != nullptr;
        if (stockBox || stockSlider)
            stock.append(
                QStringLiteral("a stock %1 among the kit's: ").arg(stockBox ? u"check box" : u"slider") + describe(w));
    }
    return stock;
}

QStringList mixedTimeFormats(QWidget* frame)
{
    QStringList mixed;
    if (!frame)
        return mixed;
    // A zone's offset ("GMT+5:30") is no time of day; a message's or a
    // note's own words are the writer's, not the page's format: only the
    // short texts that tell a time are read, and one that keeps a format
    // of its own (the property "ownTimeFormat") is left out.
    static const QRegularExpression twelve(
        QStringLiteral(R"((?<![+\-\d:])\b\d{1,2}:\d{2}\s?(am|pm)\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression twentyFour(
        QStringLiteral(R"((?<![+\-\d:])\b\d{1,2}:\d{2}(:\d{2})?\b(?!\s?(am|pm|AM|PM)))"));
    constexpr qsizetype kLongestTimeText = 40;
    constexpr qsizetype kAroundATime = 20;
    QString twelveSeen;
    QString twentyFourSeen;
    for (QLabel* l : frame->findChildren<QLabel*>()) {
        if (!shownIn(l, frame) || l->property("ownTimeFormat").toBool())
            continue;
        const QString text = l->text();
        if (text.size() > kLongestTimeText)
            continue;
        // A text that tells a time holds little besides: a date, a range,
        // a day. A sentence that names one ("Booked for 10:30.") is words.
        const auto tells = [&text](const QRegularExpression& time) {
            const QRegularExpressionMatch m = time.match(text);
            return m.hasMatch() && text.size() - m.capturedLength() <= kAroundATime && !text.trimmed().endsWith(u'.')
                && !text.trimmed().endsWith(u'!');
        };
        if (twelveSeen.isEmpty() && tells(twelve))
            twelveSeen = text;
        if (twentyFourSeen.isEmpty() && tells(twentyFour))
            twentyFourSeen = text;
    }
    if (!twelveSeen.isEmpty() && !twentyFourSeen.isEmpty())
        mixed.append(QStringLiteral("times in twelve and in twenty-four hours: '%1' and '%2'")
                         .arg(twelveSeen.left(40), twentyFourSeen.left(40)));
    return mixed;
}

QStringList faults(QWidget* frame)
{
    return widerThanTheFrame(frame) + cutAtTheSides(frame) + cutAtTopOrBottom(frame) + widerThanTheirView(frame)
        + sidewaysScrollBars(frame) + textsCutShort(frame) + floatingOverControls(frame) + floatingOverTexts(frame)
        + stockControls(frame) + mixedTimeFormats(frame);
}

namespace {

// A button that takes the user back: the shell's and a screen's arrow, a
// page's "‹ Back to …".
bool isBackControl(const QWidget* w)
{
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b)
        return false;
    static const QRegularExpression backText(QStringLiteral(R"(^\s*([‹<←]\s*)?Back\b|^\s*[‹<←]\s*$)"));
    static const QRegularExpression backName(
        QStringLiteral(R"(^back(Button|Arrow|Link|To[A-Z]\w*)?$|[a-z]Back(Button|Arrow|Link)?$)"));
    return backText.match(b->text()).hasMatch() || b->toolTip() == QLatin1String("Back")
        || backName.match(b->objectName()).hasMatch();
}

// Whether a click at the middle of `w` reaches it, not a widget laid over it.
bool reachable(QWidget* w, QWidget* window)
{
    const QRect shown = visiblePart(w, window);
    if (shown.isEmpty())
        return false;
    QWidget* hit = window->childAt(shown.center());
    return hit && (hit == w || w->isAncestorOf(hit));
}

} // namespace

QStringList windowFaults(QWidget* window)
{
    QStringList found;
    if (!window)
        return found;
    QStringList backs;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shownIn(w, window))
            continue;
        // Only a way back the user can reach counts: not one under a sheet
        // or a page laid over it, nor the second one a page is given beside
        // its bar's arrow (the property "secondWayBack": a sign-up step's
        // own "Back").
        if (isBackControl(w) && !w->property("secondWayBack").toBool() && reachable(w, window))
            backs << describe(w);
        if (w->objectName() == QLatin1String("toastCard")) {
            const QRect r = rectIn(w, window);
            if (r.left() < 0 || r.right() > window->width() - 1 || r.bottom() > window->height() - 1)
                found << QStringLiteral("a toast past the window (%1..%2 of %3): %4")
                             .arg(r.left())
                             .arg(r.right() + 1)
                             .arg(window->width())
                             .arg(describe(w));
        }
    }
    if (backs.size() > 1)
        found << QStringLiteral("%1 ways back: %2").arg(backs.size()).arg(backs.join(QStringLiteral(", ")));
    return found;
}

QHash<QString, int> textSizes(QWidget* frame)
{
    QHash<QString, int> sizes;
    if (!frame)
        return sizes;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!shownIn(w, frame))
            continue;
        // What it shows, or for a field what it asks for.
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->placeholderText() + u'|' + e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            text = p->placeholderText() + u'|' + p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            text = t->placeholderText() + u'|' + t->toPlainText();
        if (text.trimmed().isEmpty() || text == QLatin1String("|"))
            continue;
        sizes.insert(QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + QStringLiteral(" '")
                + text.left(40).replace(u'\n', u' ') + u'\'',
            QFontInfo(w->font()).pixelSize());
    }
    return sizes;
}

} // namespace fit_check
