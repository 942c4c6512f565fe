#pragma once

// The desktop profile of one lead: a spinner only while no record of this
// lead is held, "Lead not found" when loading ended without one, else three
// columns: the identity card with quick actions and contact fields, the
// tabbed middle (overview with recent activities and seven editable
// sections, engagement, allocation, activity log, meeting) and the side
// card. The record lives in LeadsController; a reload keeps the shown
// columns until the new record arrives.

#include <QWidget>

#include <memory>

class DtTabStrip;
class LeadsController;
class QStackedWidget;

class LeadProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    // With `editPersonal` the Personal Information drawer opens once the record is shown.
    LeadProfileScreenDesktop(
        LeadsController* controller, qint64 leadId, bool editPersonal = false, QWidget* parent = nullptr);
    ~LeadProfileScreenDesktop() override;

    enum class Shown { Loading, Columns, NotFound };
    Shown shown() const;
    qint64 leadId() const;
    // Reloads the record and the activity log.
    void refresh();

    QStackedWidget* body() const;
    DtTabStrip* tabStrip() const;
    // The "Edit" link of an overview section by its title.
    QWidget* sectionEditButton(const QString& title) const;
    // The field value label of a field by its label text (overview and left card).
    QString shownValue(const QString& label) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
