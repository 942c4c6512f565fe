#pragma once

// The white card of the sign-in pages (thin light-grey border, 16 px corners,
// 36 px inner space, a faint soft shadow) and the icon badge at its top.

#include <QString>
#include <QWidget>

class AuthCard : public QWidget {
    Q_OBJECT
public:
    explicit AuthCard(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_child;
};

// A 60 x 60 very light blue rounded square with the SVG asset at 28 x 28,
// drawn entirely in the brand blue.
class AuthIconBadge : public QWidget {
    Q_OBJECT
public:
    explicit AuthIconBadge(QString svgPath, QWidget* parent = nullptr);
    QString svgPath() const { return m_path; }
    QSize sizeHint() const override { return { 60, 60 }; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_path;
};
