/*
 * Builds the desktop page on which a contacts file is picked, and shows whether the later import
 * steps can be reached. A click on the drop zone starts the controller's pick and parse; the
 * results come back through three observed controller fields, each of which triggers the same full
 * refresh. That refresh derives the zone's text, the look of steps 2 to 4 and the Continue action
 * from the controller's current values, so the page keeps no import state of its own. The zone,
 * steps and button must exist before the first refresh, which uses them unchecked.
 */
#include "pages/bulk_import/desktop/file_import_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/bulk_import_controller.h"
#include "core/lifetime.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "pages/bulk_import/desktop/map_assign_preview_desktop.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A step heading whose numbered circle is painted by hand; the label and the optional trailing
// widget are laid out beside it.
class StepRow : public QWidget {
public:
    StepRow(int number, const QString& label, QWidget* trailing, QWidget* parent)
        : QWidget(parent)
        , m_number(number)
    {
        auto* row = box::row(this, { 0, 0, 0, 0 }, 10);
        // The circle is not a layout item, so this gap is what keeps the label from being drawn
        // over it.
        row->addSpacing(24);
        m_label = dt::label(label, 14, 600, tokens::kTextOnSurface, this);
        row->addWidget(m_label, 1);
        if (trailing)
            row->addWidget(trailing);
        // Leaves room for the 23 px circle even when the text alone would make the row shorter.
        setMinimumHeight(32);
    }
    // The label takes its colour here, but the circle reads the flag only while painting, hence
    // the explicit update.
    void setActive(bool active)
    {
        m_active = active;
        dt::setLabelStyle(m_label, 14, 600, tokens::color(active ? tokens::kTextOnSurface : tokens::kSecondaryGrey));
        update();
    }
    bool active() const { return m_active; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Centred on the row's height: a 32 px row puts the top at 16 - 12 = 4 and the bottom at
        // 27. The half pixel on the left keeps the outline from being cut at the widget's edge.
        const QRectF circle(0.5, height() / 2.0 - 12, 23, 23);
        p.setBrush(Qt::white);
        p.setPen(QPen(tokens::color(m_active ? tokens::kBrandBlue : tokens::kSlateBorder), 1.5));
        p.drawEllipse(circle);
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(tokens::color(m_active ? tokens::kBrandBlue : tokens::kSecondaryGrey));
        p.drawText(circle, Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    bool m_active = true;
    QLabel* m_label = nullptr;
};

// The clickable file area. It has two looks, switched by present(): a busy bar with a parsing
// text, or the disc, the file name or prompt, and the format and size notes.
class DropZone : public QWidget {
public:
    DropZone(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("fileDropZone"));
        setFixedHeight(220);
        setCursor(Qt::PointingHandCursor);
        auto* border = new DottedBorder(this);
        // The border covers the whole zone, so pointer events have to pass through it to the zone
        // below.
        border->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_border = border;
        auto* column = box::column(this, { 16, 16, 16, 16 }, 8);
        column->addStretch(1);
        m_spinner = new QProgressBar(this);
        // An equal minimum and maximum of 0 puts QProgressBar in its busy mode, as no percentage
        // is known.
        m_spinner->setRange(0, 0);
        m_spinner->setTextVisible(false);
        m_spinner->setFixedSize(120, 6);
        column->addWidget(m_spinner, 0, Qt::AlignHCenter);
        // An empty placeholder that only reserves space in the column; the zone paints the circle
        // and icon at its geometry.
        m_disc = new QWidget(this);
        m_disc->setFixedSize(46, 46);
        column->addWidget(m_disc, 0, Qt::AlignHCenter);
        m_text = dt::label({}, 14, 600, tokens::kTextOnSurface, this);
        m_text->setObjectName(QStringLiteral("dropZoneText"));
        m_text->setAlignment(Qt::AlignCenter);
        column->addWidget(m_text);
        m_formats = dt::label(QStringLiteral("Accepted formats: .csv / .xlsx"), 12, 400, tokens::kSecondaryGrey, this);
        m_formats->setAlignment(Qt::AlignCenter);
        column->addWidget(m_formats);
        m_note = new DtPaintedLabel(QStringLiteral("Maximum file upload size: 10 MB."),
            { tokens::color(tokens::kErrorTint), Qt::transparent, 6 }, QMargins(10, 4, 10, 4), this);
        dt::setLabelStyle(m_note, 11, 500, tokens::color(tokens::kDangerRed));
        column->addWidget(m_note, 0, Qt::AlignHCenter);
        column->addStretch(1);
    }
    // Parsing wins over the file name, which shows only once the flag is off; without a name the
    // prompt appears. The flag is also kept to block clicks meanwhile.
    void present(const std::optional<QString>& fileName, bool parsing)
    {
        m_parsing = parsing;
        m_spinner->setVisible(parsing);
        m_disc->setVisible(!parsing);
        m_formats->setVisible(!parsing);
        m_note->setVisible(!parsing);
        m_text->setText(parsing ? QStringLiteral("Parsing your file…")
                                : fileName.value_or(QStringLiteral("Select your file or drag and drop it here")));
        update();
    }
    QLabel* text() const { return m_text; }

protected:
    // The border is in no layout, so it has to be fitted to the zone by hand at each resize.
    void resizeEvent(QResizeEvent*) override { m_border->setGeometry(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), tokens::color(m_pressed ? tokens::kSelectionBand : tokens::kSurfaceMuted));
        // Hidden during parsing, the placeholder then suppresses the painted disc too. Its
        // geometry is already in the zone's coordinates, and the 11 px inset leaves a 24 px icon
        // inside the 46 px disc.
        if (m_disc->isVisible()) {
            const QRectF disc = QRectF(m_disc->geometry());
            p.setPen(Qt::NoPen);
            p.setBrush(tokens::color(tokens::kAvatarFill));
            p.drawEllipse(disc);
            icons::paint(
                p, disc.adjusted(11, 11, -11, -11), QStringLiteral("upload"), tokens::color(tokens::kBrandBlue));
        }
    }
    void mousePressEvent(QMouseEvent*) override
    {
        m_pressed = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_pressed = false;
        update();
        // Acts on release, so dragging out of the zone before letting go cancels the click. A
        // click during parsing does nothing, which prevents a second pick from starting on top of
        // the first.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_parsing && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    QWidget* m_border = nullptr;
    QProgressBar* m_spinner = nullptr;
    QWidget* m_disc = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_formats = nullptr;
    QLabel* m_note = nullptr;
    bool m_parsing = false;
    bool m_pressed = false;
};

QWidget* rule(QWidget* parent)
{
    auto* line = new DtPaintedCard({ tokens::color(tokens::kDividerLight), Qt::transparent, 0 }, parent);
    line->setFixedHeight(1);
    return line;
}

} // namespace

