/*
 * Shows the store's local pictures in two grids, split by the records' isLorvane flag, and the
 * details of the selected one. Everything that can change the grids leads to Refresh(): an edit of
 * the filter, a store update, the panel being shown. It works out the whole picture again from the
 * store, reusing a pool of tiles. Selection runs apart from that: tiles raise class-wide events,
 * and Select() and UnSelect() keep the one selected tile, its title line and the link that
 * GotoLink() opens.
 */
#include "assets/library/AssetDisplay.h"

#include "assets/AssetAddress.h"
#include "assets/AssetManager.h"
#include "assets/library/AssetSourceItem.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace VEXO::Editor {

namespace {

constexpr int Columns = 3;

QLabel* Header(QWidget* parent, const QString& key)
{
    auto* label = new QLabel(parent);
    label->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 17));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    new Utilities::LocalizedText(label, key);
    return label;
}

// Makes a button with fully round ends: the radius of 19 is half the height of 38. `name` is the
// object name, `key` the text's key, and `filled` chooses a solid button over an outlined one.
QPushButton* Pill(QWidget* parent, const char* name, const QString& key, bool filled)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(38);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 13)); // both languages fit two to a row
    const QString main = UI::ColorManager::Themed(UI::ColorManager::MAIN).name();
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { border: none; border-radius: 19px; color: white; background: %1;"
                                                  " padding: 0 4px; }")
                                       .arg(main)
                                 : QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 19px; color: %1;"
                                                  " background: white; padding: 0 4px; }")
                                       .arg(main));
    new Utilities::LocalizedText(button, key);
    return button;
}

} // namespace

// Builds from top to bottom: filter, buttons, empty state, scroll area, details. Refresh() touches
// most of these widgets, so its first call has to wait until the end.
AssetDisplay::AssetDisplay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AssetDisplay"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    assetNameFilter = new QLineEdit(this);
    assetNameFilter->setObjectName(QStringLiteral("AssetNameFilter"));
    assetNameFilter->setFixedHeight(36);
    assetNameFilter->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 15));
    auto placeholder = [this] { assetNameFilter->setPlaceholderText(GameManager::GetSafeTextForKey(QStringLiteral("CP_corpus_filter"))); };
    placeholder();
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe(placeholder);
    assetNameFilter->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 18px; padding: 0 12px; background: white; }")
                                       .arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    connect(assetNameFilter, &QLineEdit::textChanged, this, [this] { Refresh(); });
    column->addWidget(assetNameFilter);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* add = Pill(this, "AssetAddButton", QStringLiteral("SB_library_add"), false);
    connect(add, &QPushButton::clicked, this, [this] { OnAddLocalClick(); });
    corpusButton = Pill(this, "LibraryCorpusButton", QStringLiteral("CP_corpus_open"), true);
    connect(corpusButton, &QPushButton::clicked, this, [this] {
        // The callback is looked at on each click, so it can be set or replaced after
        // construction; without one, a click does nothing.
        if (openCorpora)
            openCorpora();
    });
    buttons->addWidget(add);
    buttons->addWidget(corpusButton);
    column->addLayout(buttons);
    newButton = Pill(this, "AssetNewButton", QStringLiteral("SB_library_new"), false);
    connect(newButton, &QPushButton::clicked, this, [this] {
        if (newPicture)
            newPicture();
    });
    newButton->hide();
    column->addWidget(newButton);

    emptyState = new QLabel(this);
    emptyState->setObjectName(QStringLiteral("AssetEmptyState"));
    static_cast<QLabel*>(emptyState)->setWordWrap(true);
    static_cast<QLabel*>(emptyState)->setAlignment(Qt::AlignCenter);
    emptyState->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 16));
    emptyState->setStyleSheet(QStringLiteral("color: %1;").arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    new Utilities::LocalizedText(emptyState, QStringLiteral("SB_library_empty"));
    // Has the same stretch as the scroll area below. Refresh() shows just one of the two, and that
    // one takes the free height.
    column->addWidget(emptyState, 1);

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("AssetScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    assetDisplay = area;
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(6);
    assetHeader = Header(content, QStringLiteral("SB_library_own"));
    assetPanel = new QWidget(content);
    assetPanel->setObjectName(QStringLiteral("AssetPanel"));
    new QGridLayout(assetPanel);
    lorvaneHeader = Header(content, QStringLiteral("SB_library_online"));
    lorvanePanel = new QWidget(content);
    lorvanePanel->setObjectName(QStringLiteral("LorvanePanel"));
    new QGridLayout(lorvanePanel);
    for (QWidget* panel : {assetPanel, lorvanePanel}) {
        // The cast holds because both panels were given a QGridLayout above; Refresh() makes the
        // same cast, so another kind of layout here would break it.
        auto* grid = static_cast<QGridLayout*>(panel->layout());
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        // Packs the tiles into the top left corner; without it a row of one or two would be spread
        // over the panel's width.
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    sections->addWidget(assetHeader);
    sections->addWidget(assetPanel);
    sections->addWidget(lorvaneHeader);
    sections->addWidget(lorvanePanel);
    // Takes up the height left over, so short sections stay at the top instead of being pulled
    // apart.
    sections->addStretch(1);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    column->addWidget(area, 1);

    selectedDisplay = new QWidget(this);
    selectedDisplay->setObjectName(QStringLiteral("AssetSelectedDisplay"));
    auto* details = new QVBoxLayout(selectedDisplay);
    details->setContentsMargins(0, 0, 0, 0);
    titleDisplay = new QLabel(selectedDisplay);
    titleDisplay->setObjectName(QStringLiteral("AssetTitle"));
    titleDisplay->setWordWrap(true);
    titleDisplay->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 14));
    LorvaneButton = Pill(selectedDisplay, "AssetLinkButton", QStringLiteral("SB_library_link"), false);
    connect(LorvaneButton, &QPushButton::clicked, this, [this] { GotoLink(); });
    details->addWidget(titleDisplay);
    details->addWidget(LorvaneButton, 0, Qt::AlignLeft);
    selectedDisplay->hide();
    column->addWidget(selectedDisplay);

    // Subscribed from the start, hidden or not, so no store change is missed; shown, it refreshes.
    localAssets_ = Navigation::AssetManager::OnLocalAssetUpdated.Subscribe([this] { Refresh(); });
    // These events belong to the tile class, not to one tile, so tiles added to the pool later
    // need no connection of their own.
    selected_ = AssetSourceItem::OnAssetSelected.Subscribe([this](AssetSourceItem* tile) { Select(tile); });
    unselected_ = AssetSourceItem::OnAssetUnSelected.Subscribe([this](AssetSourceItem* tile) { UnSelect(tile); });
    projectClosed_ = Navigation::ProjectManager::OnProjectClosed.Subscribe([this](const Serialization::ProjectData&) {
        if (selectedAsset)
            selectedAsset->UnSelect();
    });
    Refresh();
}

