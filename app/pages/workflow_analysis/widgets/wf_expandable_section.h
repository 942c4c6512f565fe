#pragma once

// A white rounded card with a title that folds and unfolds its cards (10
// apart). It starts expanded when told and then keeps its own state; every
// fold or unfold by the user calls back with the new state. An
// always-expanded section shows no arrow (a tap on its title still folds it).

#include <QWidget>

#include <functional>

class QLabel;

class WfExpandableSection : public QWidget {
    Q_OBJECT
public:
    WfExpandableSection(QString title, bool expanded, bool alwaysExpanded, QList<QWidget*> cards,
        std::function<void(bool)> onToggle, QWidget* parent = nullptr);
    bool isExpanded() const { return m_expanded; }
    QString title() const { return m_title; }
    QWidget* header() const { return m_header; }
    QLabel* arrow() const { return m_arrow; }
    void toggle();

private:
    QString m_title;
    bool m_expanded;
    std::function<void(bool)> m_onToggle;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_arrow = nullptr;
};
