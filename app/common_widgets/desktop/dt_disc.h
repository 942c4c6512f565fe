#pragma once

// A round disc of one colour, `diameter` px across, painted (no style sheet):
// a status dot, or an initial centred on it in white in `font`.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class DtDisc : public QWidget {
public:
    DtDisc(QColor colour, int diameter, QWidget* parent = nullptr);
    DtDisc(QColor colour, int diameter, QString text, QFont font, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_colour;
    QString m_text;
    QFont m_font;
};
