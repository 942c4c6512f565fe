#pragma once

// The views every desktop brain tab and dialog builds from: the white card,
// the section header with its icon box, the divider, the field label, the
// text field with its line rules, the tag chip and the tag input, the info
// box, and the colour of a buying-committee role.

#include "utils/design_tokens.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <optional>

class OnboardChatController;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TextEditingController;
namespace core {
class Lifetime;
}

// What an onboarding chat view (the phone screen, the desktop dialog) hands
// to `bindOnboardChat`: its buttons and field, and how it redraws.
struct OnboardChatView {
    QPushButton* clearPick;
    QPushButton* send;
    QPushButton* finish; // saves the chat to the knowledge base
    QWidget* field;
    std::function<void()> showMessages;
    std::function<void()> showControls;
    std::function<void()> showStreaming;
    std::function<void()> onPick; // a question picked or cleared
    std::function<void()> scrollToEnd;
    std::function<void()> onFinalized;
};
// Ties `view` to the chat's controller for `owner`'s life: the buttons to
// the controller's calls, its requests and changes to the view's redraws.
void bindOnboardChat(OnboardChatController* ctrl, QWidget* owner, core::Lifetime& lifetime, OnboardChatView view);

// A full-width white box, 1 px light border, corners of 12.
QWidget* brainCard(QWidget* content, int padding, QWidget* parent = nullptr);
// A 32 × 32 box with the icon, the title (17 bold), the optional trailing
// view at the right and the subtitle (13 grey) below.
QWidget* brainSectionHeader(const QString& iconText, tokens::Colour iconBox, const QString& title,
    const QString& subtitle, QWidget* trailing = nullptr, QWidget* parent = nullptr);
QWidget* brainSectionDivider(QWidget* parent = nullptr);
// The strip over the chat's input that holds the picked question: a pale
// blue band with a blue rule at the left.
QWidget* brainPickedQuestionStrip(QWidget* parent);
QLabel* brainFieldLabel(const QString& text, QWidget* parent = nullptr);
QWidget* brainInfoBox(const QString& title, const QString& body, QWidget* parent = nullptr);
QColor brainRoleColor(const QString& role);
// A flat square button `side` px across named `name`, with `tip` as its
// tooltip and the icon `iconPx` px in its middle (named `iconName` when one is given).
// A push button of the brain's pages: `text`, named `name` when one is given,
// the pointing hand over it, at least `minHeight` high, drawn by `styleSheet`.
QPushButton* brainStyledButton(
    const QString& text, const QString& name, int minHeight, const QString& styleSheet, QWidget* parent);
QPushButton* brainIconButton(const QString& icon, int iconPx, tokens::Colour colour, int side, const QString& name,
    const QString& tip, QWidget* parent, const QString& iconName = QString());
// Takes every item out of `layout` (nested layouts too); widgets go with deleteLater.
void brainClearLayout(QLayout* layout);

// A multi-line field that grows with its text from `minLines` up to
// `maxLines` (no limit when absent); Enter is a line break.
class BrainTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    BrainTextArea(TextEditingController* controller, const QString& hint, int minLines, std::optional<int> maxLines,
        QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void fit();
    int m_minLines;
    std::optional<int> m_maxLines;
};

// The brain's text field: a single-line edit when `maxLines` is 1 (Enter
// submits), else a growing `BrainTextArea`.
QWidget* brainTextField(TextEditingController* controller, const QString& hint, int minLines,
    std::optional<int> maxLines, std::function<void(const QString&)> onSubmit = {}, QWidget* parent = nullptr);

// A fully rounded chip: the label cut at 280 wide with the whole label as a
// tooltip after 400 ms, and a close mark that calls `onRemove`.
class BrainTagChip : public QWidget {
    Q_OBJECT
public:
    BrainTagChip(const QString& label, tokens::Colour background, tokens::Colour text, std::function<void()> onRemove,
        QWidget* parent = nullptr);
    QWidget* closeMark() const { return m_close; }
    QString label() const { return m_label; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    QColor m_background;
    QWidget* m_close = nullptr;
    int m_tipTimer = 0;
};

// Tags as chips followed by a borderless input; Enter adds the trimmed text
// (blank adds nothing) and keeps the focus. The caller decides on repeats.
// What is still typed when the form is saved is taken by `takeTyped`.
class BrainTagInput : public QWidget {
    Q_OBJECT
public:
    BrainTagInput(QStringList tags, std::function<void(const QString&)> onAdd,
        std::function<void(const QString&)> onRemove, tokens::Colour chipBackground, tokens::Colour chipText,
        QString hint, QWidget* parent = nullptr);
    void setTags(const QStringList& tags);
    QLineEdit* input() const { return m_input; }
    // Adds the text left in the entry as tags, split on commas, and clears it:
    // a save must not drop what was typed without Enter.
    void takeTyped();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void rebuild();
    QStringList m_tags;
    std::function<void(const QString&)> m_onAdd;
    std::function<void(const QString&)> m_onRemove;
    tokens::Colour m_chipBackground;
    tokens::Colour m_chipText;
    QString m_hint;
    QWidget* m_chips = nullptr;
    QLineEdit* m_input = nullptr;
};
