/*
 * Puts one of two pictures on a label at construction and again on each language-changed event.
 */
#include "ui/LocalizedImage.h"

#include "core/LocalizationManager.h"
#include "ui/CurrentLanguage.h"

#include <QLabel>

namespace VEXO::Utilities {

LocalizedImage::LocalizedImage(QLabel* image, QPixmap french, QPixmap english)
    : QObject(image), FR_Image(std::move(french)), EN_Image(std::move(english)), image_(image)
{
    if (!image)
        return;
    languageChanged_ = LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedImage::Refresh()
{
    // Any language other than FRENCH gets the English picture; a destroyed label is skipped.
    if (image_)
        image_->setPixmap(CurrentLanguage() == GameManager::Language::FRENCH ? FR_Image : EN_Image);
}

} // namespace VEXO::Utilities
