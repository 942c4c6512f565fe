#include "screen_support.h"

#include "test_support.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/overlay/overlay_host.h"

#include <QAbstractButton>

#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

namespace testing_support {

namespace {

// Scrolls the nearest scroll area holding `w` until `point` of `w` shows
// in its viewport; a point already in view moves nothing.
void scrollIntoView(QWidget* w, QPoint point)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(p);
        if (!scroll || !scroll->widget() || (scroll->widget() != w && !scroll->widget()->isAncestorOf(w)))
            continue;
        QWidget* viewport = scroll->viewport();
        if (!viewport->rect().contains(w->mapTo(viewport, point))) {
            scroll->ensureWidgetVisible(w);
            flushEvents();
        }
        return;
    }
}

} // namespace

void click(QWidget* w, QPoint at, Hidden hidden)
{
    if (!w) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    // A widget a layout has just taken shows on the next pass of the loop,
    // as the user would see it.
    if (!w->isVisible() && hidden == Hidden::Refused) {
        const QPointer<QWidget> guard(w);
        flushEvents();
        if (!guard) {
            ADD_FAILURE() << "the widget to click was deleted";
            return;
        }
        if (!w->isVisible()) {
            ADD_FAILURE() << "a click on a hidden " << w->metaObject()->className() << " \""
                          << w->objectName().toStdString() << '"';
            return;
        }
    }
    const QPoint point = at.isNull() ? w->rect().center() : at;
    scrollIntoView(w, point);
    QWidget* target = w->childAt(point);
    if (!target)
        target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, point));
    flushEvents();
}

void wheel(QWidget* viewport, int notches)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent turn(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &turn);
    flushEvents();
}

bool wheelToTheEnd(QAbstractScrollArea* area, const std::function<bool()>& allLoaded)
{
    // Each page is asked for and laid out on the way: a slow machine needs long.
    return spinUntil(
        [&] {
            wheel(area->viewport(), 20);
            QScrollBar* bar = area->verticalScrollBar();
            if (!allLoaded() || bar->value() < bar->maximum())
                return false;
            // A page that has just landed may still grow the list.
            waitUntilStill(area);
            return bar->value() == bar->maximum() && allLoaded();
        },
        std::chrono::minutes(2));
}

QStringList pickersDressedApart(QWidget* root)
{
    QStringList apart;
    if (!root)
        return apart;
    const QList<AppTextField*> texts = root->findChildren<AppTextField*>();
    const auto text = std::find_if(texts.begin(), texts.end(), [](AppTextField* f) { return f->isVisible(); });
    if (text == texts.end())
        return apart;
    InputDecorator* reference = (*text)->decorator();
    const auto inset = [](InputDecorator* d) { return d->editor()->mapTo(d->box(), QPoint()).x(); };
    for (CustomPickerField* picker : root->findChildren<CustomPickerField*>()) {
        if (!picker->isVisible())
            continue;
        InputDecorator* d = picker->decorator();
        if (d->box()->radius() != reference->box()->radius())
            apart.append(QStringLiteral("%1: corners %2, not %3")
                             .arg(picker->objectName())
                             .arg(d->box()->radius())
                             .arg(reference->box()->radius()));
        // Both line edits draw without frame or padding: where they sit is
        // where their text starts.
        if (inset(d) != inset(reference))
            apart.append(
                QStringLiteral("%1: text at %2, not %3").arg(picker->objectName()).arg(inset(d)).arg(inset(reference)));
    }
    return apart;
}

QStringList wideScrollBars(QWidget* root)
{
    QStringList wide;
    if (!root)
        return wide;
    for (QScrollBar* bar : root->findChildren<QScrollBar*>()) {
        if (!bar->isVisible())
            continue;
        QStyleOptionSlider o;
        o.initFrom(bar);
        o.orientation = bar->orientation();
        o.minimum = bar->minimum();
        o.maximum = bar->maximum();
        o.pageStep = bar->pageStep();
        o.sliderPosition = bar->sliderPosition();
        o.sliderValue = bar->value();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddLine, bar);
        const int across = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
        if (across > 8 || !arrow.isEmpty()) {
            QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            wide.append(QStringLiteral("%1 %2px").arg(area ? area->objectName() : QString()).arg(across));
        }
    }
    return wide;
}

QStringList cutAtTheSides(QWidget* root)
{
    QStringList cut;
    if (!root)
        return cut;
    const auto describe = [](QWidget* w) {
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + QStringLiteral(" '")
            + text.left(40) + u'\'';
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->window() != root->window())
            continue;
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            bool sideways = false;
            for (QWidget* p = bar->parentWidget(); p && p != root && !sideways; p = p->parentWidget())
                sideways = p->property("scrollsSideways").toBool();
            if (bar->orientation() == Qt::Horizontal && bar->maximum() > 0 && !sideways)
                cut.append(QStringLiteral("horizontal scroll bar of ") + describe(bar->parentWidget()));
            continue;
        }
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        bool sideways = false;
        QRect shown(w->mapTo(root, QPoint(0, 0)), w->size());
        const QRect whole = shown;
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (p->property("scrollsSideways").toBool()) {
                sideways = true;
                break;
            }
            const QRect area(p->mapTo(root, QPoint(0, 0)), p->size());
            shown.setLeft(std::max(shown.left(), area.left()));
            shown.setRight(std::min(shown.right(), area.right()));
        }
        shown.setLeft(std::max(shown.left(), 0));
        shown.setRight(std::min(shown.right(), root->width() - 1));
        // Only the sides count: a row scrolled out of view vertically is not cut.
        if (sideways || w->width() <= 1)
            continue;
        if (shown.left() > whole.left() || shown.right() < whole.right())
            cut.append(describe(w));
    }
    return cut;
}

void usePhoneSize(QWidget* window)
{
    window->resize(kPhoneSize);
    flushEvents();
}

PhoneWindowParts openPhoneWindow(const QList<core::RouteDefinition>& routes, const QString& under)
{
    auto& nav = core::Navigator::instance();
    nav.clear();
    PhoneWindowParts parts;
    parts.window = std::make_unique<QWidget>();
    parts.window->resize(kPhoneSize);
    auto* layout = new QVBoxLayout(parts.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    parts.routes = new QStackedWidget(parts.window.get());
    layout->addWidget(parts.routes);
    parts.overlay = new OverlayHost(parts.window.get());
    if (!routes.isEmpty())
        nav.setRoutes(routes);
    nav.setHost(parts.routes);
    if (!under.isEmpty())
        nav.to(under);
    parts.window->show();
    parts.overlay->raise();
    flushEvents();
    return parts;
}

void closePhoneWindow(std::unique_ptr<QWidget>& window)
{
    waitForAnswers();
    core::Navigator::instance().clear();
    core::Navigator::instance().setHost(nullptr);
    flushEvents();
    window.reset();
    flushEvents();
}

} // namespace testing_support
