// The add-video drawer of the desktop academy page: title, description,
// link (an id or any of the video platform's links) and duration, the
// featured flag, and "Save", which checks the link and the duration on their
// fields before anything is sent.

#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/academy/academy_screen_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/academy_controller.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The featured row: a tap on the box sets the flag, anywhere else flips it.
class FeaturedCheckbox : public QWidget {
public:
    // The box is a child with no text of its own. The heading and explanation are labels beside
    // it, so a click on them is not a click on the check box and has to be handled by the row.
    explicit FeaturedCheckbox(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("academyFeatured"));
        setCursor(Qt::PointingHandCursor);
        auto* row = box::row(this, QMargins(0, 4, 0, 4), 10);
        box = new DtCheckBox(QString(), this);
        box->setObjectName(QStringLiteral("academyFeaturedBox"));
        row->addWidget(box, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(dt::label(QStringLiteral("Featured Video"), 13, 600, tokens::kTextOnSurface, this));
        texts->addWidget(dt::label(
            QStringLiteral("Display this video in the main player by default"), 12, 400, tokens::kSecondaryGrey, this));
        row->addLayout(texts, 1);
    }
    // Read directly by AddVideoForm::save() for the featured flag. The Qt parent, this row, owns
    // the box.
    QCheckBox* box = nullptr;

protected:
    // The check box takes its own mouse events, so a click on it does not reach this handler and
    // is not toggled twice. Labels let the release through to their parent, which is how a click
    // on the texts arrives here. Other mouse buttons change nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            box->toggle();
    }
};

QLabel* hintLine(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 11, 400, tokens::kSecondaryGrey, parent);
    l->setWordWrap(true);
    return l;
}

