/*
 * Shows a title, a scrollable description and either one button or a cancel and continue pair, and
 * lets the user answer once. An Init call stores the actions and any new texts, registers the key
 * handlers and has ShowLayout pick the button row and fit the height. Buttons and the confirm key
 * go through Answer, which runs the action and then works out from the current modal and the
 * host's content what is left to close. The abort key closes without running an action.
 */
#include "ui/AlertModal.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"
#include "ui/PlainTextLabel.h"
#include "ui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace VEXO::Utilities {

using UI::ColorManager;
using UI::FontManager;

namespace {
QString ButtonStyle(const QColor& background, const QColor& text, const QColor& border)
{
    // The second colour appears twice, for the text and for the hover border; one arg call fills
    // both places.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %3; border-radius: 22px;"
                          " padding: 8px 28px; min-width: 140px; min-height: 26px; }"
                          "QPushButton:hover { border-color: %2; }")
        .arg(background.name(QColor::HexArgb), text.name(QColor::HexArgb), border.name(QColor::HexArgb));
}

QPushButton* MakeButton(QWidget* parent, bool primary)
{
    auto* button = new QPushButton(parent);
    button->setFont(FontManager::Themed(FontManager::BOLD, 18));
    button->setCursor(Qt::PointingHandCursor);
    // Keeps keyboard focus off the buttons; the keys are answered by the handlers made in
    // PushHandlers.
    button->setFocusPolicy(Qt::NoFocus);
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    button->setStyleSheet(primary ? ButtonStyle(main, Qt::white, main) : ButtonStyle(Qt::white, grey, grey));
    return button;
}
} // namespace

AlertModal::AlertModal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlertModal"));
    setFixedWidth(620);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(44, 36, 44, 32);
    layout->setSpacing(18);

    title_ = new UI::PlainTextLabel(this);
    title_->setFont(FontManager::Themed(FontManager::BOLD, 28));
    title_->setAlignment(Qt::AlignHCenter);
    title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
    layout->addWidget(title_);

    descriptionArea_ = new QScrollArea(this);
    descriptionArea_->setFrameShape(QFrame::NoFrame);
    // The label follows the width of the viewport, so its text wraps and scrolls only vertically.
    descriptionArea_->setWidgetResizable(true);
    descriptionArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descriptionArea_->setFocusPolicy(Qt::NoFocus);
    descriptionArea_->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }"
                       "QScrollBar:vertical { width: 8px; margin: 0; background: #ececf0; border-radius: 4px; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 40px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(ColorManager::Themed(ColorManager::GREY).name()));
    descriptionArea_->viewport()->setAutoFillBackground(false);
    description_ = new UI::PlainTextLabel;
    description_->setFont(FontManager::Themed(FontManager::REGULAR, 19));
    description_->setAlignment(Qt::AlignHCenter);
    description_->setStyleSheet(QStringLiteral("color: #333340; background: transparent;"));
    // The scroll area takes ownership of the label, which was made without a parent.
    descriptionArea_->setWidget(description_);
    description_->setAutoFillBackground(false); // the area turned it on; the alert's white shows
    layout->addWidget(descriptionArea_);
    layout->addSpacing(6);

    infoAlert_ = new QWidget(this);
    infoAlert_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Both button rows are built once; ShowLayout decides which of them is seen.
    auto* infoRow = new QHBoxLayout(infoAlert_);
    infoRow->setContentsMargins(0, 0, 0, 0);
    okButton_ = MakeButton(infoAlert_, true);
    infoRow->addStretch();
    infoRow->addWidget(okButton_);
    infoRow->addStretch();
    layout->addWidget(infoAlert_);

    checkAlert_ = new QWidget(this);
    checkAlert_->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* checkRow = new QHBoxLayout(checkAlert_);
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->setSpacing(24);
    cancelButton_ = MakeButton(checkAlert_, false);
    continueButton_ = MakeButton(checkAlert_, true);
    checkRow->addStretch();
    checkRow->addWidget(cancelButton_);
    checkRow->addWidget(continueButton_);
    checkRow->addStretch();
    layout->addWidget(checkAlert_);

    connect(okButton_, &QPushButton::clicked, this, [this] { OnClick(); });
    connect(continueButton_, &QPushButton::clicked, this, [this] { OnClick(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
    ShowLayout(true);
}

// The handlers capture this alert, so they must be gone before it is.
AlertModal::~AlertModal()
{
    // Exactly this alert's own handlers leave, whatever was pushed since.
    abort_.Release();
    confirm_.Release();
}

// Fills in texts and labels only. The two-action Init must follow, as it sets the actions,
// registers the keys and shows the two-button row without touching these texts.
AlertModal* AlertModal::CreateInformTemplate(QWidget* parent)
{
    auto* inform = new AlertModal(parent);
    inform->setObjectName(QStringLiteral("InformModal"));
    inform->SetTexts(UI::UiText::Get(QStringLiteral("GE_inform_title")), UI::UiText::Get(QStringLiteral("GE_inform_desc")));
    inform->continueButton_->setText(UI::UiText::ButtonLabel(UI::UiText::Get(QStringLiteral("GE_inform_accept")).toUpper()));
    inform->cancelButton_->setText(UI::UiText::ButtonLabel(UI::UiText::Get(QStringLiteral("GE_inform_later")).toUpper()));
    return inform;
}

void AlertModal::PushHandlers()
{
    // Abort runs neither callback_ nor cancel_. The flag is set before closing, so a later click
    // or key finds the alert already answered.
    abort_ = UI::KeyHandler(UI::KeyAction::Abort, [this] {
        if (!CanAnswer())
            return;
        answered_ = true;
        Close();
    });
    // callback_ is read when the key is pressed, so the key does the same as the primary button.
    confirm_ = UI::KeyHandler(UI::KeyAction::Confirm, [this] { Answer(callback_); });
}

void AlertModal::ShowLayout(bool info)
{
    infoAlert_->setVisible(info);
    checkAlert_->setVisible(!info);
    // Comes last because a hidden row takes no space in the layout. The texts must be set by now
    // too, since they are measured here.
    FitHeight();
}

void AlertModal::SetTexts(const QString& newTitle, const QString& newDescription)
{
    title_->setText(newTitle);
    description_->setText(newDescription);
}

void AlertModal::FitHeight()
{
    int cap = MaxHeight;
    // A lower window lowers the cap by the same amount: at 768 high the cap is MaxHeight, at 600
    // it is 168 less. The test against this skips an alert that is its own window.
    if (const QWidget* top = window(); top && top != this && top->height() > 0)
        cap = std::min(cap, top->height() - (768 - MaxHeight));
    const QMargins margins = layout()->contentsMargins();
    // With the width of 620 and side margins of 44, the text has 532 to wrap in.
    const int inner = width() - margins.left() - margins.right();
    const int natural = description_->text().isEmpty() ? 0 : description_->heightForWidth(inner);
    descriptionArea_->setVisible(natural > 0);
    // Undoes what an earlier overflowing fit left behind, so the natural height is measured afresh
    // each time.
    descriptionArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    description_->setContentsMargins(0, 0, 0, 0);
    descriptionArea_->setFixedHeight(natural);
    // The height that the wrapped texts take at the alert's fixed width (a size hint would
    // measure them on one long line).
    auto fit = [this] {
        layout()->activate();
        resize(width(), layout()->totalHeightForWidth(width()));
    };
    fit();
    if (height() > cap) {
        // Whatever stays of the description keeps at least three lines to scroll through.
        const int lines = 3 * QFontMetrics(description_->font()).lineSpacing();
        descriptionArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // says there is more
        description_->setContentsMargins(0, 0, 14, 0);                         // text clear of the bar
        // The description gives up what the alert has in excess: a natural 400 in an alert of 700
        // with a cap of 600 leaves 300. The three-line minimum wins even when the alert then stays
        // above the cap.
        descriptionArea_->setFixedHeight(std::max(lines, natural - (height() - cap)));
        fit();
    }
    descriptionArea_->verticalScrollBar()->setValue(0);
}

void AlertModal::Init(const QString& newTitle, const QString& newDescription, const QString& buttonLabel,
                      Action newCallback)
{
    SetTexts(newTitle, newDescription);
    okButton_->setText(UI::UiText::ButtonLabel(buttonLabel));
    callback_ = std::move(newCallback);
    // The action is stored first, so the confirm key has something to run as soon as it is
    // registered.
    PushHandlers();
    ShowLayout(true);
}

void AlertModal::Init(Action newCallback, Action newCancel)
{
    callback_ = std::move(newCallback);
    cancel_ = std::move(newCancel);
    PushHandlers();
    ShowLayout(false);
}

void AlertModal::Init(const QString& newTitle, const QString& newDescription, const QString& buttonLabel,
                      const QString& cancelLabel, Action newCallback, Action newCancel)
{
    SetTexts(newTitle, newDescription);
    continueButton_->setText(UI::UiText::ButtonLabel(buttonLabel));
    cancelButton_->setText(UI::UiText::ButtonLabel(cancelLabel));
    callback_ = std::move(newCallback);
    cancel_ = std::move(newCancel);
    PushHandlers();
    ShowLayout(false);
}

void AlertModal::OnClick() { Answer(callback_); }

void AlertModal::Cancel() { Answer(cancel_); }

// Finds the nearest Modal among the ancestors; null when the alert sits in none.
Modal* AlertModal::Host() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* host = qobject_cast<Modal*>(w))
            return host;
    return nullptr;
}

