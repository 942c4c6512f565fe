#pragma once

// A segmented control: a grey rounded track in which the selected segment is
// a raised white pill. The selection lives in the caller's observable values
// (a position, a label, or both; the position decides when both are given);
// the control follows them and writes a tap into them.

#include "core/observable.h"

#include <QWidget>

#include <functional>
#include <optional>

struct TabSwitcherOptions {
    core::Rx<int>* selectedIndex = nullptr;
    core::Rx<QString>* selectedLabel = nullptr;
    std::function<void(int position, const QString& label)> onChanged;
    std::optional<double> height; // default 48h
    std::optional<double> tabHeight; // default 40h
    std::optional<double> fontSize; // default 14sp
    bool expand = true;
    bool accentSelected = false;
};

class TabSwitcher : public QWidget {
    Q_OBJECT
public:
    TabSwitcher(QStringList tabs, TabSwitcherOptions options, QWidget* parent = nullptr);

    const QStringList& tabs() const { return m_tabs; }
    bool isSelected(int position) const;
    QRect segmentRect(int position) const;
    QColor labelColor(int position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    struct Look {
        double trackRadius;
        double segmentRadius;
    };
    TabSwitcher(QStringList tabs, TabSwitcherOptions options, Look look, QWidget* parent);

    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QRectF> segments() const;
    QFont labelFont() const;
    double naturalWidth(int position) const;
    void tap(int position);

    QStringList m_tabs;
    TabSwitcherOptions m_o;
    Look m_look;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
