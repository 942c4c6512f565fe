#pragma once

// Selectable channel buttons with an icon above a label, as the send-invite
// dialog uses them to choose the channel: `VerticalEmailButton` and
// `VerticalWhatsAppButton`, built on `VerticalIconText`.

#include <QColor>
#include <QPushButton>

#include <functional>

class QLabel;

// The icon (16 x 16, its own colours), 4 px, and the label on one line.
class VerticalIconText : public QWidget {
    Q_OBJECT
public:
    VerticalIconText(
        const QString& iconPath, const QString& label, int iconSize, const QColor& color, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QString label() const;

private:
    QLabel* m_label;
};

class VerticalChannelButton : public QPushButton {
    Q_OBJECT
public:
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QColor labelColor() const;

protected:
    VerticalChannelButton(const QString& iconPath, const QString& label, int sidePadding, bool selected,
        std::function<void()> onPressed, QWidget* parent);
    void paintEvent(QPaintEvent*) override;
    QSize sizeHint() const override;

private:
    bool m_selected;
    VerticalIconText* m_content;
};

class VerticalEmailButton : public VerticalChannelButton {
    Q_OBJECT
public:
    VerticalEmailButton(bool selected, std::function<void()> onPressed, QWidget* parent = nullptr);
};

class VerticalWhatsAppButton : public VerticalChannelButton {
    Q_OBJECT
public:
    VerticalWhatsAppButton(bool selected, std::function<void()> onPressed, QWidget* parent = nullptr);
};
