#pragma once

// The buttons of the shell's menu and dialogs: an outlined one (light grey
// border, grey label) and a filled one (a colour that darkens on hover, or
// the blue primary gradient), each with an optional leading Material icon.

#include "common_widgets/desktop_base/dt_button_base.h"

#include <optional>

class ShellOutlineButton : public DtButtonBase {
    Q_OBJECT
public:
    ShellOutlineButton(QString label, std::function<void()> onPressed, int height = 40, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

class ShellFilledButton : public DtButtonBase {
    Q_OBJECT
public:
    struct Colors {
        std::optional<QColor> fill; // absent: the blue primary gradient
        std::optional<QColor> hover; // absent: a light overlay
    };
    ShellFilledButton(QString label, QString icon, Colors colors, std::function<void()> onPressed, int height = 40,
        QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QColor currentFill() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    Colors m_colors;
};
