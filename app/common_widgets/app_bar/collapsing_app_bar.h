#pragma once

// Collapsing title bars for scrolling detail screens: a pinned white bar of
// toolbar height 56 that expands to a given height above the screen's body.
// While the body scrolls, t = (current height - 56) / (expanded - 56),
// clamped to 0..1, drives the header content and the compact title.
// The bar holds the body: give it with `setBody`.

#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;

class CollapsingAppBarView : public QWidget {
    Q_OBJECT
public:
    void setBody(QWidget* body);
    QScrollArea* scrollArea() const { return m_scroll; }
    double fraction() const { return m_t; }
    int currentHeight() const;

    // The first 15 characters followed by "..." when longer.
    static QString cutTitle(const QString& text);

protected:
    CollapsingAppBarView(
        int expandedHeight, QWidget* header, QList<QWidget*> actions, std::function<void()> onBack, QWidget* parent);
    // Shows the compact title for `t`.
    virtual void applyFraction(double t) = 0;
    QWidget* titleArea() const { return m_titleArea; }
    QWidget* header() const { return m_header; }

    void resizeEvent(QResizeEvent*) override;

private:
    void relayout();

    int m_expanded;
    double m_t = 1;
    QScrollArea* m_scroll;
    QWidget* m_bodyHost;
    QWidget* m_bar;
    QWidget* m_header;
    QWidget* m_toolbar;
    QWidget* m_titleArea;
};

class CustomSliverAppBar : public CollapsingAppBarView {
    Q_OBJECT
public:
    CustomSliverAppBar(const QString& title, int expandedHeight, QWidget* header, QList<QWidget*> actions,
        std::function<void()> onBack, QWidget* parent = nullptr);
    bool titleVisible() const;
    QString shownTitle() const;

protected:
    void applyFraction(double t) override;

private:
    QLabel* m_title;
};

class ExpandedCustomAppBar : public CollapsingAppBarView {
    Q_OBJECT
public:
    struct Person {
        QString name;
        QString profilePictureUrl;
        QString email;
        bool verified = false;
    };
    ExpandedCustomAppBar(Person person, int expandedHeight, QWidget* header, QList<QWidget*> actions,
        std::function<void()> onBack, QWidget* parent = nullptr);
    bool compactTitleVisible() const;
    double headerOpacity() const;

protected:
    void applyFraction(double t) override;

private:
    QWidget* m_compact;
    QGraphicsOpacityEffect* m_fade;
};
