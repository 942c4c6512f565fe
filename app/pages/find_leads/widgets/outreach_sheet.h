#pragma once

// The outreach sheet of a run: e-mail, LinkedIn or both (both chosen when
// it opens), the outreach password when the account has one, and "Start
// Outreach". A second press while a start is on its way sends nothing; a
// refusal keeps the sheet open with the choice and the typed password; a
// start that ends after the sheet closed shows nothing. The password lives
// only in the sheet's field and goes only into the request.

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class OutreachSheet : public QWidget {
    Q_OBJECT
public:
    // Starts the outreach with the type ("email", "linkedin", "both") and
    // the password; true when the server took it.
    using Starter = std::function<QCoro::Task<bool>(QString type, QString password)>;

    OutreachSheet(bool requiresPassword, Starter start, QWidget* parent = nullptr);
    ~OutreachSheet() override;

    // Opens the sheet titled "Select Outreach Type"; completes when it closes.
    static QCoro::Task<> open(bool requiresPassword, Starter start);

    QString selectedType() const;
    bool isSubmitting() const;

private:
    QCoro::Task<> submit();

    struct Private;
    std::unique_ptr<Private> d;
};
