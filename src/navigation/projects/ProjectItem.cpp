/*
 * Draws and runs one project card: child widgets carry the badge, labels and buttons, while
 * paintEvent draws the background, cover, title and frame from cached members. SetProject fills
 * those members and has RefreshTexts and LoadCover derive the rest from the shared project. A
 * cover edit runs from Edit through the file picker to ChangeProjectProfile and SaveProfileIcon,
 * and ends in QuitEdit. The card can be refilled or destroyed while a picker or a confirmation is
 * open, so those callbacks hold a QPointer to it and remember which project was meant.
 */
#include "navigation/projects/ProjectItem.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProjectManager.h"
#include "navigation/projects/CardGlyph.h"
#include "navigation/projects/ProjectActions.h"
#include "navigation/projects/ProjectCardText.h"
#include "navigation/projects/ProjectCover.h"
#include "navigation/projects/ProjectLook.h"
#include "navigation/projects/ProjectTypeIcon.h"
#include "navigation/projects/ProjectsDisplay.h"
#include "platform/FilePicker.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LoadingManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

namespace {
constexpr int Pad = 14;
constexpr double Radius = 16;
constexpr int RoundButton = 38;

QString Text(const QString& key) { return GameManager::GetSafeTextForKey(key); }

void Toast(const Result& r)
{
    // A result without a key has nothing to tell the user, so callers may pass successes here as
    // well as failures.
    if (r.key.isEmpty())
        return;
    Utilities::ToastManager::Toast(Text(r.key), r.ok ? Utilities::ToastManager::ToastStyle::Classic
                                                     : Utilities::ToastManager::ToastStyle::Alert);
}

QPushButton* RoundGlyphButton(CardGlyph::Kind kind, const QString& name, const QString& tipKey, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(RoundButton, RoundButton);
    button->setIcon(CardGlyph::Icon(kind, ColorManager::Themed(ColorManager::ALTERNATIVE), 22));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(Text(tipKey));
    // The radius is half the fixed side, 38 / 2 = 19, which turns the square button into a circle.
    button->setStyleSheet(QStringLiteral("QPushButton { background: rgba(255,255,255,235); border: 1px solid %1;"
                                         " border-radius: %2px; }"
                                         "QPushButton:hover { background: white; border: 2px solid %3; }")
                              .arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::GREY).lighter(150)))
                              .arg(RoundButton / 2)
                              .arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    return button;
}

QLabel* CardLabel(const QString& name, int size, ColorManager::ColorType color, FontManager::FontType font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(FontManager::Themed(font, size));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ProjectLook::Rgba(ColorManager::Themed(color))));
    // Mouse events pass through to the card, so a click on the text opens the project like a click
    // beside it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The name on at most two lines, cut with an ellipsis when even that is too short. Names may
// hold long unbroken words, so lines break anywhere.
QString FitTwoLines(const QString& name, const QFont& font, const QRectF& box)
{
    const QFontMetricsF fm(font);
    const int flags = Qt::TextWrapAnywhere;
    // Keep `kept` characters of the name and an ellipsis, fewer until the whole fits.
    QString shown = name;
    // boundingRect wraps at the box's width but reports the full height needed, so a height above
    // the box's means too many lines; the 0.5 absorbs rounding. The first test measures the whole
    // name, so a name that fits comes back unchanged. An empty or one-character name skips the
    // loop.
    for (qsizetype kept = name.size() - 1; kept > 0 && fm.boundingRect(box, flags, shown).height() > box.height() + 0.5; --kept) {
        QString head = name.left(kept);
        // A character outside the basic plane takes two QChars, and a cut between them would leave
        // half of one before the ellipsis.
        if (head.back().isHighSurrogate())
            head.chop(1);
        shown = head.trimmed() + QChar(0x2026);
    }
    return shown;
}
} // namespace

