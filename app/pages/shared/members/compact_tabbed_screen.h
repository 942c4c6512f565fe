#pragma once

// A compact member screen of two tabs (business, partners, teams): the app
// bar with its title and the checklist button that switches selection, the
// tab strip over the two pages, and the round add button over the screen's
// corner. The screen names what its buttons do and when they show; the
// shell keeps them placed and shown. Its parts are named after the screen's
// prefix ("businessScreen", "businessTabBar", "businessAddFab").

#include <QWidget>

#include <functional>

class QAbstractButton;
class QStackedWidget;
class QToolButton;
class TabController;

class CompactTabbedScreen : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString prefix; // "business"
        QString title; // "Business"
        QStringList tabTitles; // the first tab's title, the second's
        std::function<void()> onSelect;
        std::function<void()> onBack; // before the screen goes back
        // After the page of `index` is shown, before the buttons are shown again.
        std::function<void(int index)> onTabChanged;
        std::function<void()> onAdd;
        std::function<bool()> showSelect;
        std::function<bool()> showAdd;
    };

    ~CompactTabbedScreen() override;

    TabController* tabController() const;
    QAbstractButton* selectButton() const;
    QAbstractButton* addButton() const;

protected:
    explicit CompactTabbedScreen(QWidget* parent);

    // Builds the shell around the two pages (taken over) and shows the buttons.
    void build(Setup setup, QWidget* first, QWidget* second);
    bool onSecondTab() const;
    // Shows the buttons again once the events in hand are handled.
    void queueButtons();

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showButtons();

    Setup m_setup;
    TabController* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QToolButton* m_select = nullptr;
    QToolButton* m_add = nullptr;
    bool m_queued = false;
};
