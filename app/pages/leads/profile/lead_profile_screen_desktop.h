#pragma once

// The desktop profile of one lead: a spinner only while no record of this
// lead is held, "Lead not found" when loading ended without one, else three
// columns: the identity card with its quick actions and the lead status, the
// tabbed middle (Overview, Engagement Audit, Allocation, Activity Log's,
// Meeting) and the record cards. The record lives in LeadsController; a
// reload keeps the shown columns until the new record arrives. The tab pills
// wrap onto a second line where the middle column is narrow, so the three
// columns stay at the smallest window.

#include <QWidget>

#include <memory>

class LeadsController;
class QStackedWidget;

class LeadProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, engagement, allocation, logs, meeting };

    // With `editPersonal` the Personal Information drawer opens once the record is shown.
    LeadProfileScreenDesktop(
        LeadsController* controller, qint64 leadId, bool editPersonal = false, QWidget* parent = nullptr);
    ~LeadProfileScreenDesktop() override;

    enum class Shown { Loading, Columns, NotFound };
    Shown shown() const;
    qint64 leadId() const;
    // Reloads the record and the activity log.
    void refresh();

    Tab activeTab() const;
    void selectTab(Tab tab);
    QStackedWidget* body() const;
    // The tab bar and the pill of a tab (what a user clicks).
    QWidget* tabBar() const;
    QWidget* tabPill(Tab tab) const;
    // The body of a tab once it has been shown.
    QWidget* tabBody(Tab tab) const;
    // The "Edit" link of an overview section by its title.
    QWidget* sectionEditButton(const QString& title) const;
    // The value label of a field by its label text (overview, left and right columns).
    QString shownValue(const QString& label) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
