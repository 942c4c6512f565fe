#pragma once

// The compact campaign list ("/campaigns") over the one CampaignController:
// the title bar (or, while choosing, the count with "Select All"), the
// search with its filter sheet, "Showing N Campaigns", the rows under the
// pull-to-refresh with load-more, the selection band with its delete, and
// the round "+" that asks for a type and opens the setup.

#include <QWidget>

#include <memory>

class CampaignController;
class QAbstractButton;
class QLabel;

class CampaignScreen : public QWidget {
    Q_OBJECT
public:
    explicit CampaignScreen(CampaignController* controller, QWidget* parent = nullptr);
    ~CampaignScreen() override;

    QAbstractButton* selectModeButton() const;
    QAbstractButton* selectAllButton() const;
    QAbstractButton* deleteButton() const;
    QAbstractButton* addButton() const;
    QLabel* selectionTitle() const;

    // "Are you sure you want to delete 3 campaign(s)?"
    static QString deleteQuestion(qsizetype count);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One row of the list: name, type and status, source and time span, start
// and last dates; a check box while choosing, an arrow otherwise.
class CampaignListRow : public QWidget {
    Q_OBJECT
public:
    CampaignListRow(qint64 id, QWidget* parent = nullptr);
    qint64 campaignId() const { return m_id; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

Q_SIGNALS:
    void tapped(qint64 id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    qint64 m_id;
    bool m_selected = false;
};
