#pragma once

// The phone-width company profile ("/company-profile", arguments {id}): a
// collapsing header with the company's logo, name, primary e-mail and web
// site, and the tabs Overview, Associated Contacts and Activity Logs. It
// shows the one record the CompaniesController holds, and only when it is
// the record of its own id; while another company's is held it loads and
// shows the skeleton. A page covered by another reacts to nothing, and a
// failed load shows its reason with "Retry", never asked again on its own.

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class CompaniesController;
class TabController;

class CompanyProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit CompanyProfileScreen(std::optional<qint64> id, QWidget* parent = nullptr);
    static CompanyProfileScreen* fromArguments(const QVariant& arguments, QWidget* parent = nullptr);
    ~CompanyProfileScreen() override;

    // "invalid", "loading", "notFound" or "profile".
    QString bodyState() const;
    TabController* tabController() const;
    // The header's expanded height for a window `height` high.
    static int expandedHeight(int windowHeight);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
