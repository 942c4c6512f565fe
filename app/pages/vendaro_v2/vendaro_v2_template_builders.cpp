// The pages that make outreach templates: AI Generate with its list of
// candidates, and the custom builder with merge tags, AI blocks, the
// preview sheet and the save.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vendaro_builders {

namespace rules = vendaro_v2_rules;
namespace parts = vendaro_v2_parts;

AppTextField* builderField(const QString& name, const QString& hint, QWidget* parent, int minLines = 1,
    int maxLines = 1, TextInputType type = TextInputType::text)
{
    AppTextField::Options o;
    o.hintText = hint;
    o.borderRadius = 8;
    o.keyboardType = type;
    if (maxLines != 1) {
        o.keyboardType = TextInputType::multiline;
        o.textInputAction = TextInputAction::newline;
        o.minLines = minLines;
        o.maxLines = maxLines;
    }
    auto* f = new AppTextField(o, parent);
    f->setObjectName(name);
    return f;
}

QLabel* heading(const QString& title, const QString& grey, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<span style='font-weight:700;color:%1'>%3</span> "
                              "<span style='color:%2'>%4</span>")
                   .arg(tokens::css(tokens::kTextOnSurface), tokens::css(tokens::kSecondaryGrey))
                   .arg(title.toHtmlEscaped(), grey.toHtmlEscaped()));
    l->setFont(dt::font(14, 600));
    return l;
}

// ---- AI Generate

class AiGenerateScreen : public parts::Page {
public:
    AiGenerateScreen()
        : parts::Page(QStringLiteral("VendaroV2AiGenerateScreen"))
        , m_c(core::find<VendaroV2Controller>())
    {
        m_frame = parts::pageFrame(this, QStringLiteral("AI Generate"));
        QWidget* body = m_frame.column->parentWidget();
        const QStringList labels = rules::generateFieldLabels();
        const QStringList hints { QStringLiteral("Northwind Labs"), QStringLiteral("outbound infra automation"),
            QStringLiteral("B2B SaaS / DevTools"), QStringLiteral("CTO, VP Engineering"),
            QStringLiteral("Jordan Avery"), QStringLiteral("+1 415 555 0134"), QStringLiteral("northwindlabs.io"),
            QStringLiteral("rising egress cost"), QStringLiteral("Tone, length, anything to emphasize…") };
        for (int i = 0; i < labels.size(); ++i) {
            const bool last = i == labels.size() - 1;
            const TextInputType type = i == 5 ? TextInputType::phone
                : i == 6                      ? TextInputType::url
                                              : TextInputType::text;
            auto* f = builderField(
                QStringLiteral("generateField%1").arg(i), hints.at(i), body, last ? 4 : 1, last ? 5 : 1, type);
            m_fields.append(f);
            m_frame.column->addWidget(parts::field(labels.at(i), f, {}, body));
        }
        for (int i = 0; i + 1 < m_fields.size(); ++i)
            if (QLineEdit* line = m_fields.at(i)->lineEdit()) {
                AppTextField* next = m_fields.at(i + 1);
                connect(line, &QLineEdit::returnPressed, this, [next] { next->editor()->setFocus(); });
            }
        m_frame.column->addStretch(1);
        auto [bar, h] = dtCardBox<QHBoxLayout>(
            DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 0, 1 }, this, { 24, 12, 24, 12 });
        PrimaryButton::Options o;
        o.label = QStringLiteral("Generate templates");
        o.onPressed = [this] { generate(); };
        o.spinnerColor = Qt::white;
        o.leading = [](QWidget* p) { return new MaterialIcon(QStringLiteral("bolt"), 18, Qt::white, p); };
        m_button = new PrimaryButton(o, bar);
        m_button->setObjectName(QStringLiteral("generateButton"));
        h->addWidget(m_button);
        m_frame.outer->addWidget(bar);
    }

