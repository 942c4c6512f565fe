#pragma once

// The one confirmation dialog of the desktop: a white card over the barrier
// with a title, a message, "Cancel" and one confirming button. Its route
// closes with true for the confirming button and false for "Cancel"; a tap
// on the barrier or Escape closes it without a value. Enter presses the
// confirming button, wherever the focus is inside the dialog. Two looks: the card
// of the list screens (a filled button) and the alert of the account menu
// (two text buttons).

#include "utils/design_tokens.h"

#include <QWidget>

#include <QCoroTask>

class DtOverlayRoute;
class QLabel;

class DtConfirmDialog : public QWidget {
    Q_OBJECT
public:
    enum class Look { Card, Alert };
    struct Options {
        QString title;
        QString message;
        QString confirmLabel = QStringLiteral("Delete");
        QRgb confirmColor = tokens::kDangerRed;
        Look look = Look::Card;
    };

    explicit DtConfirmDialog(Options options, QWidget* parent = nullptr);

    // Pushes `dialog` (taken over) as a layer; nullptr without an overlay host.
    static DtOverlayRoute* open(DtConfirmDialog* dialog);
    // True only when the confirming button was pressed.
    static QCoro::Task<bool> ask(Options options);
    // Makes this dialog the save dialogs' question before they replace an
    // existing file ("Replace"), in place of the platform's own.
    static void askBeforeReplacingFiles();
    // Enter (without modifiers) on a confirmation: clicks `cancel` when it
    // has the focus, else `confirm`; true when it pressed one. For another
    // question of this kind drawn its own way (the logout).
    static bool pressOnEnter(QKeyEvent* event, QWidget* cancel, QWidget* confirm);

    void setMessage(const QString& text);
    // A widget of the subclass's own (a field to fill in) under the message.
    void addBelowMessage(QWidget* widget);
    QString title() const;
    QString message() const;
    QWidget* cancelButton() const { return m_cancel; }
    QWidget* confirmButton() const { return m_confirm; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Look m_look;
    int m_width;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_cancel = nullptr;
    QWidget* m_confirm = nullptr;
};
