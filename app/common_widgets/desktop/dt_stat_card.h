#pragma once

// A figure card: a label, a large value and an optional third line, in a
// white card framed in an accent colour (5 px along the top, 1 px elsewhere).

#include <QColor>
#include <QWidget>

class QLabel;

class DtStatCard : public QWidget {
    Q_OBJECT
public:
    DtStatCard(const QString& label, const QString& value, const QString& subtitle, const QColor& accent,
        QWidget* parent = nullptr);

    QLabel* valueLabel() const { return m_value; }
    QLabel* subtitleLabel() const { return m_subtitle; } // nullptr without a subtitle

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_accent;
    QLabel* m_value = nullptr;
    QLabel* m_subtitle = nullptr;
};