private:
    void generate()
    {
        if (m_generating || !m_c)
            return;
        QStringList values;
        for (AppTextField* f : m_fields)
            values.append(f->text());
        if (values.value(0).trimmed().isEmpty() || values.value(1).trimmed().isEmpty()) {
            customSnackBar(QStringLiteral("Company and service / product are required"), ToastType::warning);
            return;
        }
        m_generating = true;
        m_button->setLoading(true);
        const auto alive = m_lifetime.guard();
        QCoro::connect(m_c->generateTemplates(rules::generateRequest(values)), this,
            [this, alive](std::optional<QList<VendaroV2GeneratedTemplate>> list) {
                if (!alive)
                    return;
                m_generating = false;
                m_button->setLoading(false);
                if (!list) {
                    customSnackBar(QStringLiteral("Failed to generate templates"), ToastType::failed);
                    return;
                }
                if (list->isEmpty()) {
                    customSnackBar(QStringLiteral("No templates were generated"), ToastType::warning);
                    return;
                }
                parts::pushPage(createVendaroV2GeneratedTemplatesScreen(*list, this),
                    QStringLiteral("VendaroV2GeneratedTemplatesScreen"));
            });
    }

    QPointer<VendaroV2Controller> m_c;
    parts::PageFrame m_frame;
    QList<AppTextField*> m_fields;
    PrimaryButton* m_button = nullptr;
    bool m_generating = false;
    core::Lifetime m_lifetime { this };
};

// ---- Generated templates

class GeneratedTemplatesScreen : public parts::Page {
public:
    GeneratedTemplatesScreen(QList<VendaroV2GeneratedTemplate> candidates, QWidget* generatePage)
        : parts::Page(QStringLiteral("VendaroV2GeneratedTemplatesScreen"))
        , m_c(core::find<VendaroV2Controller>())
        , m_candidates(std::move(candidates))
        , m_generatePage(generatePage)
    {
        m_frame = parts::pageFrame(this, QStringLiteral("Generated Templates"), [this] { onBack(); });
        m_frame.column->setSpacing(12);
        rebuild();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The back key (Escape) leaves the list as the bar's back does.
        if (event->key() == Qt::Key_Escape) {
            onBack();
            return;
        }
        parts::Page::keyPressEvent(event);
    }

private:
    void rebuild()
    {
        auto* col = m_frame.column;
        QWidget* body = col->parentWidget();
        email_ui::clear(col);
        for (const VendaroV2GeneratedTemplate& t : m_candidates)
            col->addWidget(card(t, body));
        col->addStretch(1);
    }

    QWidget* card(const VendaroV2GeneratedTemplate& t, QWidget* parent)
    {
        auto [card, col] = vendaro_ui::cardColumn(
            parent, 12, QStringLiteral("generatedCard:") + QString::number(t.id), { 16, 12, 16, 14 }, 8);
        auto* top = new QHBoxLayout;
        top->addWidget(email_ui::pill(t.name, tokens::color(tokens::kBrandBlue), card));
        top->addStretch(1);
        if (m_added.contains(t.id)) {
            auto* added = parts::badge(
                QStringLiteral("Added"), tokens::color(tokens::kSuccessGreen), card, QStringLiteral("check"), 1.0, 0);
            // The label is the solid green on its light ground.
            added->setObjectName(QStringLiteral("generatedAdded"));
            DtCardLook look;
            look.fill = tokens::color(tokens::kApprovedTint);
            look.radius = 10;
            static_cast<DtPaintedCard*>(added)->setLook(look);
            top->addWidget(added);
        } else {
            PrimaryButton::Options o;
            o.label = QStringLiteral("Add");
            o.width = 88;
            o.height = 32;
            o.loading = m_adding.contains(t.id);
            o.spinnerColor = Qt::white;
            o.leading = [](QWidget* p) { return new MaterialIcon(QStringLiteral("add"), 16, Qt::white, p); };
            const VendaroV2GeneratedTemplate copy = t;
            o.onPressed = [this, copy] { add(copy); };
            auto* button = new PrimaryButton(o, card);
            button->setObjectName(QStringLiteral("generatedAdd"));
            top->addWidget(button);
        }
        col->addLayout(top);
        QLabel* caption = email_ui::text(QStringLiteral("SUBJECT"), 12, 600, tokens::kSecondaryGrey, card);
        QFont f = caption->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        caption->setFont(f);
        col->addWidget(caption);
        QLabel* subject = email_ui::text(t.subject, 14, 700, tokens::kTextOnSurface, card);
        subject->setWordWrap(true);
        col->addWidget(subject);
        auto* line
            = new DtPaintedCard(DtCardLook { tokens::color(tokens::kDividerLight), Qt::transparent, 0, 0 }, card);
        line->setFixedHeight(1);
        col->addWidget(line);
        QLabel* body = email_ui::text(t.body, 13, 400, tokens::kSecondaryGrey, card);
        body->setWordWrap(true);
        col->addWidget(body);
        return card;
    }