ProjectItem::ProjectItem(ProjectsDisplay* display, QWidget* parent) : QWidget(parent), display_(display)
{
    // The size is fixed, so every child can be placed by plain coordinates and no layout is needed
    // on the card itself.
    setFixedSize(CardWidth, CardHeight);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);

    typeIcon_ = new ProjectTypeIcon(this);
    typeIcon_->setObjectName(QStringLiteral("ProjectTypeIcon"));
    typeIcon_->setGeometry(12, 12, 40, 40);

    editButton_ = RoundGlyphButton(CardGlyph::Kind::Pencil, QStringLiteral("ProjectEditCover"), QStringLiteral("EP_cover_edit"), this);
    editButton_->move(CardWidth - 12 - RoundButton, 12);
    connect(editButton_, &QPushButton::clicked, this, &ProjectItem::Edit);

    date_ = CardLabel(QStringLiteral("ProjectDate"), 15, ColorManager::GREY, FontManager::REGULAR, this);
    // The rows under the cover are stacked by hand: the cover ends at 148, the title takes 156 to
    // 206, the date 208 to 228 and the format starts at 230. Changing one height means moving the
    // rows below it, including the title box in paintEvent.
    date_->setGeometry(Pad, CoverHeight + 60, CardWidth - 2 * Pad, 20);
    format_ = CardLabel(QStringLiteral("ProjectFormat"), 16, ColorManager::ALTERNATIVE, FontManager::REGULAR, this);
    format_->setGeometry(Pad, CoverHeight + 82, CardWidth - 2 * Pad, 22);

    auto* pageGlyph = new QLabel(this);
    pageGlyph->setPixmap(CardGlyph::Pixmap(CardGlyph::Kind::Page, ColorManager::Themed(ColorManager::GREY), 20));
    pageGlyph->setGeometry(Pad - 2, CardHeight - 12 - RoundButton + 9, 20, 20);
    pageGlyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    pages_ = CardLabel(QStringLiteral("ProjectPages"), 17, ColorManager::ALTERNATIVE, FontManager::BOLD, this);
    pages_->setGeometry(Pad + 22, CardHeight - 12 - RoundButton + 8, 40, 22);
    pagesCaption_ = CardLabel(QStringLiteral("ProjectPagesCaption"), 15, ColorManager::GREY, FontManager::REGULAR, this);
    pagesCaption_->setGeometry(Pad + 48, CardHeight - 12 - RoundButton + 9, 110, 20);
    new Utilities::LocalizedText(pagesCaption_, QStringLiteral("EP_pages"));

    deleteButton_ = RoundGlyphButton(CardGlyph::Kind::Bin, QStringLiteral("ProjectDelete"), QStringLiteral("EP_delete_project"), this);
    deleteButton_->move(CardWidth - 12 - RoundButton, CardHeight - 12 - RoundButton);
    connect(deleteButton_, &QPushButton::clicked, this, &ProjectItem::Delete);

    // The cover-edit panel lies over the cover, under nothing else of the card.
    editPanel_ = new QWidget(this);
    editPanel_->setObjectName(QStringLiteral("ProjectCoverPanel"));
    editPanel_->setGeometry(8, 8, CardWidth - 16, CoverHeight - 16);
    editPanel_->setAttribute(Qt::WA_StyledBackground);
    editPanel_->setStyleSheet(QStringLiteral("#ProjectCoverPanel { background: rgba(39,53,106,215); border-radius: 12px; }"));
    auto* column = new QVBoxLayout(editPanel_);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    pickButton_ = new QPushButton(editPanel_);
    pickButton_->setObjectName(QStringLiteral("ProjectCoverPick"));
    cancelButton_ = new QPushButton(editPanel_);
    cancelButton_->setObjectName(QStringLiteral("ProjectCoverCancel"));
    for (QPushButton* button : {pickButton_, cancelButton_}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(44);
        button->setFont(FontManager::Themed(FontManager::BOLD, 17));
        column->addWidget(button);
    }
    pickButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 22px; }"
                                              "QPushButton:hover { background: %2; }")
                                   .arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::MAIN)),
                                        ProjectLook::Rgba(ColorManager::Themed(ColorManager::MAIN).darker(115))));
    cancelButton_->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: none; border-radius: 22px; }")
                                     .arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::ALTERNATIVE))));
    new Utilities::LocalizedText(pickButton_, QStringLiteral("EP_cover_choose"));
    new Utilities::LocalizedText(cancelButton_, QStringLiteral("GE_cancel"));
    connect(pickButton_, &QPushButton::clicked, this, &ProjectItem::EditProjectProfile);
    connect(cancelButton_, &QPushButton::clicked, this, &ProjectItem::AbortEdit);
    editPanel_->hide();

    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { RefreshTexts(); });
}

