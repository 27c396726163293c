#include "ui/AlertModal.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"
#include "ui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Utilities {

using UI::ColorManager;
using UI::FontManager;

namespace {
QString ButtonStyle(const QColor& background, const QColor& text, const QColor& border)
{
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

    title_ = new QLabel(this);
    title_->setFont(FontManager::Themed(FontManager::BOLD, 28));
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
    layout->addWidget(title_);

    description_ = new QLabel(this);
    description_->setFont(FontManager::Themed(FontManager::REGULAR, 19));
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignHCenter);
    description_->setStyleSheet(QStringLiteral("color: #333340; background: transparent;"));
    layout->addWidget(description_);
    layout->addSpacing(6);

    infoAlert_ = new QWidget(this);
    infoAlert_->setStyleSheet(QStringLiteral("background: transparent;"));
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

AlertModal::~AlertModal()
{
    // Exactly this alert's own handlers leave, whatever was pushed since.
    abort_.Release();
    confirm_.Release();
}

AlertModal* AlertModal::CreateInformTemplate(QWidget* parent)
{
    auto* inform = new AlertModal(parent);
    inform->setObjectName(QStringLiteral("InformModal"));
    inform->title_->setText(UI::UiText::Get(QStringLiteral("GE_inform_title")));
    inform->description_->setText(UI::UiText::Get(QStringLiteral("GE_inform_desc")));
    inform->continueButton_->setText(UI::UiText::Get(QStringLiteral("GE_inform_accept")).toUpper());
    inform->cancelButton_->setText(UI::UiText::Get(QStringLiteral("GE_inform_later")).toUpper());
    return inform;
}

void AlertModal::PushHandlers()
{
    abort_ = UI::KeyHandler(UI::KeyAction::Abort, [this] {
        if (!CanAnswer())
            return;
        answered_ = true;
        Close();
    });
    confirm_ = UI::KeyHandler(UI::KeyAction::Confirm, [this] { Answer(callback_); });
}

void AlertModal::ShowLayout(bool info)
{
    infoAlert_->setVisible(info);
    checkAlert_->setVisible(!info);
    adjustSize();
}

void AlertModal::Init(const QString& newTitle, const QString& newDescription, const QString& buttonLabel,
                      Action newCallback)
{
    title_->setText(newTitle);
    description_->setText(newDescription);
    okButton_->setText(buttonLabel);
    callback_ = std::move(newCallback);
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
    title_->setText(newTitle);
    description_->setText(newDescription);
    continueButton_->setText(buttonLabel);
    cancelButton_->setText(cancelLabel);
    callback_ = std::move(newCallback);
    cancel_ = std::move(newCancel);
    PushHandlers();
    ShowLayout(false);
}

void AlertModal::OnClick() { Answer(callback_); }

void AlertModal::Cancel() { Answer(cancel_); }

Modal* AlertModal::Host() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* host = qobject_cast<Modal*>(w))
            return host;
    return nullptr;
}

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
    answered_ = true;
    Modal* before = ModalManager::currentModal();
    const Action run = action; // the action may replace this alert, which then goes later
    QPointer<AlertModal> self(this);
    if (run)
        run();
    if (!self)
        return; // the action tore the screen down
    Modal* host = Host();
    if (host && host->Content() != this)
        return; // the action put a new content on this host: it stays open for it
    if (ModalManager::currentModal() == before)
        Close();
    else if (host)
        host->OnModalClose(); // the action opened another host: only this one closes
}

void AlertModal::Close()
{
    Modal* host = Host();
    if (!host || ModalManager::currentModal() == host)
        ModalManager::DissMissModal();
    else
        host->OnModalClose();
}

void AlertModal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 28, 28);
    painter.fillPath(path, Qt::white);
    painter.setPen(QPen(ColorManager::Themed(ColorManager::MAIN), 3));
    painter.drawPath(path);
}

} // namespace VEXO::Utilities
