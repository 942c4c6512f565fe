#pragma once

// The desktop contact profile: identity column, tabbed middle column
// (Overview, Allocation, Notes, Meeting) with the LinkedIn enrichment, and
// the right column of summary cards. Its binding gives it a detail
// controller of its own; it shows only the record of its own contact id and
// hands its refresh (detail, log, then the home lists) to every drawer and
// tab. Opened through the page catalogue ("ContactProfileScreenDesktop",
// argument "id=<contact>&master=<0|1>").

#include <QWidget>

#include <memory>

class ContactDetailController;
class DtTabStrip;

class ContactProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, allocation, notes, meeting };

    ContactProfileScreenDesktop(
        ContactDetailController* controller, qint64 contactId, bool isMaster, QWidget* parent = nullptr);
    ~ContactProfileScreenDesktop() override;

    qint64 contactId() const;
    Tab activeTab() const;
    void selectTab(Tab tab);
    // Reloads the detail and the log, then the home's contact list.
    void refresh();

    // What the body shows: "skeleton", "profile" or "notFound".
    QString bodyState() const;
    DtTabStrip* tabStrip() const;
    QWidget* enrichButton() const;
    ContactDetailController* controller() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
