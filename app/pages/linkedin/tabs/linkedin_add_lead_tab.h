#pragma once

// The "+Add Lead" tab of the desktop LinkedIn page: the agent, a people or
// post search from keywords or a search from a LinkedIn search address,
// the refine filters (people only), the automation settings, the profile
// file import, and "Search Leads", which replaces the search runner and
// shows its results under the form. The form's state is the registered
// add-lead controller's (registered on the first visit and kept).

#include <QAbstractButton>
#include <QScrollArea>

#include <functional>

class LinkedinAddLeadController;
class LinkedinLeadsResultController;
class QLineEdit;

// A row of segments, the chosen one in blue; a tap reports the segment's
// value (the chosen one's too).
class LinkedinSegmentedToggle : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString icon; // empty: none
        QString label;
        QString value;
    };
    LinkedinSegmentedToggle(QList<Option> options, QString selected, std::function<void(const QString&)> onChanged,
        int height, bool fillWidth, QWidget* parent = nullptr);
    void setSelected(const QString& value);
    QString selected() const { return m_selected; }
    // Where segment `i` is drawn.
    QRect segmentRect(int i) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int naturalWidth(int i) const;
    QList<Option> m_options;
    QString m_selected;
    std::function<void(const QString&)> m_onChanged;
    bool m_fill;
};

class LinkedinAddLeadTab : public QScrollArea {
    Q_OBJECT
public:
    explicit LinkedinAddLeadTab(QWidget* parent = nullptr);
    ~LinkedinAddLeadTab() override;

    LinkedinAddLeadController* controller() const;
    int searchCount() const;

private:
    void rebuildForm();
    void rebuildResults();
    struct Private;
    std::unique_ptr<Private> d;
};
