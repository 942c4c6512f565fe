#pragma once

#include <QString>
#include <QWidget>

// The small grey heading above a form group: one line, cut with an
// ellipsis, followed by 8h of space.
class SectionLabel : public QWidget {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& text, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    // The text as shown (elided to the width).
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent*) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString m_text;
};
