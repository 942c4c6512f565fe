#pragma once

// The desktop page that creates one lead by hand ("Create New Lead"). It
// edits the lead form of LeadsController, cleared when the page opens, and
// saves it with `saveLead`; the company and contact pickers offer what the
// companies and home controllers hold (names trimmed, without duplicates,
// sorted). The phone goes with the dial code its field shows.

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class LeadsController;
class QAbstractButton;

class AddLeadScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddLeadScreenDesktop(LeadsController* controller, QWidget* parent = nullptr);
    ~AddLeadScreenDesktop() override;

    // "Email is required", "Enter a valid email" or nothing.
    static std::optional<QString> validateEmail(const QString& text);
    // Trimmed, empty ones dropped, each once, by their lower-case form.
    static QStringList pickerNames(const QStringList& names);

    QAbstractButton* saveButton() const;
    QAbstractButton* closeButton() const;
    void save();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
