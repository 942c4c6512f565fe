#pragma once

// The filled call-to-action button of forms, sheets and dialogs: the brand
// gradient (or a plain colour), a centred label with optional leading view
// and trailing icon, and a loading state that shows a spinner and ignores
// presses. Without a press handler the button is disabled; a disabled
// gradient button is drawn at half opacity.

#include "common_widgets/app_text_field/input_decorations.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QMargins>

#include <functional>
#include <optional>

class QLabel;
class QGraphicsOpacityEffect;
class CircularProgress;
class MaterialIcon;

class PrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::function<void()> onPressed; // absent: disabled
        bool loading = false;
        std::optional<int> width; // absent: the full available width
        std::optional<int> height;
        double cornerRadius = 8; // scaled by r
        std::optional<QColor> backgroundColor;
        std::optional<QColor> disabledColor;
        QColor labelColor = Qt::white;
        std::optional<QMargins> padding; // default 10 above and below
        ViewBuilder leading;
        QString trailingIcon; // Material icon name
        std::optional<QColor> borderColor;
        std::optional<TextStyle> labelStyle;
        QColor spinnerColor = QColor::fromRgba(tokens::kTextStandard);
    };

    explicit PrimaryButton(Options options, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_o.loading; }
    void setOnPressed(std::function<void()> onPressed);
    void setLabel(const QString& label);
    QString label() const { return m_o.label; }

    // Disabled: not loading and no press handler.
    bool isDisabledState() const { return !m_o.loading && !m_o.onPressed; }
    // The standard brand gradient is drawn (rather than a plain colour).
    bool showsGradient() const;
    // The opacity the button is drawn at.
    double drawnOpacity() const;
    QColor plainBackground() const;
    CircularProgress* spinner() const { return m_spinner; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    Options m_o;
    QWidget* m_content;
    QWidget* m_leading = nullptr;
    QLabel* m_label;
    MaterialIcon* m_trailing = nullptr;
    CircularProgress* m_spinner;
    QGraphicsOpacityEffect* m_fade;
};