DottedBorder::DottedBorder(QWidget* parent)
    : QWidget(parent)
{
}

// Start and end of each dash along an edge: 5 px drawn, 4 px left out, the last one cut at the
// length. A length of 20 gives (0, 5), (9, 14), (18, 20); zero or less gives none.
QList<QPair<int, int>> DottedBorder::dashes(int length)
{
    QList<QPair<int, int>> out;
    for (int x = 0; x < length; x += 9)
        out.append({ x, std::min(x + 5, length) });
    return out;
}

void DottedBorder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(tokens::color(tokens::kSlateBorder), 1));
    // The last visible pixel is at size - 1, so the right and bottom lines drawn there stay inside
    // the widget.
    const int w = width() - 1;
    const int h = height() - 1;
    for (const auto& [a, b] : dashes(w)) {
        p.drawLine(a, 0, b, 0);
        p.drawLine(a, h, b, h);
    }
    for (const auto& [a, b] : dashes(h)) {
        p.drawLine(0, a, 0, b);
        p.drawLine(w, a, w, b);
    }
}

struct FileImportDesktop::Private {
    // Turns null if the controller is destroyed, so it is tested before each use.
    QPointer<BulkImportController> c;
    DropZone* zone = nullptr;
    QList<StepRow*> steps;
    DtPrimaryButton* next = nullptr;
    // Bound to the page; the field subscriptions and the pick's continuation are all registered
    // through it.
    core::Lifetime lifetime;
    explicit Private(QObject* owner)
        : lifetime(owner)
    {
    }
};