void ProjectItem::SetProject(std::shared_ptr<ProjectData> project)
{
    project_ = std::move(project);
    // The flag belongs to the former project's pick. That pick is not cancelled; if it answers
    // late, EditProjectProfile compares projects and turns the picture away.
    picking_ = false;
    if (editing_)
        QuitEdit();
    if (!project_) {
        title_.clear();
        cover_ = {};
        update();
        return;
    }
    title_ = project_->name;
    setToolTip(title_);
    date_->setText(project_->lastSaved);
    // RefreshTexts replaces the counter only when ProjectCardText yields texts, so it is preset
    // here to keep a reused card from showing the former project's count.
    pages_->setText(QStringLiteral("0"));
    LoadCover();
    RefreshTexts();
    // Every type sets the badge, so a reused card never keeps the last project's.
    typeIcon_->SetType(project_->projectType);
    update();
}

// Runs on each fill and on each language change, so it also renews the button tooltips, which were
// first set in the constructor.
void ProjectItem::RefreshTexts()
{
    if (!project_)
        return;
    if (const auto texts = ProjectCardText::For(*project_, [](const QString& key) { return GameManager::GetTextForKey(key); })) {
        format_->setText(texts->formatLabel);
        pages_->setText(texts->pageCounter);
    }
    // The caption follows the number, however wide it is.
    const int counterWidth = QFontMetrics(pages_->font()).horizontalAdvance(pages_->text());
    // The counter starts at x = 14 + 22 = 36. If its text is 20 pixels wide, the label becomes 22
    // wide and the caption moves to 36 + 20 + 6 = 62.
    pages_->resize(counterWidth + 2, pages_->height());
    pagesCaption_->move(pages_->x() + counterWidth + 6, pagesCaption_->y());
    editButton_->setToolTip(Text(QStringLiteral("EP_cover_edit")));
    deleteButton_->setToolTip(Text(QStringLiteral("EP_delete_project")));
}

QString ProjectItem::DateText() const { return date_->text(); }
QString ProjectItem::FormatText() const { return format_->text(); }
QString ProjectItem::PagesText() const { return pages_->text(); }

QRectF ProjectItem::CoverRect() const { return QRectF(0, 0, CardWidth, CoverHeight); }

void ProjectItem::LoadCover()
{
    // Clearing first means that without a store or a project the card falls back to the drawn
    // placeholder instead of keeping an earlier picture.
    cover_ = {};
    coverSize_ = {};
    if (ProjectManager* store = ProjectManager::Instance(); store && project_)
        ShowCover(ProjectCover::Load(ProjectActions::CoverPath(*store, *project_)));
}

void ProjectItem::ShowCover(const QImage& picture)
{
    cover_ = picture;
    // The drawn size is worked out once here, not on each paint. It must change together with
    // cover_, because paintEvent relies on it whenever the picture is not null.
    coverSize_ = picture.isNull() ? QSizeF() : ProjectCover::Fit(picture.size(), CoverRect().size());
    update();
}

void ProjectItem::OnClick()
{
    SendProject();
    if (display_)
        display_->UnFocusProject();
}

void ProjectItem::SendProject()
{
    ProjectManager* store = ProjectManager::Instance();
    if (!store || !project_)
        return;
    // The callback captures nothing of the card, so it may run after the card is gone. Success is
    // left without a toast.
    ProjectActions::Open(*store, project_, [](Result r) {
        if (!r)
            Toast(r);
    });
}

void ProjectItem::Select()
{
    isSelected = true;
    update();
}

void ProjectItem::DeSelect()
{
    isSelected = false;
    update();
}

