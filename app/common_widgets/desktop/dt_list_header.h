#pragma once

// The heading of a desktop list page: the title (20 px, weight 700) and the
// subtitle under it on the left, the page's action buttons on the right.

#include <QWidget>

class QLabel;

class DtListHeader : public QWidget {
    Q_OBJECT
public:
    DtListHeader(
        const QString& title, const QString& subtitle, const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    int actionCount() const { return m_actions; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    int m_actions = 0;
};
