/*
 * Hosts the list, creation and edition panels on top of one another, with a language switch in the
 * corner. The selector owned here provides the steps, and a UserElement attached to each panel
 * names the steps it belongs to. A click on a language button only asks GameManager for the
 * change; the buttons are restyled when the language event comes back to RefreshLanguages.
 */
#include "navigation/profiles/ProfileScreen.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/profiles/ProfileLook.h"
#include "navigation/profiles/UserCreator.h"
#include "navigation/profiles/UserDisplay.h"
#include "navigation/profiles/UserEditor.h"
#include "navigation/profiles/UserElement.h"
#include "ui/ColorManager.h"
#include "ui/CurrentLanguage.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace VEXO::Navigation {

using Step = UserSelector::UserSelectionStep;

namespace {
// Each language is named in itself, so a person finds theirs whatever the current one.
QPushButton* LanguageButton(const QString& key, const QString& name, GameManager::Language language, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(120, 44);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 18));
    new Utilities::LocalizedText(button, key);
    QObject::connect(button, &QPushButton::clicked, button, [language] {
        // The instance is looked up at each click, and a click without one does nothing.
        if (auto* game = GameManager::Instance())
            game->SetLanguage(language);
    });
    return button;
}

} // namespace

// The selector is created in the initializer list, before the panels that subscribe to its events.
ProfileScreen::ProfileScreen(QWidget* parent)
    : QWidget(parent), selector_(std::make_unique<UserSelector>())
{
    setObjectName(QStringLiteral("ProfileScreen"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector must match the object name set above. Naming the object keeps the background
    // from spreading to child widgets.
    setStyleSheet(QStringLiteral("#ProfileScreen { background: %1; }").arg(ProfileLook::Background()));

    list_ = new UserDisplay(this);
    creator_ = new UserCreator(this);
    editor_ = new UserEditor(this);
    languages_ = new QWidget(this);
    auto* row = new QHBoxLayout(languages_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    english_ = LanguageButton(QStringLiteral("GE_english"), QStringLiteral("ProfileLanguageEN"), GameManager::Language::ENGLISH, languages_);
    french_ = LanguageButton(QStringLiteral("GE_french"), QStringLiteral("ProfileLanguageFR"), GameManager::Language::FRENCH, languages_);
    row->addWidget(english_);
    row->addWidget(french_);
    // The subscription reports later changes only, so the first styling is done by hand.
    RefreshLanguages();
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { RefreshLanguages(); });

    // The three panels already exist when the selector starts, so they are there for the events it
    // raises.
    selector_->Start();
    StateElementAdapter::Attach(list_, std::make_unique<UserElement>(std::vector<Step>{Step::Selection, Step::Edition}));
    StateElementAdapter::Attach(creator_, std::make_unique<UserElement>(std::vector<Step>{Step::FirstCreation, Step::Creation}));
    StateElementAdapter::Attach(editor_, std::make_unique<UserElement>(std::vector<Step>{Step::EditionSingle, Step::EditionInApp}));
    // The screen lists all six steps, while each panel lists its own two with no overlap. A new
    // step needs an entry both here and with one panel.
    StateElementAdapter::Attach(this, std::make_unique<UserElement>(std::vector<Step>{
        Step::FirstCreation, Step::Creation, Step::Edition, Step::EditionSingle, Step::EditionInApp, Step::Selection}));
}

// Members are destroyed after this body, and QWidget deletes remaining children later still. Left
// to that order, the panels would outlive selector_. Deleting a child also removes it from its
// parent, so nothing is deleted twice.
ProfileScreen::~ProfileScreen()
{
    // The panels hold subscriptions to the selector's events: they go first.
    delete list_;
    delete creator_;
    delete editor_;
}

void ProfileScreen::RefreshLanguages()
{
    // The language in force is filled, the other outlined: drawn by colours, since an opacity
    // effect is not drawn through the scaled canvas.
    const QString ink = UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE).name();
    const QString filled = QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid %1; border-radius: 22px; }").arg(ink);
    const QString outlined = QStringLiteral("QPushButton { background: white; color: %1; border: 2px solid %1; border-radius: 22px; }"
                                            "QPushButton:hover { background: #eef0f7; }").arg(ink);
    // The choice is two-way: any language other than French fills the English button.
    const bool french = Utilities::CurrentLanguage() == GameManager::Language::FRENCH;
    english_->setStyleSheet(french ? outlined : filled);
    french_->setStyleSheet(french ? filled : outlined);
}

// Gives every panel the full area, then places the language row 40 pixels from the right edge. The
// row is two buttons of 120 plus a gap of 10, so at a width of 1366 it starts at 1366 - 250 - 40 =
// 1076.
void ProfileScreen::resizeEvent(QResizeEvent* event)
{
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget* panel : {static_cast<QWidget*>(list_), static_cast<QWidget*>(creator_), static_cast<QWidget*>(editor_)})
        panel->setGeometry(rect());
    // The row must have its final size first, because the move below uses its width.
    languages_->adjustSize();
    languages_->move(width() - languages_->width() - 40, 36);
    // The panels cover the whole screen, so the row has to stay above them to be seen and clicked.
    languages_->raise();
    QWidget::resizeEvent(event);
}

} // namespace VEXO::Navigation
