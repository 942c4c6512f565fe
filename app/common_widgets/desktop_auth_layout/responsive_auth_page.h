#pragma once

// A full-window page outside the desktop shell that shows its desktop layout
// while it is wider than 900 logical pixels and its compact layout otherwise
// (900 itself is compact), and switches when its width crosses that line.
// Both layouts come from one builder over one state (the page's controller or
// a state object the page owns), so what was typed survives a switch. Only
// the layout shown exists; the other is built when it is needed.

#include <QPointer>
#include <QWidget>

#include <functional>

class ResponsiveAuthPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactMaxWidth = 900;
    // Builds the layout for `compact`; the page takes it over.
    using Builder = std::function<QWidget*(bool compact)>;

    explicit ResponsiveAuthPage(Builder build, QWidget* parent = nullptr);
    // Also takes `state` over; it outlives every layout built on it.
    ResponsiveAuthPage(QObject* state, Builder build, QWidget* parent = nullptr);
    ~ResponsiveAuthPage() override;

    static bool isCompactWidth(int width) { return width <= kCompactMaxWidth; }
    bool isCompact() const { return m_compact; }
    QWidget* currentLayout() const { return m_layout; }

    // The page never asks its window for the room of the layout it shows:
    // a narrow window must be able to reach the compact layout.
    QSize minimumSizeHint() const override { return {}; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void layoutSwitched(bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout(bool compact);

    Builder m_build;
    QPointer<QWidget> m_layout;
    bool m_compact = false;
};
