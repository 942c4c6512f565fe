#pragma once

// The desktop team member profile: the member's card, shortcuts and About
// on the left; Overview and Assigned Leads in the middle; the record's
// times and its leads by status on the right. The teams controller holds
// one member for every profile; this page shows it only while it is the
// member of the page's own id. Opened through the page catalogue
// ("TeamProfileScreenDesktop", argument the member id).

#include <QWidget>

#include <memory>

class DtTabStrip;
class TeamsController;
struct TeamDetails;

class TeamProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, assignedLeads };

    TeamProfileScreenDesktop(TeamsController* controller, qint64 teamId, QWidget* parent = nullptr);
    ~TeamProfileScreenDesktop() override;

    qint64 teamId() const;
    Tab activeTab() const;
    // "loading", "profile" or "notFound".
    QString bodyState() const;
    DtTabStrip* tabStrip() const;
    // Reloads the member (after an edit).
    void refresh();

    // The name the card, the About card and the avatar show ("" when blank).
    static QString displayName(const TeamDetails& details);
    // The avatar's colour for a name: one of six, by the name's stable hash.
    static QColor avatarColor(const QString& name);
    // "MMM d, yyyy, HH:mm" in local time; "" for "" and an unparsable text as it is.
    static QString overviewDate(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