// Holds the typed text in four controllers and derives everything else from them: canSave()
// decides whether "Save" is enabled, save() checks and sends, and showCreating() mirrors the
// running request on the buttons. The form stays open after a failure, so the typed text is kept
// for another try.
class AddVideoForm : public QWidget {
public:
    explicit AddVideoForm(AcademyController* controller)
        : m_ctrl(controller)
    {
        setObjectName(QStringLiteral("academyAddVideoForm"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);

        // The header: the title, "Close" and "Save".
        auto* header = new QWidget(this);
        auto* hr = box::row(header, QMargins(20, 16, 20, 16));
        hr->addWidget(dt::label(QStringLiteral("Add Video"), 17, 700, tokens::kTextOnSurface, header), 1);
        m_close = new CustomTextButton(
            QStringLiteral("Close"), [this] { closeDrawer(); }, header);
        m_close->setObjectName(QStringLiteral("academyDrawerClose"));
        hr->addWidget(m_close);
        m_save = styledButton(QStringLiteral("Save"), QStringLiteral("academyDrawerSave"),
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:6px;"
                           "font-weight:600;}QPushButton:disabled{background:%2;}")
                .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBorderGrey)),
            header);
        m_save->setFixedSize(84, 36);
        m_ring = new CircularProgress(16, Qt::white, m_save);
        // Centres the 16 px ring in the fixed 84 × 36 button: x is (84 - 16) / 2 = 34 and y is (36
        // - 16) / 2 = 10. The numbers must follow setFixedSize() if the button changes size.
        m_ring->move((84 - 16) / 2, (36 - 16) / 2);
        m_ring->hide();
        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        hr->addWidget(m_save);
        column->addWidget(header);
        column->addWidget(dt::horizontalDivider(this));

        auto* fields = new QWidget;
        auto* fc = box::column(fields, QMargins(20, 16, 20, 20), 14);

        // Returns both the wrapping box and the field. The caller needs the box to place it in the
        // column and to append a hint line under the field, and the field for its object name and
        // for later validation.
        const auto field = [&](const QString& label, bool required, TextEditingController* text, const QString& hint,
                               int lines, std::optional<QString>* error) {
            auto* box = new QWidget(fields);
            auto* bc = box::column(box, QMargins(0, 0, 0, 0), 6);
            bc->addWidget(new DrawerFieldLabel(label, required, box));
            DrawerTextField::Options o;
            o.controller = text;
            o.hint = hint;
            o.maxLines = lines;
            if (lines > 1)
                o.keyboardType = TextInputType::multiline;
            // The validator ignores the text it is given and reports whatever save() last stored
            // in the error. The lambda keeps the pointer, so it must point at a member of the form
            // and not at a local. Title and description pass nullptr and get no validator.
            if (error)
                o.validator = [error](const QString&) { return *error; };
            auto* f = new DrawerTextField(o, box);
            bc->addWidget(f);
            return std::pair { box, f };
        };
        auto [titleBox, titleField] = field(QStringLiteral("Title"), true, &m_title, {}, 1, nullptr);
        titleField->setObjectName(QStringLiteral("academyTitleField"));
        fc->addWidget(titleBox);
        auto [descBox, descField] = field(QStringLiteral("Description"), true, &m_description, {}, 4, nullptr);
        descField->setObjectName(QStringLiteral("academyDescriptionField"));
        fc->addWidget(descBox);
        auto [linkBox, linkField] = field(QStringLiteral("Video Link"), true, &m_link, {}, 1, &m_linkError);
        m_linkField = linkField;
        linkField->setObjectName(QStringLiteral("academyLinkField"));
        linkBox->layout()->addWidget(
            hintLine(QStringLiteral("YouTube URL (e.g., https://www.youtube.com/watch?v=…) or video ID"), linkBox));
        fc->addWidget(linkBox);
        auto [durationBox, durationField] = field(
            QStringLiteral("Video Duration"), false, &m_duration, QStringLiteral("00:05:30"), 1, &m_durationError);
        m_durationField = durationField;
        durationField->setObjectName(QStringLiteral("academyDurationField"));
        durationBox->layout()->addWidget(
            hintLine(QStringLiteral("Format: HH:MM:SS (e.g., 00:05:30 for 5 minutes 30 seconds)"), durationBox));
        fc->addWidget(durationBox);
        m_featured = new FeaturedCheckbox(fields);
        fc->addWidget(m_featured);
        fc->addStretch(1);
        // The card shows through.
        QScrollArea* scroll = clearScrollOf(fields, this, ScrollSideways::AsNeeded);
        column->addWidget(scroll, 1);

        // An edit in one of the four fields re-evaluates the whole form, because "Save" depends on
        // three of them together and a shown error is out of date after an edit.
        for (TextEditingController* t : { &m_title, &m_description, &m_link, &m_duration })
            connect(t, &TextEditingController::textChanged, this, [this] { onChange(); });
        m_ctrl->isCreating.changes(m_lifetime, [this](bool) { showCreating(); });
        // Sets the starting state: the fields are empty, so "Save" begins disabled and the ring
        // hidden.
        showCreating();
    }