    void add(const VendaroV2GeneratedTemplate& t)
    {
        if (m_adding.contains(t.id) || m_added.contains(t.id) || !m_c)
            return;
        m_adding.insert(t.id);
        rebuild();
        const auto alive = m_lifetime.guard();
        const qint64 id = t.id;
        QCoro::connect(m_c->saveGeneratedTemplate(t), this, [this, alive, id](bool ok) {
            if (!alive)
                return;
            m_adding.remove(id);
            if (ok) {
                m_added.insert(id);
                customSnackBar(QStringLiteral("Template added"));
            } else {
                customSnackBar(QStringLiteral("Failed to add template"), ToastType::failed);
            }
            rebuild();
        });
    }

    void onBack()
    {
        const bool closeBoth = !m_added.isEmpty();
        QPointer<QWidget> below(m_generatePage);
        if (!parts::closePage(this))
            return;
        if (closeBoth && below)
            parts::closePage(below);
    }

    QPointer<VendaroV2Controller> m_c;
    QList<VendaroV2GeneratedTemplate> m_candidates;
    QPointer<QWidget> m_generatePage;
    QSet<qint64> m_added;
    QSet<qint64> m_adding;
    parts::PageFrame m_frame;
    core::Lifetime m_lifetime { this };
};

// ---- Custom builder

struct AiBlock {
    QWidget* card = nullptr;
    AppTextField* key = nullptr;
    AppTextField* prompt = nullptr;
};

class PreviewSheet : public QWidget {
public:
    PreviewSheet(const QString& subject, const QString& body)
    {
        setObjectName(QStringLiteral("templatePreviewSheet"));
        auto* col = box::column(this, QMargins(20, 10, 20, 16), 10);
        auto* handle
            = new DtPaintedCard(DtCardLook { tokens::color(tokens::kDrawerHandle), Qt::transparent, 2, 0 }, this);
        handle->setFixedSize(40, 4);
        col->addWidget(handle, 0, Qt::AlignHCenter);
        auto* head = new QHBoxLayout;
        head->addWidget(email_ui::text(QStringLiteral("Preview"), 17, 700, tokens::kTextOnSurface, this));
        head->addStretch(1);
        auto* close = new DtIconButton(QStringLiteral("close"), 18, tokens::color(tokens::kSecondaryGrey), [this] {
            if (auto* sheet = BottomSheetFrame::enclosing(this))
                sheet->dismiss();
        });
        close->setParent(this);
        close->setObjectName(QStringLiteral("previewClose"));
        head->addWidget(close);
        col->addLayout(head);
        auto* scrollHolder = new QWidget(this);
        auto* sh = box::column(scrollHolder, QMargins(0, 0, 0, 0));
        QScrollArea* area = nullptr;
        QVBoxLayout* inner = email_ui::scrollColumn(scrollHolder, &area, QStringLiteral("previewScroll"));
        inner->setContentsMargins(0, 4, 0, 4);
        sh->addWidget(area);
        QWidget* innerBody = inner->parentWidget();
        if (!subject.isEmpty()) {
            inner->addWidget(email_ui::text(QStringLiteral("Subject"), 13, 600, tokens::kSecondaryGrey, innerBody));
            inner->addWidget(box(subject, QStringLiteral("previewSubject"), innerBody));
        }
        inner->addWidget(email_ui::text(QStringLiteral("Email Body"), 13, 600, tokens::kSecondaryGrey, innerBody));
        inner->addWidget(box(body, QStringLiteral("previewBody"), innerBody));
        inner->addStretch(1);
        col->addWidget(scrollHolder, 1);
        PrimaryButton::Options o;
        o.label = QStringLiteral("Close");
        o.backgroundColor = tokens::color(tokens::kQuietFill);
        o.labelColor = tokens::color(tokens::kTextStandard);
        o.onPressed = [this] {
            if (auto* sheet = BottomSheetFrame::enclosing(this))
                sheet->dismiss();
        };
        auto* closeButton = new PrimaryButton(o, this);
        closeButton->setObjectName(QStringLiteral("previewCloseButton"));
        col->addWidget(closeButton);
    }

private:
    static QWidget* box(const QString& text, const QString& name, QWidget* parent)
    {
        auto [card, h] = vendaro_ui::cardColumn(parent, 8, QString(), { 12, 10, 12, 10 });
        QLabel* l = email_ui::text(text, 14, 400, tokens::kTextOnSurface, card);
        l->setObjectName(name);
        l->setWordWrap(true);
        h->addWidget(l);
        return card;
    }
};

