#pragma once

// The desktop deal profile: the deal card, snapshot and associations on the
// left, the tabbed middle column (Overview, Allocation, Activity Logs,
// Meeting) and the record dates and associated records on the right. It
// shows what DealsController holds for its deal id: a spinner while another
// deal (or none) is held and the detail loads, "Deal not found" when the
// held detail is not this deal's, and the columns otherwise, kept on screen
// while the same deal reloads. Opened through the page catalogue
// ("DealProfileScreenDesktop", argument "id=<deal>", with "&edit=about" to
// open the About editor once the deal is shown).

#include <QWidget>

#include <memory>

class DealsController;
struct DealDetailModel;
class DtTabStrip;

class DealProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, allocation, logs, meeting };

    DealProfileScreenDesktop(
        DealsController* controller, qint64 dealId, bool openAboutEditor = false, QWidget* parent = nullptr);
    ~DealProfileScreenDesktop() override;

    qint64 dealId() const;
    Tab activeTab() const;
    void selectTab(Tab tab);
    // Loads the detail and the activity again.
    void refresh();

    // What the body shows: "loading", "columns" or "notFound".
    QString bodyState() const;
    DtTabStrip* tabStrip() const;
    DealsController* controller() const;

    // The shown text of a link: no scheme, no "www." before the social
    // sites' profile prefixes, and only what comes before the next "/".
    static QString linkLabel(const QString& value);
    // The deal's e-mail: the first present of the contact's, the lead's, the
    // company's and the business contact's; a present empty text stops there.
    static QString dealEmail(const DealDetailModel& deal);
    // Initials of a deal name: "D" for a blank one.
    static QString dealInitials(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
