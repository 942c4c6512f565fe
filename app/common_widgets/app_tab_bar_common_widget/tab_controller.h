#pragma once

// The selected tab of a row of tabs and the pages under it. A screen makes
// one as a child of its page; a tab bar without a controller of its own uses
// the nearest one among its ancestors' children.

#include <QObject>

class QWidget;

class TabController : public QObject {
    Q_OBJECT
public:
    explicit TabController(int length, QObject* parent = nullptr, int initialIndex = 0);

    int index() const { return m_index; }
    int previousIndex() const { return m_previous; }
    int length() const { return m_length; }
    // Out-of-range positions are ignored.
    void animateTo(int index);

    // The controller of the nearest ancestor of `widget` that has one.
    static TabController* of(const QWidget* widget);

Q_SIGNALS:
    void indexChanged(int index);

private:
    int m_length;
    int m_index;
    int m_previous;
};
