#pragma once

// The title bars: `CustomAppBar`, a white bar 56 px high with an iOS-style
// back arrow and a dark title, and `AppBarLoadingIndicator`, the small
// spinner placed in a bar or a page while data loads.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include "utils/design_tokens.h"

class QLabel;

class CustomAppBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        bool showBackButton = false;
        QList<QWidget*> actions; // taken over
        QWidget* leading = nullptr; // taken over; replaces the back arrow
        std::function<void()> onBackPressed; // none: close the current route
        QColor backgroundColor = Qt::white;
        std::optional<QColor> textColor; // the icons' colour; derived when absent
        QColor backArrowColor = QColor::fromRgba(tokens::kAccentBlue);
        std::optional<double> elevation; // 0.5 when absent
        bool centerTitle = false;
        QWidget* bottom = nullptr; // taken over; shown under the bar
        bool shadow = false;
    };

    explicit CustomAppBar(Options options, QWidget* parent = nullptr);

    static CustomAppBar* secondary(const QString& title, QList<QWidget*> actions = {},
        std::function<void()> onBackPressed = {}, bool showBackButton = false, QWidget* parent = nullptr);
    static CustomAppBar* transparent(QList<QWidget*> actions = {}, QWidget* leading = nullptr,
        bool showBackButton = false, QWidget* parent = nullptr);

    // The colour of the bar's icons and action icons.
    QColor iconColor() const;
    double shownElevation() const;
    QLabel* titleLabel() const { return m_title; }
    // The leading control shown, or nullptr.
    QWidget* leadingControl() const { return m_leading; }
    // The property (true) of a screen's own back button outside a bar, so a
    // host that shows its own way back hides it as it hides the bar's arrow.
    static constexpr char kOwnBackButton[] = "ownBackButton";

    // The colour for icons over `background` (luminance above 0.5: dark).
    static QColor iconColorFor(const QColor& background);
    // W3C relative luminance.
    static double luminance(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Options m_o;
    QLabel* m_title;
    QWidget* m_leading = nullptr;
};

class AppBarLoadingIndicator : public QWidget {
    Q_OBJECT
public:
    explicit AppBarLoadingIndicator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    class CircularProgress* m_spinner;
    int m_diameter;
    double m_stroke;
};
