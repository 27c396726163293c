/*
 * Runs the name filter on one path: whatever changes the text box makes its textChanged signal
 * call Filter(), which hands the text to the browser and shows or hides the clear button. The
 * clear button and the two shortcuts only change the text and let that signal do the rest. Each
 * showing of the widget starts with an empty box. A language change renews the placeholder and
 * lays the shortcuts out again, since their widths depend on their words.
 */
#include "assets/browser/ClusterFilter.h"

#include "assets/browser/ClusterDisplay.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

namespace VEXO::Editor {

namespace {

QPushButton* Shortcut(QWidget* parent, const char* name, const QString& key)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 15));
    button->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 16px; color: %1;"
                                         " background: white; padding: 0 14px; }"
                                         " QPushButton:hover { background: %2; }")
                              .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name(),
                                   UI::ColorManager::Themed(UI::ColorManager::MAIN).lighter(190).name()));
    button->setFixedHeight(34);
    new Utilities::LocalizedText(button, key);
    return button;
}

} // namespace

ClusterFilter::ClusterFilter(ClusterDisplay* browser, QWidget* parent) : QWidget(parent), display(browser)
{
    setObjectName(QStringLiteral("ClusterFilter"));
    filterInput = new QLineEdit(this);
    filterInput->setObjectName(QStringLiteral("ClusterFilterInput"));
    filterInput->setGeometry(0, 0, 260, 38);
    filterInput->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 16));
    // The right padding keeps text clear of the button laid over the box: text ends at 260 - 2 -
    // 38 = 220, and the button starts at 224.
    filterInput->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 19px; padding: 0 38px 0 14px;"
                                              " background: white; }")
                                   .arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    auto placeholder = [this] { filterInput->setPlaceholderText(GameManager::GetSafeTextForKey(QStringLiteral("CP_corpus_filter"))); };
    placeholder();
    // textChanged fires for setText() and clear() as well as for typing, so the shortcuts and
    // UnFilter() need no call to the browser of their own.
    connect(filterInput, &QLineEdit::textChanged, this, [this] { Filter(); });
    clearButton = new QPushButton(QStringLiteral("\u00D7"), this);
    clearButton->setObjectName(QStringLiteral("ClusterFilterClear"));
    clearButton->setGeometry(224, 5, 28, 28);
    clearButton->setCursor(Qt::PointingHandCursor);
    clearButton->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 18));
    clearButton->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; background: transparent; }")
                                   .arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    clearButton->hide();
    connect(clearButton, &QPushButton::clicked, this, [this] { UnFilter(); });
    bubbleButton = Shortcut(this, "ClusterFilterBubbles", QStringLiteral("CP_bubbles"));
    bubbleButton->move(274, 2);
    connect(bubbleButton, &QPushButton::clicked, this, [this] { FilterBubble(); });
    onomatopoeiaButton = Shortcut(this, "ClusterFilterOnomatopoeia", QStringLiteral("CP_onomatopoeia"));
    connect(onomatopoeiaButton, &QPushButton::clicked, this, [this] { FilterOnomatopee(); });
    // The shortcuts' widths follow their texts, which change with the language.
    auto place = [this, placeholder] {
        placeholder();
        bubbleButton->adjustSize();
        onomatopoeiaButton->adjustSize();
        // Must follow both adjustSize() calls. right() is left + width - 1, so a first button 100
        // wide at 274 ends at 373 and the second starts at 383.
        onomatopoeiaButton->move(bubbleButton->geometry().right() + 10, 2);
    };
    place();
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe(place);
    resize(520, 40);
}

void ClusterFilter::Filter()
{
    // Empty text is passed on too, so emptying the box reaches the browser like any other edit.
    const QString text = filterInput->text();
    if (display)
        display->Filter(text);
    clearButton->setVisible(!text.isEmpty());
}

void ClusterFilter::UnFilter()
{
    // On a box that is already empty this sends no signal and the browser is not filtered again.
    filterInput->clear();
    clearButton->hide();
}

// Fills in the word of the current language; the text change then does the filtering. If the box
// already holds that word, nothing runs.
void ClusterFilter::FilterBubble() { filterInput->setText(GameManager::GetTextForKey(QStringLiteral("CP_bubbles"))); }

void ClusterFilter::FilterOnomatopee() { filterInput->setText(GameManager::GetTextForKey(QStringLiteral("CP_onomatopoeia"))); }

void ClusterFilter::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UnFilter();
}

} // namespace VEXO::Editor
