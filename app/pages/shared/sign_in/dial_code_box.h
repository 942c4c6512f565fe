#pragma once

// The dial-code box in front of a phone field: white, 46 px high, a thin
// grey border, "+" and the calling code, and a small drop-down arrow. A
// click asks for the country picker.

#include <QWidget>

#include <functional>

class QLabel;

class DialCodeBox : public QWidget {
    Q_OBJECT
public:
    DialCodeBox(int cornerRadius, std::function<void()> onTap, QWidget* parent = nullptr);

    void setDialCode(const QString& digits);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int m_radius;
    std::function<void()> m_onTap;
    QLabel* m_code;
};