void ProjectItem::Edit()
{
    if (display_)
        display_->UnFocusProject();
    // Needed besides UnFocusProject because display_ may be null. From here on editing_ keeps
    // hovering from focusing the card again and a click from opening the project.
    DeSelect();
    editing_ = true;
    editPanel_->show();
    editPanel_->raise();
    editButton_->hide();
}

// Restores the view only and leaves cover_ alone, so a caller that wants the stored picture back
// must call LoadCover itself.
void ProjectItem::QuitEdit()
{
    editing_ = false;
    editPanel_->hide();
    editButton_->show();
}

void ProjectItem::EditProjectProfile()
{
    Platform::FilePicker* picker = Platform::FilePicker::Current();
    if (picking_ || !picker)
        return;
    // Set before the picker is called: if it answered at once, setting the flag afterwards would
    // leave it stuck on and block later picks.
    picking_ = true;
    QPointer<ProjectItem> self(this);
    // Weak, so an open picker does not keep a project alive. The expired() test below also covers
    // a card without a project, where two null pointers would compare equal.
    const std::weak_ptr<ProjectData> asked = project_;
    picker->PickImage(
        [self, asked](const QString& path) {
            if (!self)
                return;
            self->picking_ = false;
            // The card may show another project by now: the picture was meant for the one asked.
            if (asked.expired() || asked.lock() != self->project_)
                return;
            const QImage picture = ProjectCover::Constrain(ProjectCover::Load(path));
            if (picture.isNull()) {
                // The edit panel stays open after an unreadable picture, so another one can be
                // picked straight away.
                Toast(Result::Fail(QStringLiteral("TO_picture_unreadable")));
                return;
            }
            self->ChangeProjectProfile(picture);
        },
        [self] {
            if (self)
                self->picking_ = false;
        });
}

void ProjectItem::ChangeProjectProfile(const QImage& newIcon)
{
    picking_ = false;
    if (newIcon.isNull())
        return;
    // Must come before the save, because SaveProfileIcon writes cover_ and takes no picture of its
    // own; the other way round, the old cover would be written.
    ShowCover(newIcon);
    SaveProfileIcon();
}

void ProjectItem::SaveProfileIcon()
{
    ProjectManager* store = ProjectManager::Instance();
    if (!store || !project_)
        return;
    if (Result r = ProjectActions::SaveCover(*store, *project_, cover_); !r) {
        Toast(r);
        // The card goes back to what is on disk, so it never shows a cover that was not kept.
        LoadCover();
    }
    // Reached after a failed save too, so the panel closes in both cases.
    QuitEdit();
}

void ProjectItem::AbortEdit()
{
    // A picked picture is saved at once, so cancelling does not undo an earlier choice; it rereads
    // the stored cover and closes the panel.
    picking_ = false;
    LoadCover();
    QuitEdit();
}

void ProjectItem::Delete()
{
    if (!project_)
        return;
    // Copied now because the card may hold another project by the time the user confirms; the
    // deletion must hit the one that was asked about.
    const QString id = project_->id;
    QPointer<ProjectItem> self(this);
    Utilities::ModalManager::Alert(
        [self, id] {
            auto work = [self, id] {
                // The guard is for the selection mark alone. The deletion goes ahead even if the
                // card has been destroyed meanwhile.
                if (self)
                    self->DeSelect();
                ProjectManager* store = ProjectManager::Instance();
                // Both the missing store and the store's own answer end here, so the loading
                // overlay is taken down on either path. It is looked up again, not captured, as it
                // may have gone in the meantime.
                auto done = [](Result r) {
                    if (auto* overlay = Utilities::LoadingManager::Instance())
                        overlay->SetLoadingStatus(false);
                    Toast(r);
                };
                if (!store) {
                    done(Result::Fail(QStringLiteral("TO_deletion_failed"), QStringLiteral("no project store")));
                    return;
                }
                store->DeleteProject(id, done);
            };
            // With an overlay the work is handed over along with the status; without one it runs
            // directly, so deleting does not depend on an overlay being there.
            if (auto* overlay = Utilities::LoadingManager::Instance())
                overlay->SetLoadingStatus(true, work);
            else
                work();
        },
        [] {}, Text(QStringLiteral("AL_project_deletion_title")), Text(QStringLiteral("AL_project_deletion_desc")),
        Text(QStringLiteral("ED_delete")).toUpper(), Text(QStringLiteral("GE_cancel")).toUpper());
}

void ProjectItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The selection pen is 3 wide and centred on the path, so an inset of 1.5 keeps its outer half
    // inside the widget.
    const QRectF card = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(card, Radius, Radius);

    // A soft shadow below, then the white card.
    p.fillPath(shape.translated(0, 3), QColor(0, 0, 0, 22));
    p.fillPath(shape, Qt::white);

    // Cover: the picture fills the cover area and is cut to it; without one a tinted field.
    QPainterPath coverClip;
    // The rectangle runs from 1.5 down to 148. Intersecting it with the card's shape rounds the
    // top corners and leaves the lower edge straight.
    coverClip.addRect(QRectF(card.left(), card.top(), card.width(), CoverHeight - card.top()));
    coverClip = coverClip.intersected(shape);
    // The saved state is restored after the cover, otherwise the clip would also cut off the title
    // and the frame.
    p.save();
    p.setClipPath(coverClip);
    p.fillRect(CoverRect(), QColor(0xe6, 0xea, 0xf4));
    if (!cover_.isNull()) {
        // Centres the picture so that any excess hangs over evenly. A drawn size of 236 by 354
        // starts at 74 - 177 = -103, and the clip removes 103 above and 103 below.
        const QRectF target(CoverRect().center().x() - coverSize_.width() / 2, CoverRect().center().y() - coverSize_.height() / 2,
                            coverSize_.width(), coverSize_.height());
        p.drawImage(target, cover_);
    } else {
        // Three panels of a page, faint, so an empty cover still reads as a comic.
        p.setPen(QPen(QColor(0xb4, 0xbd, 0xd6), 2));
        p.setBrush(Qt::NoBrush);
        const QRectF page(CardWidth / 2.0 - 38, 26, 76, 98);
        p.drawRoundedRect(page, 4, 4);
        p.drawLine(QPointF(page.left(), page.top() + 40), QPointF(page.right(), page.top() + 40));
        p.drawLine(QPointF(page.center().x(), page.top() + 40), QPointF(page.center().x(), page.bottom()));
    }
    p.restore();

    // Title, on two lines at most.
    const QFont titleFont = FontManager::Themed(FontManager::BOLD, 19);
    const QRectF titleBox(Pad, CoverHeight + 8, CardWidth - 2 * Pad, 50);
    p.setFont(titleFont);
    p.setPen(ColorManager::Themed(ColorManager::ALTERNATIVE));
    // Font, box and wrap flag must match what FitTwoLines measures with, or the shortened name
    // could still overflow.
    p.drawText(titleBox, Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, FitTwoLines(title_, titleFont, titleBox));

    // Selection mark (the focused card), or a hairline.
    p.setBrush(Qt::NoBrush);
    if (isSelected)
        p.setPen(QPen(ColorManager::Themed(ColorManager::MAIN), 3));
    else
        p.setPen(QPen(ColorManager::Themed(ColorManager::GREY).lighter(160), 1));
    // Drawn last, so the frame lies over the cover's edge.
    p.drawPath(shape);
}

// The press is taken, so the release comes back here, also through the scaled canvas.
void ProjectItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ProjectItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the card does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !editing_)
        OnClick();
    QWidget::mouseReleaseEvent(event);
}

void ProjectItem::enterEvent(QEnterEvent* event)
{
    if (display_ && !editing_)
        display_->FocusProject(this);
    QWidget::enterEvent(event);
}

void ProjectItem::leaveEvent(QEvent* event)
{
    // Only a card that carries the mark gives up the focus, so leaving an unmarked card does not
    // clear another card's.
    if (display_ && isSelected)
        display_->UnFocusProject();
    QWidget::leaveEvent(event);
}

} // namespace VEXO::Navigation