AssetDisplay::~AssetDisplay() = default;

void AssetDisplay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Decided at each showing and not in the constructor, because the owner can only set the
    // callbacks once the panel exists. One set while the panel is visible shows its button at the
    // next showing.
    corpusButton->setVisible(bool(openCorpora));
    newButton->setVisible(bool(newPicture));
    Refresh();
}

void AssetDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

// Lists the tiles in pool order, which is the order of the store's walk. isHidden() tells whether
// a tile itself was hidden, so the answer also holds while the whole panel is off screen;
// isVisible() would be false then.
std::vector<AssetSourceItem*> AssetDisplay::ShownTiles(bool lorvane) const
{
    std::vector<AssetSourceItem*> shown;
    for (const QPointer<AssetSourceItem>& tile : assetPool)
        if (tile && !tile->isHidden() && tile->parentWidget() == (lorvane ? lorvanePanel : assetPanel))
            shown.push_back(tile);
    return shown;
}

void AssetDisplay::Refresh()
{
    auto* store = Navigation::AssetManager::Instance();
    const auto* entries = store ? &store->LocalAssetsDictionary() : nullptr;
    const qsizetype count = entries ? entries->Count() : 0;
    // Grows the pool to one tile per record before the walk, so `index` stays within it. The pool
    // does not shrink here; tiles left over are hidden further down.
    while (qsizetype(assetPool.size()) < count) {
        auto* tile = new AssetSourceItem(assetPanel);
        tile->hide();
        assetPool.emplace_back(tile);
    }
    const QString filter = assetNameFilter->text();
    const QString folder = store ? store->LocalPath() : QString();
    std::vector<QUuid> missing;
    int index = 0;
    int own = 0;
    int online = 0;
    if (entries) {
        // The walk reads only; removals wait until it is over, since each raises the store's
        // events (and so refreshes this panel again).
        for (const auto& [id, record] : *entries) {
            QString path;
            // The null check has to come first, as the address is read from the record. A path
            // that leads to a folder counts as missing too, since isFile() is false for it.
            if (!record || !AssetAddress::Resolve(folder, record->sourceAdress, path) || !QFileInfo(path).isFile()) {
                Log::Warning(QStringLiteral("File not found"));
                missing.push_back(id);
                continue;
            }
            AssetSourceItem* tile = assetPool[size_t(index)];
            QImage picture;
            store->GetLocalAssetTexture(id, picture);
            const QString name = QFileInfo(path).fileName();
            tile->SetImage(name, picture);
            tile->SetSourceId(id);
            // Matches the file name, not the record's title, and minds upper and lower case. An
            // empty filter is contained in every name, so it shows all of them.
            const bool shown = name.contains(filter);
            QWidget* panel = record->isLorvane ? lorvanePanel : assetPanel;
            if (shown) {
                int& n = record->isLorvane ? online : own;
                // setParent() hides a widget, which is why show() comes last. The tile may have
                // served a record of the other section in an earlier refresh.
                if (tile->parentWidget() != panel)
                    tile->setParent(panel);
                // Each section counts its own cells: its fifth shown tile has n = 4 and goes to
                // row 1, column 1. Adding a tile that already sits in this grid moves it to the
                // new cell.
                static_cast<QGridLayout*>(panel->layout())->addWidget(tile, n / Columns, n % Columns);
                ++n;
                tile->show();
            } else {
                tile->hide();
            }
            // Moves on for filtered-out records as well, while `own` and `online` count shown ones
            // only. If just the third of three records matches, it uses tile 2 of the pool but
            // sits in cell 0 of its grid.
            ++index;
        }
    }
    for (size_t i = size_t(index); i < assetPool.size(); ++i)
        if (assetPool[i])
            assetPool[i]->hide();
    // A section without a shown tile loses its header too, whether it has no records or the filter
    // took them all.
    lorvaneHeader->setVisible(online > 0);
    lorvanePanel->setVisible(online > 0);
    assetHeader->setVisible(own > 0);
    assetPanel->setVisible(own > 0);
    for (const QUuid& id : missing)
        if (auto* s = Navigation::AssetManager::Instance())
            s->RemoveLocalAsset(id);
    // Counted again after the removals, so a store whose last files were missing ends in the empty
    // state. The filter plays no part: a filter without matches leaves the scroll area up with
    // both sections hidden.
    const bool empty = !store || store->LocalAssetsDictionary().Count() == 0;
    // Acts only when the label's state differs from the wanted one: hidden though the store is
    // empty, or shown though it is not. The scroll area below is tested the opposite way round.
    if (emptyState->isHidden() == empty)
        emptyState->setVisible(empty);
    if (assetDisplay->isHidden() != empty)
        assetDisplay->setVisible(!empty);
}

