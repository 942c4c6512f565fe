#pragma once

// What a list or page shows when it has nothing: a round picture, a title,
// an explanation and up to two buttons, centred in a scroll view. Giving
// `descFontSize` switches to the compact layout (smaller gaps, no scrolling).

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class PrimaryButton;
class QScrollArea;

class EmptyStateWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString imagePath;
        QString description;
        QString buttonText;
        std::function<void()> onButtonPressed;
        std::optional<bool> isPrimaryBtnShow;
        bool prefixIconShow = true;
        QString secondaryButtonText;
        std::function<void()> onSecondaryBtnPressed;
        std::optional<bool> isSecondaryBtnShow;
        std::optional<QColor> borderColor;
        std::optional<QColor> iconColor;
        std::optional<int> size; // default 164w
        std::optional<double> titleFontSize; // default 20sp
        int titleFontWeight = 600;
        std::optional<double> descFontSize; // default 14sp; given: compact
    };

    EmptyStateWidget(const QString& title, Options options, QWidget* parent = nullptr);

    bool isCompact() const { return m_o.descFontSize.has_value(); }
    PrimaryButton* primaryButton() const { return m_primary; }
    PrimaryButton* secondaryButton() const { return m_secondary; }
    QScrollArea* scrollArea() const { return m_scroll; }

private:
    Options m_o;
    PrimaryButton* m_primary = nullptr;
    PrimaryButton* m_secondary = nullptr;
    QScrollArea* m_scroll;
};
