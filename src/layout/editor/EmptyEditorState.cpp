/*
 * Builds a centred card with a title, a text and a close button, and lays it over a translucent
 * veil. Show, Hide and the close button all run through SetActive, which keeps four things in
 * step: the shown_ flag, the widget's visibility, a named hold on CaseSelector's blockers and four
 * arrow-key handlers. The constructor leaves the widget hidden with no hold and no handlers. Each
 * resize fits and centres the card again.
 */
#include "layout/editor/EmptyEditorState.h"

#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorView.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Utilities::EmptyState {

using UI::ColorManager;
using UI::FontManager;
using UI::KeyAction;

namespace {
constexpr int kCardWidth = 460;
}

EmptyEditorState::EmptyEditorState(QWidget* parent) : QWidget(parent), card_(new QWidget(this)), close_(new QPushButton)
{
    setObjectName(QStringLiteral("EmptyEditorState"));
    card_->setObjectName(QStringLiteral("EmptyEditorStateCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white background on the card itself; a rule without a selector
    // would cascade to the labels and the button.
    card_->setStyleSheet(QStringLiteral("#EmptyEditorStateCard { background: white; border-radius: 18px; }"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(36, 30, 36, 28);
    column->setSpacing(14);
    auto* title = new QLabel(card_);
    title->setObjectName(QStringLiteral("EmptyEditorStateTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setFont(FontManager::Themed(FontManager::BOLD, 26));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    new LocalizedText(title, QStringLiteral("PE_empty_title"));
    auto* text = new QLabel(card_);
    text->setObjectName(QStringLiteral("EmptyEditorStateText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(FontManager::Themed(FontManager::REGULAR, 17));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new LocalizedText(text, QStringLiteral("PE_empty_text"));
    close_->setParent(card_);
    close_->setObjectName(QStringLiteral("EmptyEditorStateClose"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFixedHeight(40);
    close_->setFont(FontManager::Themed(FontManager::BOLD, 16));
    close_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 20px;"
                                         " padding: 0 28px; }")
                              .arg(ColorManager::Themed(ColorManager::MAIN).name()));
    new LocalizedText(close_, QStringLiteral("PE_empty_close"), true);
    column->addWidget(title);
    column->addWidget(text);
    column->addSpacing(6);
    column->addWidget(close_, 0, Qt::AlignHCenter);
    connect(close_, &QPushButton::clicked, this, [this] { Hide(); });
    // The base hide() is called rather than Hide(), so construction touches neither the blockers
    // nor the key handlers; shown_ already starts false.
    QWidget::hide();
}

EmptyEditorState::~EmptyEditorState()
{
    // Tap selection must not stay off after the hint is gone.
    CaseSelector::Blockers().Release(CaseSelector::EmptyPageHold);
}

void EmptyEditorState::SetActive(bool b)
{
    shown_ = b;
    setVisible(b);
    CaseSelector::Blockers().Set(CaseSelector::EmptyPageHold, b);
    if (b) {
        // A second Show finds the handlers held and keeps them. The arrows array must have an
        // entry for each slot of keys_, since the loop runs over keys_.size().
        if (!Subscribed()) {
            const KeyAction arrows[] = {KeyAction::MoveDown, KeyAction::MoveLeft, KeyAction::MoveRight, KeyAction::MoveUp};
            for (std::size_t i = 0; i < keys_.size(); ++i)
                keys_[i] = UI::KeyHandler(arrows[i], [] {});
        }
    } else {
        for (UI::KeyHandler& k : keys_)
            k.Release();
    }
}

void EmptyEditorState::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps 20 pixels free on each side of a narrow editor: a width of 400 gives a card of 360, a
    // width of 600 the full 460. The width is fixed before adjustSize because the wrapped text's
    // height depends on it, and the centring needs the final height.
    card_->setFixedWidth(std::min(kCardWidth, width() - 40));
    card_->adjustSize();
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
}

void EmptyEditorState::paintEvent(QPaintEvent*)
{
    // A veil over the page: it stays visible beneath, but is plainly not the thing to press.
    QPainter p(this);
    p.fillRect(rect(), QColor(28, 28, 30, 90));
}

} // namespace VEXO::Utilities::EmptyState