class CustomBuilderScreen : public parts::Page {
public:
    CustomBuilderScreen()
        : parts::Page(QStringLiteral("VendaroV2CustomBuilderScreen"))
        , m_c(core::find<VendaroV2Controller>())
    {
        m_frame = parts::pageFrame(this, QStringLiteral("Custom Builder"));
        QWidget* body = m_frame.column->parentWidget();
        auto* col = m_frame.column;

        auto* tags = email_ui::card(body, 12);
        tags->setObjectName(QStringLiteral("mergeTags"));
        auto* tc = box::column(tags, QMargins(16, 12, 16, 12), 8);
        tc->addWidget(heading(QStringLiteral("Merge tags"), QStringLiteral("· click to insert at cursor"), tags));
        const QList<QPair<QString, QStringList>> groups {
            { QStringLiteral("RECIPIENT"),
                { QStringLiteral("{{first_name}}"), QStringLiteral("{{company_name}}"), QStringLiteral("{{role}}"),
                    QStringLiteral("{{website}}") } },
            { QStringLiteral("SENDER"),
                { QStringLiteral("{{sender_name}}"), QStringLiteral("{{sender_title}}"),
                    QStringLiteral("{{sender_company}}") } },
        };
        for (const auto& [caption, list] : groups) {
            auto* row = new QHBoxLayout;
            auto* c = email_ui::text(caption, 11, 600, tokens::kSecondaryGrey, tags);
            c->setFixedWidth(80);
            row->addWidget(c, 0, Qt::AlignTop);
            auto* wrap = new QWidget(tags);
            auto* flow = new FlowLayout(wrap, 6);
            for (const QString& tag : list) {
                auto* chip = new email_ui::Clickable([this, tag] { insertTag(tag); }, wrap);
                chip->setObjectName(QStringLiteral("mergeTag:") + tag);
                DtCardLook look;
                look.fill = tokens::color(tokens::kQuietFill);
                look.border = tokens::color(tokens::kBorderGrey);
                look.radius = 12;
                chip->setLook(look);
                auto* ch = box::row(chip, QMargins(10, 3, 10, 3));
                QLabel* t = email_ui::text(tag, 12, 500, tokens::kTextStandard, chip);
                QFont mono(QStringLiteral("monospace"));
                mono.setStyleHint(QFont::Monospace);
                mono.setPixelSize(12);
                t->setFont(mono);
                ch->addWidget(t);
                flow->addWidget(chip);
            }
            row->addWidget(wrap, 1);
            tc->addLayout(row);
        }
        col->addWidget(tags);

        m_name = builderField(QStringLiteral("builderName"), QStringLiteral("e.g. Infra cost — cold intro"), body);
        col->addWidget(parts::field(QStringLiteral("Template name"), m_name, {}, body));
        m_subject = builderField(
            QStringLiteral("builderSubject"), QStringLiteral("Cutting {{company_name}}'s infra spend"), body);
        col->addWidget(parts::field(QStringLiteral("Subject line"), m_subject, {}, body));
        m_body = builderField(QStringLiteral("builderBody"), QStringLiteral("Hi {{first_name}}, …"), body, 4, 8);
        col->addWidget(parts::field(QStringLiteral("Email body"), m_body, {}, body));
        m_subject->editor()->installEventFilter(this);
        m_body->editor()->installEventFilter(this);

        col->addWidget(heading(QStringLiteral("AI personalization blocks"), QStringLiteral("· optional"), body));
        m_blocksColumn = new QVBoxLayout;
        m_blocksColumn->setSpacing(10);
        col->addLayout(m_blocksColumn);
        auto* addBlock = new DtSecondaryButton(
            QStringLiteral("add"), QStringLiteral("Add AI block"), [this] { addAiBlock(); }, 36, body);
        addBlock->setObjectName(QStringLiteral("addAiBlock"));
        col->addWidget(addBlock, 0, Qt::AlignLeft);
        col->addWidget(
            parts::note(QStringLiteral("Each AI block has its own prompt — put its {{key}} in the subject/body. "
                                       "Use Preview to test before saving."),
                body));

        col->addWidget(heading(QStringLiteral("Test / Preview"), QStringLiteral("· generate sample text"), body));
        auto* previewRow = new QHBoxLayout;
        previewRow->setSpacing(10);
        m_sample = builderField(QStringLiteral("builderSample"),
            QStringLiteral("Sample website (e.g. acme.com) or a short description"), body);
        previewRow->addWidget(m_sample, 1);
        PrimaryButton::Options p;
        p.label = QStringLiteral("Preview");
        p.width = 120;
        p.spinnerColor = Qt::white;
        p.onPressed = [this] { preview(); };
        m_previewButton = new PrimaryButton(p, body);
        m_previewButton->setObjectName(QStringLiteral("previewButton"));
        previewRow->addWidget(m_previewButton);
        col->addLayout(previewRow);
        col->addStretch(1);

        m_footer = parts::footer(
            QStringLiteral("Cancel"), [this] { parts::closePage(this); }, QStringLiteral("Save template"),
            [this] { save(); }, this);
        m_frame.outer->addWidget(m_footer.bar);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (watched == m_subject->editor())
                m_target = m_subject;
            else if (watched == m_body->editor())
                m_target = m_body;
            if (watched == m_subject->editor() || watched == m_body->editor())
                m_focusedOnce.insert(watched);
        }
        return parts::Page::eventFilter(watched, event);
    }