private:
    // Text made of spaces counts as empty. The duration is optional and not looked at, and the
    // link need only be present here; its form is checked in save(), so that a bad link gets a
    // message and not just a disabled button.
    bool canSave() const
    {
        return !m_title.text().trimmed().isEmpty() && !m_description.text().trimmed().isEmpty()
            && !m_link.text().trimmed().isEmpty();
    }

    // Clears both errors whichever field was edited. The stored errors go first, because the
    // validators read them and would otherwise still report the old message.
    void onChange()
    {
        m_linkError.reset();
        m_durationError.reset();
        m_linkField->resetValidation();
        m_durationField->resetValidation();
        showCreating();
    }

    // The one place that sets the button states, called after edits and when the creating flag
    // changes. While a request runs, "Close" and "Save" are both disabled and the ring stands in
    // for the label. A controller that is gone counts as not creating.
    void showCreating()
    {
        const bool creating = m_ctrl && m_ctrl->isCreating.peek();
        m_close->setEnabled(!creating);
        m_save->setEnabled(!creating && canSave());
        m_save->setText(creating ? QString() : QStringLiteral("Save"));
        m_ring->setVisible(creating);
    }

    // The route is looked up from the form's place in the widget tree. Outside an overlay route
    // nothing happens.
    void closeDrawer()
    {
        if (auto* route = DtOverlayRoute::of(this))
            route->close();
    }

    // Checks in order and stops at the first failure, so a bad link is reported before the
    // duration is looked at. The guard repeats the button's conditions, so a call during a running
    // request or with a required field blank sends nothing.
    void save()
    {
        if (!m_ctrl || m_ctrl->isCreating.peek() || !canSave())
            return;
        const QString title = m_title.text().trimmed();
        const QString description = m_description.text().trimmed();
        const QString link = m_link.text().trimmed();
        const QString duration = m_duration.text().trimmed();
        // The extracted id is what gets sent, not the link as typed. An empty result means no id
        // was found in it.
        const QString id = AcademyController::extractYouTubeId(link);
        if (id.isEmpty()) {
            // The message has to be stored before validate() runs, since the validator only hands
            // back what is stored.
            m_linkError = QStringLiteral("Enter a valid YouTube URL or 11-char ID");
            m_linkField->validate();
            return;
        }
        // An empty duration passes and is sent as an empty string; a non-empty one must satisfy
        // isDuration().
        if (!duration.isEmpty() && !AcademyVideo::isDuration(duration)) {
            m_durationError = QStringLiteral("Use HH:MM:SS, e.g. 00:05:30");
            m_durationField->validate();
            return;
        }
        // The answer comes later, when the form or the controller may already be gone, so the
        // continuation holds guarded pointers and tests them before use.
        QPointer<AddVideoForm> self(this);
        QPointer<AcademyController> ctrl(m_ctrl);
        m_lifetime.then(m_ctrl->createVideo(title, description, duration, m_featured->box->isChecked(), id),
            [self, ctrl](bool added) {
                if (!self)
                    return;
                if (added) {
                    customSnackBar(QStringLiteral("Video added successfully"), ToastType::success);
                    self->closeDrawer();
                    return;
                }
                // The controller's own reason is preferred. The fixed text is used when that
                // reason is empty or the controller no longer exists.
                const QString why = ctrl ? ctrl->error.peek() : QString();
                customSnackBar(why.isEmpty() ? QStringLiteral("Failed to add video") : why, ToastType::failed);
            });
    }

    // Not owned. It is shared with the page that opened the drawer, so it is tested before use
    // after construction.
    QPointer<AcademyController> m_ctrl;
    TextEditingController m_title;
    TextEditingController m_description;
    TextEditingController m_link;
    TextEditingController m_duration;
    // Without a value there is no error. save() fills this and m_durationError, the validators
    // read them and onChange() clears them.
    std::optional<QString> m_linkError;
    std::optional<QString> m_durationError;
    DrawerTextField* m_linkField = nullptr;
    DrawerTextField* m_durationField = nullptr;
    FeaturedCheckbox* m_featured = nullptr;
    CustomTextButton* m_close = nullptr;
    QPushButton* m_save = nullptr;
    CircularProgress* m_ring = nullptr;
    // Declared last, so it is destroyed first, while the text controllers and errors that its
    // callbacks use still exist.
    core::Lifetime m_lifetime { this };
};

} // namespace

// A null controller is turned away before a form is built, because the form's constructor uses the
// pointer without a test.
DtOverlayRoute* showAddAcademyVideoDrawer(AcademyController* controller)
{
    if (!controller)
        return nullptr;
    DtSlideInPanel::Options o;
    o.width = 460;
    o.barrierLabel = QStringLiteral("Add Video");
    o.slide = DtSlideInPanel::Slide::AreaWidth;
    return DtSlideInPanel::open(new AddVideoForm(controller), o);
}
