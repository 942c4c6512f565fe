#pragma once

// The summary card of one workflow step: the type's icon in a tinted square,
// the title over "label • N runs" (or "• N failed" in red), and the success
// rate with a chevron. The card has no tap action; its parent makes it
// tappable.

#include <QWidget>

class CommonAllNodeState : public QWidget {
    Q_OBJECT
public:
    CommonAllNodeState(
        QString title, QString nodeType, int runs, int failed, double successRate, QWidget* parent = nullptr);

    // "Email • 3 failed" or "Email • 10 runs".
    QString summaryText() const;
    bool summaryIsFailure() const { return m_failed > 0; }
    // The rate rounded to a whole number, then "%".
    QString rateText() const;
    QColor rateColor() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_title;
    QString m_type;
    int m_runs;
    int m_failed;
    double m_rate;
};
