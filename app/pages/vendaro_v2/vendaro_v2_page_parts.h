#pragma once

// Pieces shared by the outreach agent's sender, warm-up, settings and
// template pages: pushing a page above the agent screen and closing it,
// section labels and notes, the full-page frame (bar, scrolling column,
// footer), the bordered menu rows, badges, the floating round and extended
// buttons, and the pill switch.

#include "common_widgets/primary_button/two_button_bar.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class CircularProgress;
class MaterialIcon;
class PrimaryButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace vendaro_v2_parts {

// Opens `page` (taken over) above the current page, as a page of the route
// stack without a route of its own.
void pushPage(QWidget* page, const QString& name);
// Closes `page` when it is the top page; false when it is not (closed
// already, or covered).
bool closePage(QWidget* page);

// The 14-point semi-bold section label.
QLabel* sectionLabel(const QString& text, QWidget* parent);
// The grey help or note line under a field; wraps.
QLabel* note(const QString& text, QWidget* parent, double px = 11);
// A column of the label, the input and, when given, the note under it.
QWidget* field(const QString& label, QWidget* input, const QString& helper, QWidget* parent);

struct PageFrame {
    QWidget* page = nullptr;
    QVBoxLayout* column = nullptr; // inside the scroll area
    QScrollArea* scroll = nullptr;
    QVBoxLayout* outer = nullptr; // bar, scroll area, then whatever the page adds (a footer)
};
// A full page on the light page background.
class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(const QString& objectName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Fills `page` with a bar whose back button closes it (or runs `onBack`)
// and a scrolling column.
PageFrame pageFrame(Page* page, const QString& title, std::function<void()> onBack = {}, bool centerTitle = false);

// A bordered row: the icon in a light rounded square, the bold title, the
// grey subtitle and a chevron; a click anywhere runs `onTap`.
QWidget* menuRow(
    const QString& icon, const QString& title, const QString& subtitle, std::function<void()> onTap, QWidget* parent);

// A badge: the text (and icon) in `color` on the colour at 10 %, bordered
// with it at 25 %.
QWidget* badge(const QString& text, const QColor& color, QWidget* parent, const QString& icon = {},
    double fillAlpha = 0.10, double borderAlpha = 0.25);

// A button that floats over the bottom right corner of its parent: round
// with an icon, or extended with an icon and a label. While busy it shows a
// white ring in place of the icon and ignores clicks.
class FloatingButton : public QAbstractButton {
    Q_OBJECT
public:
    FloatingButton(const QString& icon, const QString& label, QWidget* parent);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QString m_icon;
    QString m_label;
    bool m_busy = false;
    CircularProgress* m_ring;
};

// The pill switch; a click flips it.
class PillSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit PillSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 40, 22 }; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// Two buttons of equal width on a white bar: the light secondary one and
// the blue primary one.
using Footer = TwoButtonBar;
Footer footer(const QString& secondaryLabel, std::function<void()> onSecondary, const QString& primaryLabel,
    std::function<void()> onPrimary, QWidget* parent);

} // namespace vendaro_v2_parts
