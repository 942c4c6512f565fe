#pragma once

// A field-like box of the filter rows that opens something when tapped (a
// menu, the picker dialog, a date picker): the filter decoration, a text or
// a grey placeholder, and an icon at the right end. While what it opened is
// shown it draws the focused outline.

#include <QWidget>

#include <functional>

class FilterBox : public QWidget {
    Q_OBJECT
public:
    FilterBox(QString trailingIcon, std::function<void()> onTap, QWidget* parent = nullptr);

    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // The text in the text colour; an empty text shows the placeholder.
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setPlaceholder(const QString& placeholder);
    QString placeholder() const { return m_placeholder; }
    // What is drawn now: the text, or the placeholder when it is empty.
    QString shownText() const { return m_text.isEmpty() ? m_placeholder : m_text; }
    bool showsPlaceholder() const { return m_text.isEmpty(); }
    QString trailingIcon() const { return m_icon; }
    void setActive(bool active);
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_icon;
    std::function<void()> m_onTap;
    QString m_text;
    QString m_placeholder;
    bool m_active = false;
};