private:
    void insertInto(AppTextField* field, const QString& text)
    {
        QWidget* editor = field->editor();
        const bool hasSelection = m_focusedOnce.contains(editor);
        if (QLineEdit* line = field->lineEdit()) {
            if (hasSelection) {
                line->insert(text);
            } else {
                line->setText(line->text() + text);
                line->setCursorPosition(int(line->text().size()));
            }
            // Typed text: the field's controller follows through its edit signal.
            Q_EMIT line->textEdited(line->text());
        } else if (QPlainTextEdit* edit = field->textEdit()) {
            QTextCursor cursor = edit->textCursor();
            if (!hasSelection)
                cursor.movePosition(QTextCursor::End);
            cursor.insertText(text);
            edit->setTextCursor(cursor);
        }
        editor->setFocus(Qt::OtherFocusReason);
    }

    void insertTag(const QString& tag) { insertInto(m_target ? m_target.data() : m_body, tag); }

    void addAiBlock()
    {
        QWidget* body = m_frame.column->parentWidget();
        AiBlock b;
        b.card = email_ui::card(body, 10);
        b.card->setObjectName(QStringLiteral("aiBlock"));
        auto* col = box::column(b.card, QMargins(12, 10, 12, 12), 8);
        auto* row = new QHBoxLayout;
        b.key = builderField(QStringLiteral("aiBlockKey"), QStringLiteral("key (e.g. opener)"), b.card);
        row->addWidget(b.key, 1);
        QPointer<AppTextField> key(b.key);
        auto* insert = new DtIconButton(
            QStringLiteral("arrow_upward"), 18, tokens::color(tokens::kBrandBlue),
            [this, key] {
                if (key)
                    insertAiKey(key->text());
            },
            b.card);
        insert->setObjectName(QStringLiteral("aiBlockInsert"));
        row->addWidget(insert);
        QPointer<QWidget> card(b.card);
        auto* remove = new DtIconButton(
            QStringLiteral("delete"), 18, tokens::color(tokens::kDangerRed), [this, card] { removeAiBlock(card); },
            b.card);
        remove->setObjectName(QStringLiteral("aiBlockRemove"));
        row->addWidget(remove);
        col->addLayout(row);
        b.prompt
            = builderField(QStringLiteral("aiBlockPrompt"), QStringLiteral("Prompt for this block…"), b.card, 2, 3);
        col->addWidget(b.prompt);
        m_blocks.append(b);
        m_blocksColumn->addWidget(b.card);
    }

    void removeAiBlock(const QPointer<QWidget>& card)
    {
        for (qsizetype i = 0; i < m_blocks.size(); ++i)
            if (m_blocks.at(i).card == card) {
                QWidget* w = m_blocks.takeAt(i).card;
                w->hide();
                w->deleteLater();
                return;
            }
    }

    void insertAiKey(const QString& rawKey)
    {
        const QString key = rawKey.trimmed();
        if (key.isEmpty()) {
            customSnackBar(QStringLiteral("Enter a key first"), ToastType::warning);
            return;
        }
        insertInto(m_body, QStringLiteral("{{") + key + QStringLiteral("}}"));
    }

    json::Object blocksMap() const
    {
        QList<QPair<QString, QString>> pairs;
        for (const AiBlock& b : m_blocks)
            pairs.append(qMakePair(b.key->text(), b.prompt->text()));
        return rules::aiBlocksMap(pairs);
    }

    void preview()
    {
        if (m_previewing || !m_c)
            return;
        const QString subject = m_subject->text();
        const QString body = m_body->text();
        if (subject.trimmed().isEmpty() && body.trimmed().isEmpty()) {
            customSnackBar(QStringLiteral("Add a subject or body to preview"), ToastType::warning);
            return;
        }
        m_previewing = true;
        m_previewButton->setLoading(true);
        const auto alive = m_lifetime.guard();
        QCoro::connect(m_c->aiPreviewTemplate(rules::previewRequest(m_sample->text(), blocksMap(), subject, body)),
            this, [this, alive, subject, body](std::optional<json::Object> reply) {
                if (!alive)
                    return;
                m_previewing = false;
                m_previewButton->setLoading(false);
                if (!reply) {
                    customSnackBar(QStringLiteral("Failed to generate preview"), ToastType::failed);
                    return;
                }
                BottomSheetOptions o;
                o.height = int(window()->height() * 0.88);
                BottomSheetFrame::open(new PreviewSheet(rules::previewText(*reply, "preview_subject", subject),
                                           rules::previewText(*reply, "preview_body", body)),
                    o);
            });
    }

    void save()
    {
        if (m_saving || !m_c)
            return;
        const QString name = m_name->text();
        const QString subject = m_subject->text();
        const QString body = m_body->text();
        if (name.trimmed().isEmpty() || subject.trimmed().isEmpty() || body.trimmed().isEmpty()) {
            customSnackBar(QStringLiteral("Name, subject and body are required"), ToastType::warning);
            return;
        }
        m_saving = true;
        m_footer.primary->setLoading(true);
        const auto alive = m_lifetime.guard();
        QCoro::connect(
            m_c->createTemplate(body, name.trimmed(), subject.trimmed(), blocksMap()), this, [this, alive](bool ok) {
                if (!alive)
                    return;
                m_saving = false;
                m_footer.primary->setLoading(false);
                if (!ok) {
                    customSnackBar(QStringLiteral("Failed to save template"), ToastType::failed);
                    return;
                }
                parts::closePage(this);
                customSnackBar(QStringLiteral("Template saved"));
            });
    }

    QPointer<VendaroV2Controller> m_c;
    parts::PageFrame m_frame;
    parts::Footer m_footer;
    AppTextField* m_name = nullptr;
    AppTextField* m_subject = nullptr;
    AppTextField* m_body = nullptr;
    AppTextField* m_sample = nullptr;
    QPointer<AppTextField> m_target;
    QSet<QObject*> m_focusedOnce;
    QVBoxLayout* m_blocksColumn = nullptr;
    QList<AiBlock> m_blocks;
    PrimaryButton* m_previewButton = nullptr;
    bool m_previewing = false;
    bool m_saving = false;
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_builders

QWidget* createVendaroV2AiGenerateScreen()
{
    return new vendaro_builders::AiGenerateScreen();
}

QWidget* createVendaroV2GeneratedTemplatesScreen(QList<VendaroV2GeneratedTemplate> candidates, QWidget* generatePage)
{
    return new vendaro_builders::GeneratedTemplatesScreen(std::move(candidates), generatePage);
}

QWidget* createVendaroV2CustomBuilderScreen()
{
    return new vendaro_builders::CustomBuilderScreen();
}