// Refuses a second answer, and one that arrives when the host shows other content or is no longer
// open. Without a host only the first rule applies.
bool AlertModal::CanAnswer() const
{
    if (answered_)
        return false;
    const Modal* host = Host();
    return !host || (host->Content() == this && host->IsOpenOrOpening());
}

void AlertModal::Answer(const Action& action)
{
    if (!CanAnswer())
        return;
    // Set before the action runs, so a click or key handled during it cannot answer again.
    answered_ = true;
    // Remembered so that a modal opened by the action can be told apart from the one that was
    // current before it.
    Modal* before = ModalManager::currentModal();
    const Action run = action; // the action may replace this alert, which then goes later
    // Turns null if the action destroys this alert; no member may be touched after that.
    QPointer<AlertModal> self(this);
    if (run)
        run();
    if (!self)
        return; // the action tore the screen down
    Modal* host = Host();
    if (host && host->Content() != this)
        return; // the action put a new content on this host: it stays open for it
    // An unchanged current modal means that the action opened nothing, so the usual close applies.
    if (ModalManager::currentModal() == before)
        Close();
    else if (host)
        host->OnModalClose(); // the action opened another host: only this one closes
}

void AlertModal::Close()
{
    Modal* host = Host();
    // DissMissModal acts on the current modal, so it is used when that is this alert's host or
    // when there is no host. A host that is not current is closed directly, leaving the current
    // one alone.
    if (!host || ModalManager::currentModal() == host)
        ModalManager::DissMissModal();
    else
        host->OnModalClose();
}

void AlertModal::paintEvent(QPaintEvent*)
{
    PaintModalCard(*this);
}

} // namespace VEXO::Utilities
