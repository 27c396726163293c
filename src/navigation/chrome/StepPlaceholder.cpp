/*
 * Centres a title and a sentence on a page and ties the page to its steps through an attached
 * ActiveStepElement. The constructor does all the set-up, with the texts supplied by LocalizedText
 * from the two keys. After that the page itself only paints its background.
 */
#include "navigation/chrome/StepPlaceholder.h"

#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/chrome/ChromeLayout.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

StepPlaceholder::StepPlaceholder(std::vector<Step> steps, const QString& titleKey, const QString& textKey, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    const QRect content = ChromeLayout::ContentArea();
    // The page spans the whole canvas, so the margins keep the texts clear of the bars: 40 units
    // below the top of the content area and 40 above the footer.
    column->setContentsMargins(200, content.top() + 40, 200, ChromeLayout::FooterHeight + 40);
    // This stretch and the equal one after the text share the spare height, which keeps the pair
    // centred vertically.
    column->addStretch(1);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("PlaceholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setFont(FontManager::Themed(FontManager::BOLD, 40));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    new Utilities::LocalizedText(title, titleKey);
    column->addWidget(title);
    column->addSpacing(18);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("PlaceholderText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(FontManager::Themed(FontManager::REGULAR, 22));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new Utilities::LocalizedText(text, textKey);
    column->addWidget(text);
    column->addStretch(1);
    // The list is moved into the element, so steps must not be read after this line.
    StateElementAdapter::Attach(this, std::make_unique<ActiveStepElement>(std::move(steps)));
}

void StepPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf6, 0xf6, 0xf8));
}

} // namespace VEXO::Navigation
