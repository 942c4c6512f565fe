#pragma once

// The plain text button of drawers and dialogs ("Close", "Cancel"): the
// label in blue 13 px weight 600 by default, 35 px high, 12 by 8 px padding.
// Without an action it is disabled and drawn in the disabled grey.

#include "common_widgets/desktop_base/dt_button_base.h"
#include "utils/design_tokens.h"

#include <QMargins>

class CustomTextButton : public DtButtonBase {
    Q_OBJECT
public:
    struct Style {
        QColor color = QColor::fromRgba(tokens::kBrandBlue);
        double fontSize = 13;
        int fontWeight = 600;
        QMargins padding { 12, 8, 12, 8 };
        int height = 35;
    };

    CustomTextButton(QString label, std::function<void()> onPressed, QWidget* parent = nullptr);
    CustomTextButton(QString label, std::function<void()> onPressed, Style style, QWidget* parent = nullptr);

    QString label() const { return text(); }
    QColor textColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Style m_style;
};
