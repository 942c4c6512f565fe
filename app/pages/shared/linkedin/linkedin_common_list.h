#pragma once

// A tappable list row: an optional leading element (or image), the title
// with the subtitle under it and a trailing icon (a right arrow unless
// given); a click anywhere on it runs the action.

#include <QColor>
#include <QWidget>

#include <functional>
#include "utils/design_tokens.h"

class QLabel;

class LinkedinCommonList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString image; // a picture address, used when there is no leading element
        QString title;
        QString subtitle;
        std::function<void()> onTap;
        QString trailingIcon = QStringLiteral("chevron_right"); // Material icon name
        QWidget* leading = nullptr; // taken over
        QColor subtitleColor = QColor::fromRgba(tokens::kSecondaryGrey);
        double radius = 10;
    };
    explicit LinkedinCommonList(Options options, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Options m_o;
    QLabel* m_title;
    QLabel* m_subtitle;
    bool m_hover = false;
};
