#pragma once

// A white band with a row of pill-shaped tab buttons over a tab controller:
// the selected pill filled blue, the others outlined; the change of
// selection animates over 250 ms; the row scrolls sideways when it does not
// fit, always keeping the chosen pill in view, with a chevron at each end
// past which more pills lie (a click there on no pill scrolls that way); the
// row ends at a whole pill, a pill a chevron would cut not drawn. Gaps and padding scale like
// the text, so a wide window does not spread the row past its edge. A tap
// selects the tab through the controller and reports its position.

#include <QWidget>

#include <functional>

class TabController;
class QScrollArea;

class AppTabBarCommonWidget : public QWidget {
    Q_OBJECT
public:
    // Without a controller it uses the surrounding screen's (`TabController::of`),
    // or one of its own when there is none.
    AppTabBarCommonWidget(QStringList tabs, std::function<void(int)> onTap, TabController* controller = nullptr,
        QWidget* parent = nullptr);

    TabController* controller() const;
    QRect buttonRect(int position) const; // in this widget's coordinates
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(TabController* controller);
    // Scrolls the row until the chosen pill shows.
    void revealSelected();
    // Shows the chevrons at the ends past which pills lie.
    void placeEdgeCues();
    class PillRow* m_row;
    QScrollArea* m_scroll;
    QWidget* m_moreLeft = nullptr;
    QWidget* m_moreRight = nullptr;
    std::function<void(int)> m_onTap;
    TabController* m_controller = nullptr;
    bool m_explicitController = false;
};