FileImportDesktop::FileImportDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("fileImportDesktop"));
    d->c = import_desktop::ctrl();
    auto* column = box::column(this, { 32, 20, 32, 20 }, 4);
    column->addWidget(dt::label(QStringLiteral("Import Contacts From A File"), 20, 700, tokens::kTextOnSurface, this));
    column->addWidget(dt::label(QStringLiteral("You can upload a file with all your contacts and their details."), 13,
        400, tokens::kSecondaryGrey, this));
    column->addSpacing(12);
    auto* card = new DtPaintedCard({ Qt::white, tokens::color(tokens::kBorderGrey), 12 }, this);
    auto* body = box::column(card, { 24, 18, 24, 18 }, 10);
    auto* example = new CustomTextButton(
        QStringLiteral("Download example file (.csv)"),
        [card] { LinkLauncher::website(import_desktop::exampleSheetUrl(), card); }, card);
    example->setObjectName(QStringLiteral("downloadExampleButton"));
    // Kept out of the steps list, so refresh() never greys it: step 1 stays in its initial active
    // look.
    auto* first = new StepRow(1, QStringLiteral("Upload your file"), example, card);
    body->addWidget(first);
    auto* hint = dt::label(
        QStringLiteral("Choose a file that has your data for importing."), 12, 400, tokens::kSecondaryGrey, card);
    hint->setContentsMargins(34, 0, 0, 0);
    body->addWidget(hint);
    // The continuation is empty because the page learns of the outcome through the fields it
    // observes below.
    d->zone = new DropZone(
        [this] {
            if (d->c)
                d->lifetime.then(d->c->pickAndParseFile(), [] {});
        },
        card);
    auto* zoneRow = box::row(nullptr, { 34, 0, 0, 0 });
    zoneRow->addWidget(d->zone);
    body->addLayout(zoneRow);
    const char* labels[] = { "Mapping data", "Lead Assignment", "Data preview" };
    for (int n = 0; n < 3; ++n) {
        body->addWidget(rule(card));
        // Steps are numbered from 2, so step s sits at index s - 2 of the list; stepActive()
        // relies on this order.
        auto* step = new StepRow(n + 2, QString::fromLatin1(labels[n]), nullptr, card);
        d->steps.append(step);
        body->addWidget(step);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    d->next = new DtPrimaryButton({}, QStringLiteral("Continue"), {}, 40, card);
    d->next->setObjectName(QStringLiteral("fileImportContinueButton"));
    d->next->setMinimumWidth(140);
    bottom->addWidget(d->next);
    body->addLayout(bottom);
    column->addWidget(card);
    column->addStretch(1);
    if (d->c) {
        d->c->parsedRows.changes(d->lifetime, [this](const auto&) { refresh(); });
        d->c->isParsingFile.changes(d->lifetime, [this](bool) { refresh(); });
        d->c->pickedFileName.changes(d->lifetime, [this](const auto&) { refresh(); });
    }
    // Picks up what the controller already holds, such as a file parsed before this page was
    // opened, and sets the initial look when there is no controller.
    refresh();
}

// Defined here, where Private is a complete type, as its unique_ptr needs that to delete it.
FileImportDesktop::~FileImportDesktop() = default;

// Steps and Continue depend on the parsed rows alone, not on the parsing flag or the file name. A
// missing controller counts as no rows, no name and not parsing.
void FileImportDesktop::refresh()
{
    const bool rows = d->c && !d->c->parsedRows.peek().isEmpty();
    d->zone->present(d->c ? d->c->pickedFileName.peek() : std::nullopt, d->c && d->c->isParsingFile.peek());
    for (StepRow* step : std::as_const(d->steps))
        step->setActive(rows);
    // Without rows the button gets an empty action. The next page is created only on the click,
    // and the lambda captures nothing from this page.
    d->next->setAction(rows ? std::function<void()>([] {
        import_desktop::push(new MapAssignPreviewDesktop(ImportContactType::file), QStringLiteral("Map & Preview"));
    })
                            : std::function<void()>());
}

// Returned as a plain QWidget, since DropZone is local to this source file.
QWidget* FileImportDesktop::dropZone() const
{
    return d->zone;
}

QLabel* FileImportDesktop::dropZoneText() const
{
    return d->zone->text();
}

QAbstractButton* FileImportDesktop::continueButton() const
{
    return d->next;
}

// Takes the number shown in the circle, 2 to 4. Anything else, step 1 included, gives false, and
// the range test runs first so that at() never sees a bad index.
bool FileImportDesktop::stepActive(int step) const
{
    return step >= 2 && step <= 4 && d->steps.at(step - 2)->active();
}

void FileImportDesktop::paintEvent(QPaintEvent*)
{
    import_desktop::paintPageBackground(this);
}
