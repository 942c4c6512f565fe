#pragma once

// The desktop company profile: the left column (the company, its snapshot
// and about cards), the tabbed middle column (Overview with its edit
// drawers, Associated Contacts, Notes, Meeting) and the right column
// (record info, contacts). The companies controller holds one company
// record for every profile; this page shows it only while it is the record
// of the page's own id, and asks for its own record again when it is shown
// without it (another profile took the controller's place, or a load was
// refused). A master profile reads the master catalogue and offers no edits.
// Opened through the page catalogue ("CompanyProfileScreenDesktop",
// argument "id=<company>&master=<0|1>").

#include <QWidget>

#include <memory>

class CompaniesController;
class DtTabStrip;

class CompanyProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, contacts, notes, meeting };

    CompanyProfileScreenDesktop(
        CompaniesController* controller, qint64 companyId, bool isMaster, QWidget* parent = nullptr);
    ~CompanyProfileScreenDesktop() override;

    qint64 companyId() const;
    bool isMaster() const;
    Tab activeTab() const;
    void selectTab(Tab tab);
    // Reloads the record (forced) and its activity log.
    void refresh();
    // Opens edit drawer 0 (details), 1 (financial) or 2 (social); none on a master profile.
    void openEditDrawer(int section);

    // "loading", "profile", "notFound" or "loadFailed".
    QString bodyState() const;
    DtTabStrip* tabStrip() const;

    // The argument the page is opened with.
    static QString argument(qint64 companyId, bool isMaster);
    // Pushes the profile on the desktop page stack with `title`.
    static void open(qint64 companyId, bool isMaster, const QString& title);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