void AssetDisplay::Select(AssetSourceItem* tile)
{
    // Keeps at most one tile selected: the earlier one is unselected before the new one is stored.
    if (selectedAsset && selectedAsset != tile)
        selectedAsset->UnSelect();
    selectedAsset = tile;
    auto* store = Navigation::AssetManager::Instance();
    const auto record = store && tile ? store->FindLocalAsset(tile->sourceId) : nullptr;
    // Covers a null tile, an id the store does not know and a record without a title. The details
    // are hidden, but the tile stays the selected one.
    if (!record || record->title.isEmpty()) {
        titleDisplay->clear();
        arkDisplay.clear();
        selectedDisplay->hide();
        return;
    }
    const QString author = record->author.isEmpty() ? GameManager::GetSafeTextForKey(QStringLiteral("SB_author_unknown")) : record->author;
    titleDisplay->setText(record->title + QStringLiteral(" - ") + author);
    // The button shows for isLorvane records only, though the link is stored for every record that
    // gets this far.
    LorvaneButton->setVisible(record->isLorvane);
    arkDisplay = record->arklink;
    selectedDisplay->show();
}

void AssetDisplay::UnSelect(AssetSourceItem* tile)
{
    // Ignores a tile that is not the current one, so a late event from an earlier tile cannot wipe
    // the details of its successor.
    if (tile != selectedAsset)
        return;
    selectedAsset = nullptr;
    titleDisplay->clear();
    arkDisplay.clear();
    selectedDisplay->hide();
}

void AssetDisplay::OnAddLocalClick()
{
    // Does not refresh by itself; the grids follow when the store raises OnLocalAssetUpdated.
    if (auto* store = Navigation::AssetManager::Instance())
        store->ImportNewLocalAsset();
}

// Opens the selected record's link only if it parses strictly, names a host and uses http or
// https. The link comes from the record's data, and a desktop handler would otherwise also accept
// schemes such as file. A blank link is passed over silently, any other refused one is logged.
void AssetDisplay::GotoLink()
{
    const QUrl url(arkDisplay.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (!arkDisplay.trimmed().isEmpty())
            Log::Warning(QStringLiteral("Link not opened, not an http or https address: %1").arg(arkDisplay));
        return;
    }
    // A set openUrl takes the place of the desktop's handler, after the same checks.
    if (openUrl)
        openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

// Destroys the tiles instead of hiding them; a deleted widget leaves its parent and its layout by
// itself. Entries whose tile is already gone hold null, and deleting null does nothing. The next
// Refresh() builds the pool anew.
void AssetDisplay::EmptyAllAsset()
{
    for (const QPointer<AssetSourceItem>& tile : assetPool)
        delete tile.data();
    assetPool.clear();
    selectedAsset = nullptr;
}

} // namespace VEXO::Editor
